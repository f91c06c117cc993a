#include <gtest/gtest.h>

#include <ostream>

#include "UiTestScene.h"
#include "engine/ui/UiGeometry.h"

namespace {

using engine::UiRect;

void expectRect(const UiRect& r, float x, float y, float w, float h, float tolerance = 0.01f) {
    EXPECT_NEAR(r.x, x, tolerance);
    EXPECT_NEAR(r.y, y, tolerance);
    EXPECT_NEAR(r.width, w, tolerance);
    EXPECT_NEAR(r.height, h, tolerance);
}

struct ScreenCase {
    const char* label;
    glm::vec2 screen;
    float match;
    float scale;
};
std::ostream& operator<<(std::ostream& os, const ScreenCase& c) { return os << c.label; }

// A layout made for 1280 x 720 on phones of three shapes, at three match factors.
class ScaleWithScreenSize : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScaleWithScreenSize, ScalesAndAnchorsTheLayout) {
    const ScreenCase& c = GetParam();
    UiTestScene s;
    s.ui.setScreenSize(c.screen);
    auto& canvas = s.canvas("Canvas");
    canvas.scaleWithScreenSize({1280.0f, 720.0f}, c.match);
    EXPECT_NEAR(canvas.scaleFactorFor(c.screen), c.scale, 1e-4f);

    // A 200 x 100 button held 20 units in from the bottom-right corner.
    auto& corner = s.runtime.createObject("unused");  // objects outside a canvas have no geometry
    EXPECT_FALSE(s.ui.geometryOf(corner).valid);
    auto& button = canvas.gameObject().createChild("Button");
    button.addComponent<engine::RectTransform>().place({1.0f, 0.0f}, {1.0f, 0.0f}, {-20.0f, 20.0f}, {200.0f, 100.0f});
    expectRect(s.ui.screenRectOf(button), c.screen.x - 220.0f * c.scale, 20.0f * c.scale, 200.0f * c.scale,
               100.0f * c.scale);

    // A bar across the top: always the full width, its height scaled.
    auto& bar = canvas.gameObject().createChild("Bar");
    auto& rt = bar.addComponent<engine::RectTransform>();
    rt.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rt.setPivot({0.5f, 1.0f});
    rt.setSizeDelta({0.0f, 80.0f});
    expectRect(s.ui.screenRectOf(bar), 0.0f, c.screen.y - 80.0f * c.scale, c.screen.x, 80.0f * c.scale);

    // A centred element moved right by 100 units.
    auto& centred = canvas.gameObject().createChild("Centre");
    centred.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 0.0f}, {50.0f, 50.0f});
    const glm::vec2 centre = s.ui.screenRectOf(centred).center();
    EXPECT_NEAR(centre.x, c.screen.x / 2 + 100.0f * c.scale, 0.01f);
    EXPECT_NEAR(centre.y, c.screen.y / 2, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Phones, ScaleWithScreenSize,
                         ::testing::Values(ScreenCase{"16x9_width", {1920, 1080}, 0.0f, 1.5f},
                                           ScreenCase{"16x9_half", {1920, 1080}, 0.5f, 1.5f},
                                           ScreenCase{"19_5x9_width", {2340, 1080}, 0.0f, 1.828125f},
                                           ScreenCase{"19_5x9_half", {2340, 1080}, 0.5f, 1.655955f},
                                           ScreenCase{"19_5x9_height", {2340, 1080}, 1.0f, 1.5f},
                                           ScreenCase{"4x3_width", {1440, 1080}, 0.0f, 1.125f},
                                           ScreenCase{"4x3_half", {1440, 1080}, 0.5f, 1.299038f},
                                           ScreenCase{"4x3_height", {1440, 1080}, 1.0f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CanvasScale, ExpandKeepsTheReferenceVisibleAndShrinkFillsTheScreen) {
    UiTestScene s;
    auto& canvas = s.canvas("Canvas");
    canvas.scaleWithScreenSize({1280.0f, 720.0f}, 0.0f);
    canvas.setScreenMatchMode(engine::ScreenMatchMode::Expand);
    EXPECT_NEAR(canvas.scaleFactorFor({2340, 1080}), 1.5f, 1e-5f);
    EXPECT_NEAR(canvas.scaleFactorFor({1440, 1080}), 1.125f, 1e-5f);
    canvas.setScreenMatchMode(engine::ScreenMatchMode::Shrink);
    EXPECT_NEAR(canvas.scaleFactorFor({2340, 1080}), 1.828125f, 1e-5f);
    // A degenerate screen does not produce infinities.
    canvas.setScreenMatchMode(engine::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_TRUE(std::isfinite(canvas.scaleFactorFor({0, 0})));
    EXPECT_GT(canvas.scaleFactorFor({0, 0}), 0.0f);
}

TEST(RectLayout, StretchInsetsPivotScaleAndNesting) {
    UiTestScene s;
    auto& canvas = s.canvas("Canvas");  // constant pixel size: one unit is one pixel

    auto& panel = canvas.gameObject().createChild("Panel");
    panel.addComponent<engine::RectTransform>().stretch({10.0f, 20.0f}, {30.0f, 40.0f});
    expectRect(s.ui.screenRectOf(panel), 10, 20, 1280 - 40, 720 - 60);

    // Children lay out in the panel; a pivot at the top-right hangs the box from that corner.
    auto& child = panel.createChild("Child");
    child.addComponent<engine::RectTransform>().place({1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {100.0f, 50.0f});
    expectRect(s.ui.screenRectOf(child), 1250 - 100, 680 - 50, 100, 50);

    // Scale applies about the pivot; the anchored position is the transform's position.
    child.transform().setLocalScale({2.0f, 2.0f, 1.0f});
    expectRect(s.ui.screenRectOf(child), 1250 - 200, 680 - 100, 200, 100);
    child.transform().setLocalPosition({-10.0f, -5.0f, 7.0f});
    auto* rt = child.getComponent<engine::RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-10.0f, -5.0f));
    expectRect(s.ui.screenRectOf(child), 1240 - 200, 675 - 100, 200, 100);

    // A plain object without a rect transform fills its parent.
    auto& group = panel.createChild("Group");
    expectRect(s.ui.screenRectOf(group), 10, 20, 1240, 660);

    // A quarter turn about the pivot keeps the centre-pivoted box on its centre.
    auto& turned = canvas.gameObject().createChild("Turned");
    turned.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 20.0f});
    turned.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    expectRect(s.ui.screenRectOf(turned), 640 - 10, 360 - 50, 20, 100, 0.05f);
    EXPECT_TRUE(s.ui.geometryOf(turned).containsScreenPoint({640.0f, 400.0f}));
    EXPECT_FALSE(s.ui.geometryOf(turned).containsScreenPoint({680.0f, 360.0f}));
}

}  // namespace
