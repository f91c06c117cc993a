#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"

namespace {

// One frame of live move tweens (endless ping-pong, so none finishes while measured),
// each on its own object.
void BM_AdvanceMoveTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Runtime rt;
    for (int i = 0; i < count; ++i) {
        auto& o = rt.createObject("o");
        rt.tweens()
            .move(o, {static_cast<float>(i), 5.0f, -3.0f}, 2.0f)
            .ease(engine::Ease::InOutQuad)
            .loops(-1, engine::LoopMode::PingPong);
    }
    for (auto _ : state) {
        rt.tweens().advance(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AdvanceMoveTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same under a parent, where world moves go through the parent's matrix.
void BM_AdvanceChildMoveTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Runtime rt;
    auto& root = rt.createObject("root");
    root.transform().setPosition({1.0f, 2.0f, 3.0f});
    for (int i = 0; i < count; ++i) {
        auto& o = root.createChild("o");
        rt.tweens().move(o, {static_cast<float>(i), 5.0f, -3.0f}, 2.0f).loops(-1, engine::LoopMode::PingPong);
    }
    for (auto _ : state) {
        rt.tweens().advance(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AdvanceChildMoveTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
