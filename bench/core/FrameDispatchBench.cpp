#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"

namespace {

struct Empty : engine::Component {
    void update() override {}
};

// One frame of 10,000 components with empty per-frame hooks. The frame time is kept
// below the fixed step so each frame measures the per-frame dispatch alone.
void BM_FrameDispatch(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Runtime rt;
    for (int i = 0; i < count / 10; ++i) {
        auto& o = rt.createObject("o");
        for (int k = 0; k < 10; ++k) o.addComponent<Empty>();
    }
    rt.tick(0.001f);
    for (auto _ : state) {
        rt.tick(0.001f);
        benchmark::ClobberMemory();
    }
    // Seconds per component per frame, shown in ns.
    state.counters["per_component"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
