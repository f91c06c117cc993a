#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ClickEventManager.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScene.h"
#include "state/GlobalVariables.h"

namespace {

struct SceneRun {
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    engine::PhysicsWorld physics{runtime};
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    SceneRun() {
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
        engine::Resources::shared().setRoot(RAILWRIGHT_ASSET_DIR);
        runtime.setPreferences(&prefs);
        registerMenuScene(runtime.sceneRegistry());
        registerLevelScene(runtime.sceneRegistry());
    }
    ~SceneRun() { ClickEventManager::ClearPages(); }
};

// Opening the menu: the island with its loop of track, the train, the pages and the
// first frame.
void BM_MenuOpens(benchmark::State& state) {
    SceneRun run;
    for (auto _ : state) {
        run.runtime.loadScene("MenuScene");
        run.runtime.tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_MenuOpens)->Unit(benchmark::kMillisecond);

// One frame of the menu after the fly-in, with the backdrop train rolling.
void BM_MenuFrame(benchmark::State& state) {
    SceneRun run;
    run.runtime.loadScene("MenuScene");
    for (int i = 0; i < 400; ++i) run.runtime.tick(1.0f / 60.0f);
    for (auto _ : state) run.runtime.tick(1.0f / 60.0f);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// The level scene loaded in the background, as behind the loading page: the longest
// single frame of the load is the hitch the player sees (counter "longest_ms").
void BM_LevelBackgroundLoad(benchmark::State& state) {
    SceneRun run;
    double longest = 0.0;
    int frames = 0;
    for (auto _ : state) {
        auto load = run.runtime.loadSceneAsync("GreenIland_theme");
        frames = 0;
        while (!load->isDone()) {
            const auto t0 = std::chrono::steady_clock::now();
            run.runtime.tick(1.0f / 60.0f);
            const auto t1 = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(t1 - t0).count());
            ++frames;
        }
        state.PauseTiming();
        run.runtime.loadScene("MenuScene");
        state.ResumeTiming();
    }
    state.counters["longest_ms"] = longest;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LevelBackgroundLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
