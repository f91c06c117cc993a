// The click pipeline's hit tests on a busy page: every candidate image is looked at
// for each touch, so the cost grows with the images of the scene.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frontend/GUIClickEvent.h"

namespace {

void BM_HitTestOnPage(benchmark::State& state) {
    engine::Runtime runtime;
    engine::UiSystem ui(runtime, {1280.0f, 720.0f});
    engine::GameObject& canvas = runtime.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    const int images = static_cast<int>(state.range(0));
    for (int i = 0; i < images; ++i) {
        engine::GameObject& o = canvas.createChild("Button" + std::to_string(i));
        const glm::vec2 at(static_cast<float>((i * 37) % 1200), static_cast<float>((i * 53) % 650));
        o.addComponent<engine::RectTransform>().place({0, 0}, {0, 0}, at, {80, 60});
        o.addComponent<engine::Image>();
    }
    auto& clicks = canvas.createChild("Clicks").addComponent<GUIClickEvent>();
    for (auto _ : state) benchmark::DoNotOptimize(clicks.HitTest({640.0f, 360.0f}));
    state.SetLabel(std::to_string(images) + " images");
}
BENCHMARK(BM_HitTestOnPage)->Arg(50)->Arg(200)->Arg(800);

}  // namespace
