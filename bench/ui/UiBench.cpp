/*
 * Measures the interface code: building the draw list of a fixed screen, either unchanged or with
 * one label rewritten before each build, finding what lies under a tap, and laying out a paragraph
 * in three scripts. The first three benchmarks each construct the same screen before their timed
 * loop, so its set-up is not measured. The draw list is also made outside the loop and handed to
 * each build again.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/text/TextEngine.h"

namespace {

// A driving screen's worth of interface: 60 images, 20 labels, a slider, buttons.
struct Hud {
    // Must stay declared before ui, which is constructed from it. Members are destroyed in reverse
    // order, so the runtime also outlives the UI system.
    engine::Runtime runtime;
    engine::UiSystem ui{runtime, {2340.0f, 1080.0f}};
    // Points to a component in the runtime's scene, so it must not be used after this Hud is gone.
    engine::Text* speed = nullptr;

    Hud() {
        auto& canvasObject = runtime.createObject("GamePlayUICanvas");
        canvasObject.addComponent<engine::Canvas>().scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
        for (int i = 0; i < 60; ++i) {
            auto& o = canvasObject.createChild("Image" + std::to_string(i));
            // Ten columns 20 apart and six rows 60 apart: i = 37 lands at 140, 180. At 80 wide,
            // neighbours in a row overlap.
            o.addComponent<engine::RectTransform>().place({0, 0}, {0, 0}, {20.0f * (i % 10), 60.0f * (i / 10)},
                                                          {80, 50});
            o.addComponent<engine::Image>().setSprite("ui/button");
            // Multiples of 3 from 0 to 57 become buttons, which makes 20 buttons with a label
            // each.
            if (i % 3 == 0) {
                o.addComponent<engine::Button>();
                auto& label = o.createChild("Label");
                label.addComponent<engine::RectTransform>().stretch();
                auto& t = label.addComponent<engine::Text>();
                t.setText("Button " + std::to_string(i));
                t.setFontSize(20);
                t.setAlignment(engine::TextAnchor::MiddleCenter);
            }
        }
        auto& slider = canvasObject.createChild("Accelerometer");
        slider.addComponent<engine::RectTransform>().place({1, 0}, {1, 0}, {-40, 40}, {80, 300});
        slider.addComponent<engine::Image>();
        slider.addComponent<engine::Slider>().setDirection(engine::SliderDirection::BottomToTop);
        auto& speedObject = canvasObject.createChild("SpeedText");
        speedObject.addComponent<engine::RectTransform>().place({0.5f, 1}, {0.5f, 1}, {0, -20}, {300, 60});
        speed = &speedObject.addComponent<engine::Text>();
        speed->setFontSize(40);
    }
};

void BM_DrawListStaticHud(benchmark::State& state) {
    Hud hud;
    hud.speed->setText("120");
    engine::UiDrawList list;
    for (auto _ : state) {
        hud.ui.buildDrawList(list);
        benchmark::DoNotOptimize(list.canvases.data());
    }
    state.counters["quads"] = static_cast<double>(list.quadCount());
}
BENCHMARK(BM_DrawListStaticHud);

void BM_DrawListSpeedReadoutChanging(benchmark::State& state) {
    Hud hud;
    engine::UiDrawList list;
    int v = 0;
    for (auto _ : state) {
        // The text runs from 0 to 199 and starts again, so it differs from the previous one in
        // each iteration and its length varies between one and three digits.
        hud.speed->setText(std::to_string(v++ % 200));
        hud.ui.buildDrawList(list);
        benchmark::DoNotOptimize(list.canvases.data());
    }
}
BENCHMARK(BM_DrawListSpeedReadoutChanging);

void BM_RaycastTap(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) benchmark::DoNotOptimize(hud.ui.raycast({100.0f, 100.0f}));
}
BENCHMARK(BM_RaycastTap);

void BM_LayoutParagraph(benchmark::State& state) {
    // The benchmark's argument is an index into this table, so a new text needs its own Arg below
    // and no Arg may reach the number of entries.
    static const char* texts[] = {
        "Bring the train to rest inside the station zone and let the passengers board before the clock runs out.",
        "أوقف القطار داخل منطقة المحطة ودع الركاب يصعدون قبل أن ينفد الوقت",
        "時間切れになる前に駅のゾーン内で列車を停止させ、乗客を乗せましょう。",
    };
    const char* text = texts[state.range(0)];
    engine::TextStyle style;
    style.pixelSize = 32;
    engine::TextBox box;
    box.width = 600;
    auto& engine = engine::TextEngine::shared();
    for (auto _ : state) benchmark::DoNotOptimize(engine.layout(text, style, box));
}
BENCHMARK(BM_LayoutParagraph)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"latin_arabic_japanese"});

}  // namespace
