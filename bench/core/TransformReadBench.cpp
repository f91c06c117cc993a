#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"

namespace {

// A train-like hierarchy: a root with `cars` children, each with four levels of
// parts below. Each iteration moves the root once, then reads every part's world
// pose and revision three times, as physics, scripts and the camera do in a step.
void BM_TransformWorldReads(benchmark::State& state) {
    const auto cars = static_cast<int>(state.range(0));
    engine::Runtime rt;
    auto& root = rt.createObject("Train");
    std::vector<engine::Transform*> parts;
    for (int c = 0; c < cars; ++c) {
        engine::GameObject* at = &root.createChild("Car");
        at->transform().setLocalPosition({0.0f, 0.0f, 10.0f * static_cast<float>(c)});
        for (int depth = 0; depth < 4; ++depth) {
            at = &at->createChild("Part");
            at->transform().setLocalPosition({0.5f, 0.25f, 1.0f});
            at->transform().setLocalEulerAngles({0.0f, 5.0f, 0.0f});
            parts.push_back(&at->transform());
        }
    }
    float x = 0.0f;
    for (auto _ : state) {
        root.transform().setPosition({x += 0.01f, 0.0f, 0.0f});
        for (int pass = 0; pass < 3; ++pass) {
            for (engine::Transform* t : parts) {
                benchmark::DoNotOptimize(t->position());
                benchmark::DoNotOptimize(t->rotation());
                benchmark::DoNotOptimize(t->revision());
            }
        }
    }
    state.counters["per_read"] = benchmark::Counter(3.0 * static_cast<double>(parts.size()) * state.iterations(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TransformWorldReads)->Arg(6)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
