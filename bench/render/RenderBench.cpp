// Frame time of the built-in demo scene at 1280x720 on the display Xvfb gives, drawn by
// Mesa's software rasteriser: 600 frames after a short warm-up, each finished on the
// GL side before the clock stops. Reports the median and 99th percentile frame and the
// process's peak resident memory, and what the last frame drew (draw calls, triangles,
// pixels shaded); once with the sun's shadows and once without, to show what they cost.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Light.h"
#include "engine/render/RenderCheckScene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "render/XvfbDisplay.h"

namespace {

void BM_RenderCheckFrame(benchmark::State& state) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    auto& display = railwright::testing::XvfbDisplay::shared();
    if (!display.available()) {
        state.SkipWithError(display.reason().c_str());
        return;
    }
    engine::WindowConfig config;
    config.hidden = true;
    config.vsync = false;
    std::string error;
    auto window = engine::GlWindow::create(config, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    constexpr int kWidth = 1280, kHeight = 720;
    auto runtime = std::make_unique<engine::Runtime>(1);
    engine::registerRenderCheckScene(runtime->sceneRegistry());
    engine::RenderTarget target(kWidth, kHeight);
    auto renderer = std::make_unique<engine::Renderer>(*runtime);
    renderer->setOutput(kWidth, kHeight, target.framebuffer());
    runtime->loadScene(engine::kRenderCheckSceneName);
    const bool shadows = state.range(0) != 0;
    runtime->find("Sun")->getComponent<engine::Light>()->castShadows = shadows;
    for (int k = 0; k < 20; ++k) runtime->tick(1.0f / 60.0f);
    glFinish();

    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runtime->tick(1.0f / 60.0f);
        glFinish();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double q) {
        return frames[static_cast<std::size_t>(q * static_cast<double>(frames.size() - 1))];
    };
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["median_ms"] = at(0.5) * 1e3;
    state.counters["p99_ms"] = at(0.99) * 1e3;
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const engine::RenderStats& drawn = renderer->stats();
    state.counters["draw_calls"] = drawn.drawCalls;
    state.counters["triangles"] = static_cast<double>(drawn.triangles);
    state.counters["shaded_pixels"] = static_cast<double>(drawn.shadedPixels);
    state.SetLabel(window->glDescription());
    renderer.reset();
    runtime.reset();
}
BENCHMARK(BM_RenderCheckFrame)
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
