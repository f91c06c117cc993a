/*
 * Times whole simulated seconds of a train in a physics world and reports the time and heap
 * allocations per physics step. Ground, track, boxes and train are set up once, then the world
 * runs unmeasured before the timed loop continues from that state. The two arguments pick the
 * number of loose boxes and the train.
 */
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "TrainTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Resources.h"
#include "simulation/TrackBuilder.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainEntry.h"
#include "simulation/TrainMovementScript.h"

namespace {

// A train (the lightest or the heaviest) running on a long route with ten props
// beside the line, plus `extra` loose boxes resting on the ground. One iteration is
// one simulated second at 60 frames a second (50 physics steps).
void BM_TrainSimulatedSecond(benchmark::State& state) {
    const int extra = static_cast<int>(state.range(0));
    const int trainIndex = static_cast<int>(state.range(1));
    TrainCatalogue catalogue;
    std::string error;
    if (!catalogue.load(engine::Resources(RAILWRIGHT_ASSET_DIR), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    TrainWorld w;
    FakeLevel level;
    TrackPath path({{0, 0, 0}, 0.0f,
                    {{TrackSegment::Kind::Straight, 3000, 0, 0, false}}});
    TrackBuilder::buildGround(w.runtime.scene(), {0, 0, 1500}, {400, 3200});
    TrackBuilder::buildRoute(w.runtime.scene(), path, "Track");
    auto box = [&](const glm::vec3& at) {
        auto& o = w.runtime.createObject("Prop");
        o.transform().setPosition(at);
        o.addComponent<engine::Rigidbody>().setMass(100.0f);
        o.addComponent<engine::BoxCollider>().setSize(glm::vec3(1.0f));
    };
    for (int i = 0; i < 10; ++i) box({6.0f, 0.5f, 40.0f + 30.0f * static_cast<float>(i)});
    // Twenty boxes to a row: box 25 has i % 20 = 5 and i / 20 = 1, so it sits at x = -20, z = 23.
    for (int i = 0; i < extra; ++i) box({-10.0f - 2.0f * static_cast<float>(i % 20), 0.5f, 20.0f + 3.0f * static_cast<float>(i / 20)});
    const TrainEntry& entry = catalogue.train(trainIndex);
    TrainBuilder::build(w.runtime.scene(), entry, {0, 0, TrainBuilder::trainLength(entry) + 5.0f},
                        glm::quat(1, 0, 0, 0));
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    level.demand = 0.3f;
    w.run(2.0f);
    // Read after the warm-up, so allocations made by the setup do not count.
    const long long allocationsBefore = allocationCount();
    for (auto _ : state) w.run(1.0f);
    // Heap allocations per physics step, everything in the frame included.
    state.counters["allocs_per_step"] =
        static_cast<double>(allocationCount() - allocationsBefore) / (50.0 * static_cast<double>(state.iterations()));
    // The rate is steps per second and the inversion makes it seconds per step: 500 steps in 0.01
    // s give 0.00002, which the console shows as 20u.
    state.counters["us_per_step"] = benchmark::Counter(50.0 * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The first two rows differ only in the train, the last four only in the number of boxes.
BENCHMARK(BM_TrainSimulatedSecond)
    ->ArgNames({"extra", "train"})
    ->Args({0, 0})
    ->Args({0, 9})
    ->Args({1, 9})
    ->Args({10, 9})
    ->Args({100, 9})
    ->Unit(benchmark::kMillisecond);

}  // namespace
