/*
 * Times one simulated second of a train level with a chosen amount of traffic, and reports
 * allocations and time per physics step. The world, its traffic and the catalogue's train are
 * built once, then two simulated seconds run before the allocation counter is read, which keeps
 * set-up and the first steps out of the allocation figure. The timed loop advances that same
 * world, so each iteration goes on from where the last one ended.
 */
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "TrainTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/paths/PathMover.h"
#include "engine/paths/WaypointPath.h"
#include "engine/storage/Resources.h"
#include "simulation/AIWayPointMovement.h"
#include "simulation/TrackBuilder.h"
#include "simulation/TrafficModels.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainEntry.h"

namespace {

// The heaviest train running on a long route, with `extra` road vehicles driving to
// and fro on roads of their own and as many AI trains running beside the line. One
// iteration is one simulated second at 60 frames a second (50 physics steps).
void BM_TrafficSimulatedSecond(benchmark::State& state) {
    const int extra = static_cast<int>(state.range(0));
    TrainCatalogue catalogue;
    std::string error;
    if (!catalogue.load(engine::Resources(RAILWRIGHT_ASSET_DIR), error)) {
        // SkipWithError marks the run as failed but does not leave the function, so the return
        // keeps train 9 from being looked up in a catalogue that did not load.
        state.SkipWithError(error.c_str());
        return;
    }
    TrainWorld w;
    FakeLevel level;
    TrackPath path({{0, 0, 0}, 0.0f, {{TrackSegment::Kind::Straight, 3000, 0, 0, false}}});
    TrackBuilder::buildGround(w.runtime.scene(), {0, 0, 1500}, {800, 3200});
    TrackBuilder::buildRoute(w.runtime.scene(), path, "Track");
    engine::GameObject& traffic = w.runtime.createObject("Traffic");
    for (int i = 0; i < extra; ++i) {
        const float z = 30.0f + 12.0f * static_cast<float>(i);
        auto& road = traffic.createChild("Road").addComponent<engine::WaypointPath>();
        road.points = {{-90.0f, 0.0f, z}, {-30.0f, 0.0f, z}};
        auto& vehicle = TrafficModels::roadVehicle(traffic, "Car", road, 9.0f, i % 3 == 0, true, glm::vec3(0.8f));
        vehicle.transform().setPosition(road.points.front());
        auto* mover = vehicle.getComponent<engine::PathMover>();
        mover->loop = true;
        mover->startMoving();

        auto& train = TrafficModels::aiTrain(traffic, "AITrain", 3, glm::vec3(0.2f, 0.4f, 0.8f));
        // Trains stand in rows of 40, and the integer division picks the row: i = 45 gives x = 50
        // and z = 2860.
        train.transform().setPosition({20.0f + 6.0f * static_cast<float>(i % 40), 0.0f, 2900.0f - 40.0f * (i / 40)});
        auto& far = traffic.createChild("WayPoint");
        far.transform().setPosition(train.transform().position() - glm::vec3(0.0f, 0.0f, 5000.0f));
        auto* move = train.getComponent<AIWayPointMovement>();
        // The list holds the address of the waypoint object, which must therefore stay in the
        // scene while the train runs.
        move->_WayPoints.push_back(&far);
        move->mf_Speed = 12.0f;
        move->mb_IsStart = true;
    }
    const TrainEntry& entry = catalogue.train(9);
    TrainBuilder::build(w.runtime.scene(), entry, {0, 0, TrainBuilder::trainLength(entry) + 5.0f},
                        glm::quat(1, 0, 0, 0));
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    level.demand = 0.3f;
    w.run(2.0f);
    const long long allocationsBefore = allocationCount();
    // Both counters below count 50 steps for each iteration, so they must change with the length
    // of this run.
    for (auto _ : state) w.run(1.0f);
    // Heap allocations per physics step, everything in the frame included.
    state.counters["allocs_per_step"] =
        static_cast<double>(allocationCount() - allocationsBefore) / (50.0 * static_cast<double>(state.iterations()));
    // The rate is steps per second and the inversion makes it seconds per step: 500 steps in 0.1 s
    // are 5000 a second, or 0.0002 s each.
    state.counters["us_per_step"] = benchmark::Counter(50.0 * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrafficSimulatedSecond)
    ->ArgName("extra")
    ->Arg(0)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
