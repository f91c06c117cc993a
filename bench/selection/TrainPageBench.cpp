#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ClickEventManager.h"
#include "scenes/TrainSelectionScene.h"
#include "state/GlobalVariables.h"

namespace {

struct PageRun {
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    engine::PhysicsWorld physics{runtime};
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    PageRun() {
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
        engine::Resources::shared().setRoot(RAILWRIGHT_ASSET_DIR);
        runtime.setPreferences(&prefs);
        registerTrainSelectionScene(runtime.sceneRegistry());
    }
    ~PageRun() { ClickEventManager::ClearPages(); }
};

// Opening the train page: the depot, the ten trains with their bodies, the page and
// its first frame.
void BM_TrainPageOpens(benchmark::State& state) {
    PageRun run;
    for (auto _ : state) {
        run.runtime.loadScene("TrainSelection");
        run.runtime.tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_TrainPageOpens)->Unit(benchmark::kMillisecond);

// One frame of the open page: the camera, the click pipeline and ten trains at rest.
void BM_TrainPageFrame(benchmark::State& state) {
    PageRun run;
    run.runtime.loadScene("TrainSelection");
    for (int i = 0; i < 120; ++i) run.runtime.tick(1.0f / 60.0f);
    for (auto _ : state) run.runtime.tick(1.0f / 60.0f);
}
BENCHMARK(BM_TrainPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
