/*
 * Checks which elements lie under a screen point and in what order, front to back. Each test
 * builds overlapping boxes in a UiTestScene and compares the names from hitNames, or the raw
 * raycast result where the graphic and canvas matter. The cases cover hierarchy and canvas order,
 * the filter flags, hidden objects, masks and transparency.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Text.h"

namespace {

using Names = std::vector<std::string>;

TEST(HitTest, LaterSiblingsAndChildrenLieOnTop) {
    UiTestScene s;
    auto& canvas = s.canvas("Canvas");
    auto& back = s.box(canvas, "Back", {0, 0}, {400, 400});
    s.box(back, "BackChild", {50, 50}, {100, 100});
    s.box(canvas, "Front", {100, 100}, {100, 100});

    // The point lies in all three boxes: Back reaches 400, BackChild spans 50 to 150 and Front 100
    // to 200. Front beats BackChild because it comes after the whole Back subtree.
    EXPECT_EQ(s.hitNames({120, 120}), (Names{"Front", "BackChild", "Back"}));
    EXPECT_EQ(s.hitNames({60, 60}), (Names{"BackChild", "Back"}));
    EXPECT_EQ(s.hitNames({390, 390}), (Names{"Back"}));
    EXPECT_TRUE(s.hitNames({500, 500}).empty());
    // Rectangles own their lower edges, not their upper ones.
    EXPECT_EQ(s.hitNames({400, 10}), Names{});
    EXPECT_EQ(s.hitNames({0, 0}), Names{"Back"});
}

TEST(HitTest, CanvasSortOrderBeatsHierarchyOrder) {
    UiTestScene s;
    auto& high = s.canvas("High", 5);
    auto& low = s.canvas("Low", -1);  // created later, but sorted below
    s.box(high, "OnHigh", {0, 0}, {100, 100});
    s.box(low, "OnLow", {0, 0}, {100, 100});
    EXPECT_EQ(s.hitNames({10, 10}), (Names{"OnHigh", "OnLow"}));

    high.setSortOrder(-2);
    EXPECT_EQ(s.hitNames({10, 10}), (Names{"OnLow", "OnHigh"}));

    // Equal orders fall back to hierarchy order; objects kept across scenes come last.
    high.setSortOrder(-1);
    // Both orders are now -1, and Low wins because it was created after High. Keeping High across
    // scenes moves it behind Low in that order, which puts it on top.
    EXPECT_EQ(s.hitNames({10, 10}), (Names{"OnLow", "OnHigh"}));
    s.runtime.dontDestroyOnLoad(high.gameObject());
    EXPECT_EQ(s.hitNames({10, 10}), (Names{"OnHigh", "OnLow"}));

    // A nested canvas with its own order leaves its parent's layer.
    auto& nested = high.gameObject().createChild("Popup");
    auto& popupCanvas = nested.addComponent<engine::Canvas>();
    popupCanvas.setOverrideSorting(true);
    // High itself has order -1, so only the popup's own order of 10 can bring its box to the
    // front.
    popupCanvas.setSortOrder(10);
    s.box(nested, "OnPopup", {0, 0}, {50, 50});
    EXPECT_EQ(s.hitNames({10, 10}).front(), "OnPopup");
}

TEST(HitTest, LeavesOutInvisibleLayerNonTargetsInactiveAndHidden) {
    UiTestScene s;
    auto& canvas = s.canvas("Canvas");
    // All the boxes cover the same square, so (10, 10) would hit each one if nothing were left
    // out.
    s.box(canvas, "Bottom", {0, 0}, {100, 100});
    auto& invisible = s.box(canvas, "Invisible", {0, 0}, {100, 100});
    invisible.setLayer(engine::kUiInvisibleLayer);
    auto& noTarget = s.box(canvas, "NoTarget", {0, 0}, {100, 100});
    noTarget.getComponent<engine::Image>()->setRaycastTarget(false);
    auto& inactive = s.box(canvas, "Inactive", {0, 0}, {100, 100});
    inactive.setActive(false);
    auto& parentOff = s.box(canvas, "ParentOff", {0, 0}, {100, 100});
    s.box(parentOff, "ChildOfInactive", {0, 0}, {100, 100});
    parentOff.setActive(false);
    auto& disabled = s.box(canvas, "Disabled", {0, 0}, {100, 100});
    disabled.getComponent<engine::Image>()->setEnabled(false);
    auto& label = canvas.gameObject().createChild("Label");
    label.addComponent<engine::Text>().setText("labels let touches through");

    EXPECT_EQ(s.hitNames({10, 10}), Names{"Bottom"});

    // The game's own click pipeline can ask for the lists with those marks kept.
    engine::RaycastFilter all;
    all.skipInvisibleLayer = false;
    all.onlyRaycastTargets = false;
    // Lifting both flags brings back the label, the non-target and the invisible layer, latest
    // sibling first. Inactive objects and disabled images stay out, as no flag here covers them.
    EXPECT_EQ(s.hitNames({10, 10}, all), (Names{"Label", "NoTarget", "Invisible", "Bottom"}));

    EXPECT_TRUE(engine::isShown(invisible));
    // The child was never switched off itself; its inactive parent hides it.
    EXPECT_FALSE(engine::isShown(*s.runtime.find("ChildOfInactive", true)));
    EXPECT_FALSE(engine::isShown(s.runtime.createObject("World")));

    // A disabled canvas hides its whole tree, also from touches.
    canvas.setEnabled(false);
    EXPECT_TRUE(s.hitNames({10, 10}, all).empty());
    EXPECT_FALSE(engine::isShown(invisible));
}

TEST(HitTest, MaskClipsHitsOutsideIt) {
    UiTestScene s;
    auto& canvas = s.canvas("Canvas");
    auto& viewport = s.box(canvas, "Viewport", {0, 0}, {100, 100});
    viewport.addComponent<engine::RectMask>();
    s.box(viewport, "Content", {0, 0}, {300, 100});
    EXPECT_EQ(s.hitNames({50, 50}), (Names{"Content", "Viewport"}));
    // x = 200 is inside the 300 wide content but beyond the mask's edge at 100.
    EXPECT_TRUE(s.hitNames({200, 50}).empty());
}

TEST(HitTest, TransparentImagesStillHitAndReportTheirColour) {
    // Alpha is for the caller to judge (the click pipeline skips alpha 0 itself).
    UiTestScene s;
    auto& canvas = s.canvas("Canvas");
    auto& clear = s.box(canvas, "Clear", {0, 0}, {100, 100});
    clear.getComponent<engine::Image>()->setAlpha(0.0f);
    const auto hits = s.ui.raycast({10, 10});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic->alpha(), 0.0f);
    EXPECT_EQ(hits[0].canvas, &canvas);
}

}  // namespace
