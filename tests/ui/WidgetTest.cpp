/*
 * Drives drop-downs and scroll areas through simulated touches and checks where their parts land
 * on the screen and which listeners fire. Each scene struct builds a small interface in its
 * constructor and records events in plain members, which the tests read back. Box positions double
 * as touch points, so the numbers in a tap can be checked against the layout. Most checks follow a
 * touch directly; ticks appear where clean-up or gliding needs time.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using Phase = engine::UiTouch::Phase;

// The drop-down covers x 100 to 300 and y 400 to 440, so a tap at (150, 420) hits it. The button
// behind covers x 600 to 1000 and y 0 to 400, clear of the list, and counts the taps that get
// through.
struct DropdownScene : UiTestScene {
    engine::Dropdown* dropdown = nullptr;
    engine::Text* caption = nullptr;
    std::vector<int> changes;
    int clicksBehind = 0;
    DropdownScene() {
        auto& c = canvas("Canvas");
        auto& behind = box(c, "Behind", {600, 0}, {400, 400});
        behind.addComponent<engine::Button>().onClick().addListener([this] { ++clicksBehind; });
        auto& o = box(c, "Language", {100, 400}, {200, 40});
        dropdown = &o.addComponent<engine::Dropdown>();
        auto& label = o.createChild("Label");
        label.addComponent<engine::RectTransform>().stretch();
        caption = &label.addComponent<engine::Text>();
        dropdown->setCaptionLabel(caption);
        dropdown->setOptions({"English", "Français", "Deutsch"});
        // Added after the options are set, so the record holds only changes made by a test.
        dropdown->onValueChanged().addListener([this](int v) { changes.push_back(v); });
    }
    glm::vec2 centreOf(const std::string& name) { return ui.screenRectOf(*runtime.find(name)).center(); }
};

TEST(DropdownList, OpensChoosesAndCloses) {
    DropdownScene s;
    EXPECT_EQ(s.caption->text(), "English");
    s.tap({150, 420});
    ASSERT_TRUE(s.dropdown->expanded());
    // Items hang below the drop-down, one item height each.
    const engine::UiRect second = s.ui.screenRectOf(*s.runtime.find("Item 1: Français"));
    // The button's bottom edge is at 400. Item 0 fills the first height below it, so the bottom of
    // item 1 lies two heights down.
    EXPECT_NEAR(second.y, 400 - 2 * s.dropdown->itemHeight(), 1e-3f);
    EXPECT_NEAR(second.width, 200.0f, 1e-3f);

    s.tap(s.centreOf("Item 2: Deutsch"));
    EXPECT_EQ(s.dropdown->value(), 2);
    EXPECT_EQ(s.dropdown->captionText(), "Deutsch");
    EXPECT_EQ(s.caption->text(), "Deutsch");
    EXPECT_EQ(s.changes, std::vector<int>{2});
    EXPECT_FALSE(s.dropdown->expanded());
    // The list reports itself closed at once, but its objects are looked for only after a tick has
    // passed.
    s.runtime.tick(0.016f);
    EXPECT_EQ(s.runtime.find("Item 2: Deutsch", true), nullptr);
    EXPECT_EQ(s.runtime.find("Blocker", true), nullptr);

    // A tap outside an open list closes it and reaches nothing behind.
    s.tap({150, 420});
    ASSERT_TRUE(s.dropdown->expanded());
    s.tap({700, 100});
    EXPECT_FALSE(s.dropdown->expanded());
    EXPECT_EQ(s.clicksBehind, 0);
    EXPECT_EQ(s.dropdown->value(), 2);
    // The same tap again, now with the list closed, does reach the button. This proves that the
    // point was over it and that the open list had held the first tap back.
    s.tap({700, 100});
    EXPECT_EQ(s.clicksBehind, 1);
}

// Low on a screen the list opens upwards; keys move a highlight (from the chosen
// option, stopping at the ends) and choose it.
TEST(DropdownList, OpensUpwardsAndChoosesTheHighlightedOption) {
    DropdownScene s;
    s.dropdown->setOpensUpward(true);
    // Sets the starting option without an entry in the record, so the later choice is the only
    // change expected.
    s.dropdown->setValueWithoutNotify(1);
    EXPECT_EQ(s.dropdown->highlighted(), -1) << "closed";
    s.tap({150, 420});
    ASSERT_TRUE(s.dropdown->expanded());
    // The button's top edge is at 440. The last option sits right on it and the first is two
    // heights further up, so the options still read downwards in order.
    EXPECT_NEAR(s.ui.screenRectOf(*s.runtime.find("Item 2: Deutsch")).y, 440.0f, 1e-3f) << "on top of the button";
    EXPECT_NEAR(s.ui.screenRectOf(*s.runtime.find("Item 0: English")).y, 440.0f + 2 * s.dropdown->itemHeight(), 1e-3f);
    EXPECT_EQ(s.dropdown->highlighted(), 1);
    struct Step {
        int by, highlighted;
    };
    // Starting from 1: -1 gives 0, another -1 stays at 0, +5 stops at the last index 2, -1 gives 1
    // and +1 gives 2. The highlight neither wraps around nor leaves the list.
    for (const Step& step : {Step{-1, 0}, Step{-1, 0}, Step{5, 2}, Step{-1, 1}, Step{1, 2}}) {
        s.dropdown->moveHighlight(step.by);
        EXPECT_EQ(s.dropdown->highlighted(), step.highlighted) << step.by;
    }
    s.dropdown->chooseHighlighted();
    EXPECT_EQ(s.dropdown->value(), 2);
    EXPECT_EQ(s.changes, std::vector<int>{2});
    EXPECT_FALSE(s.dropdown->expanded());
}

// Out-of-range values are clamped, not rejected: 9 becomes 2 and -3 becomes 0. Emptying the
// options puts the value back to 0 and blanks the caption, and that reset notifies listeners too,
// hence the last 0 in the record.
TEST(DropdownList, ValueStaysWithinTheOptions) {
    DropdownScene s;
    s.dropdown->setValue(9);
    EXPECT_EQ(s.dropdown->value(), 2);
    s.dropdown->setValue(-3);
    EXPECT_EQ(s.dropdown->value(), 0);
    s.dropdown->setValue(1);
    s.dropdown->clearOptions();
    EXPECT_EQ(s.dropdown->value(), 0);
    EXPECT_EQ(s.caption->text(), "");
    EXPECT_EQ(s.changes, (std::vector<int>{2, 0, 1, 0}));
    // Hiding its object closes an open list.
    s.dropdown->setOptions({"One"});
    s.tap({150, 420});
    ASSERT_TRUE(s.dropdown->expanded());
    s.dropdown->gameObject().setActive(false);
    EXPECT_FALSE(s.dropdown->expanded());
}

struct ScrollScene : UiTestScene {
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* content = nullptr;
    int clicks = 0;
    // A 200 x 200 window on a 200 x 600 list whose top is showing.
    ScrollScene() {
        auto& c = canvas("Canvas");
        auto& view = box(c, "ScrollView", {0, 0}, {200, 200});
        view.addComponent<engine::RectMask>();
        scroll = &view.addComponent<engine::ScrollRect>();
        content = &view.createChild("Content");
        auto& rt = content->addComponent<engine::RectTransform>();
        // Anchored along the window's top edge with the pivot at its own top, the content takes
        // the window's width plus 0 and hangs 600 down. At rest its bottom is at 200 - 600 = -400.
        // The row starts 500 above that, so it shows at y 100 to 200.
        rt.setAnchors({0, 1}, {1, 1});
        rt.setPivot({0.5f, 1.0f});
        rt.setSizeDelta({0, 600});
        box(*content, "Row", {0, 500}, {200, 100}).addComponent<engine::Button>().onClick().addListener([this] {
            ++clicks;
        });
        scroll->setContent(content);
        scroll->setHorizontal(false);
        // Without inertia the content stays where the finger leaves it, so exact positions can be
        // checked after a release.
        scroll->setInertia(false);
    }
    engine::UiRect contentRect() { return ui.screenRectOf(*content); }
};

// The content's bottom edge runs from -400 (top showing, normalized 1) to 0 (bottom showing,
// normalized 0). A press that becomes a drag no longer counts as a click on the row beneath it.
TEST(ScrollArea, DragMovesTheContentAndTakesThePressFromAButton) {
    ScrollScene s;
    EXPECT_NEAR(s.scroll->normalizedPosition().y, 1.0f, 1e-4f);
    s.touch(1, Phase::Began, {100, 150});
    s.touch(1, Phase::Moved, {103, 154});  // under the drag threshold: still a tap
    EXPECT_NEAR(s.contentRect().y, -400.0f, 1e-3f);
    s.touch(1, Phase::Moved, {110, 250});  // the drag begins here
    // Movement counts from where the drag began: 250 to 350 lifts the content by 100, from -400 to
    // -300. The 96 units covered by the previous move are not added.
    s.touch(1, Phase::Moved, {150, 350});
    EXPECT_NEAR(s.contentRect().y, -300.0f, 1e-3f);
    EXPECT_NEAR(s.contentRect().x, 0.0f, 1e-3f);  // horizontal scrolling is off
    s.touch(1, Phase::Ended, {150, 350});
    EXPECT_EQ(s.clicks, 0);

    // Clamped: the list stops with its bottom at the window's bottom.
    s.touch(1, Phase::Began, {100, 10});
    s.touch(1, Phase::Moved, {100, 100});
    // From -300 this move of 800 would carry the content to 500; it stops at 0.
    s.touch(1, Phase::Moved, {100, 900});
    s.touch(1, Phase::Ended, {100, 900});
    EXPECT_NEAR(s.contentRect().y, 0.0f, 1e-3f);
    EXPECT_NEAR(s.scroll->normalizedPosition().y, 0.0f, 1e-4f);

    // Scrolling back to the top brings the row under (100, 150) again, and a plain tap there still
    // clicks after the earlier drags.
    s.scroll->setNormalizedPosition({0.0f, 1.0f});
    EXPECT_NEAR(s.contentRect().y, -400.0f, 1e-3f);
    s.tap({100, 150});
    EXPECT_EQ(s.clicks, 1);
}

TEST(ScrollArea, GlidesAfterAFlickAndStopsAtTheEnd) {
    ScrollScene s;
    s.scroll->setInertia(true);
    s.touch(1, Phase::Began, {100, 10});
    s.touch(1, Phase::Moved, {100, 30});
    for (int i = 1; i <= 3; ++i) {
        // The ticks give the drag a duration. At 20 units per 0.016 s the finger moves at about
        // 1250 units a second, which gives the release its speed.
        s.runtime.tick(0.016f);
        s.touch(1, Phase::Moved, {100, 30.0f + 20.0f * i});
    }
    s.touch(1, Phase::Ended, {100, 90});
    const float released = s.contentRect().y;
    EXPECT_GT(s.scroll->velocity().y, 0.0f);
    s.runtime.tick(0.016f);
    EXPECT_GT(s.contentRect().y, released);
    // 600 ticks are 9.6 s, ample time for the glide to finish. The speed must then be exactly
    // zero, not merely small.
    for (int i = 0; i < 600; ++i) s.runtime.tick(0.016f);
    EXPECT_LE(s.contentRect().y, 0.0f + 1e-3f);
    EXPECT_EQ(s.scroll->velocity(), glm::vec2(0.0f));
}

}  // namespace
