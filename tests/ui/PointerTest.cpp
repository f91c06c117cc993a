/*
 * Drives buttons, sliders and plain press listeners with touches and checks what they report. Some
 * tests send touches straight in with touch and tap; the scripted ones call clickObject or
 * holdObject, whose touches arrive as the runtime ticks. A press ties a finger to an object, and
 * that object gets the release wherever the finger ends up, unless it has been destroyed by then.
 * The small scene structs Buttons and SliderScene record clicks and value changes through
 * listeners, so the tests compare whole histories and not just end states.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace {

using Phase = engine::UiTouch::Phase;
using Names = std::vector<std::string>;

// A game control that only listens to press and release (a brake or a horn).
class HoldRecorder : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    // The log is borrowed, not owned: it has to exist for as long as pointer events can reach this
    // component.
    explicit HoldRecorder(std::vector<std::string>& log) : log_(log) {}
    void onPointerDown(engine::PointerEvent& e) override {
        log_.push_back("down " + gameObject().name() + " " + std::to_string(e.pointerId));
    }
    void onPointerUp(engine::PointerEvent& e) override {
        log_.push_back("up " + gameObject().name() + " " + std::to_string(e.pointerId));
    }

private:
    std::vector<std::string>& log_;
};

// A spans x 0 to 100 and B 200 to 300, which leaves a gap for presses that hit neither. The
// listeners capture this, so an instance must not be copied or moved once built.
struct Buttons : UiTestScene {
    std::vector<std::string> clicks;
    engine::Button* a = nullptr;
    engine::Button* b = nullptr;
    Buttons() {
        auto& c = canvas("Canvas");
        a = &box(c, "A", {0, 0}, {100, 100}).addComponent<engine::Button>();
        b = &box(c, "B", {200, 0}, {100, 100}).addComponent<engine::Button>();
        for (auto* button : {a, b}) button->onClick().addListener([this, button] { clicks.push_back(button->name()); });
    }
};

// A press point, a release point and the names of the buttons that must report a click, in order.
struct ClickCase {
    const char* label;
    glm::vec2 down, up;
    Names clicks;
};
std::ostream& operator<<(std::ostream& os, const ClickCase& c) { return os << c.label; }

class ButtonClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClick, NeedsPressAndReleaseOnTheSameButton) {
    Buttons s;
    s.touch(1, Phase::Began, GetParam().down);
    // A move halfway between the two points comes before the release. For DownOnAUpOnB that is
    // (110, 10), in the gap between the buttons.
    s.touch(1, Phase::Moved, (GetParam().down + GetParam().up) * 0.5f);
    s.touch(1, Phase::Ended, GetParam().up);
    EXPECT_EQ(s.clicks, GetParam().clicks);
    // The pressed state must clear even when the release happens somewhere else.
    EXPECT_FALSE(s.a->isPressed());
}

INSTANTIATE_TEST_SUITE_P(Taps, ButtonClick,
                         ::testing::Values(ClickCase{"DownUpOnA", {10, 10}, {90, 90}, {"A"}},
                                           ClickCase{"DownOnAUpOnB", {10, 10}, {210, 10}, {}},
                                           ClickCase{"DownOutsideUpOnA", {150, 10}, {10, 10}, {}},
                                           ClickCase{"DownOnAUpOutside", {10, 10}, {150, 10}, {}},
                                           ClickCase{"LeaveAndComeBack", {10, 10}, {10, 20}, {"A"}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ButtonPress, ReleaseGoesToThePressedObjectAndCancelGivesNoClick) {
    Buttons s;
    s.touch(1, Phase::Began, {10, 10});
    EXPECT_TRUE(s.a->isPressed());
    EXPECT_EQ(s.ui.events().pressedObject(1), &s.a->gameObject());
    // The cancel comes at the point of the press, where a normal end would have counted as a
    // click.
    s.touch(1, Phase::Canceled, {10, 10});
    EXPECT_FALSE(s.a->isPressed());
    EXPECT_TRUE(s.clicks.empty());

    s.a->setInteractable(false);
    // The tap is aimed at A as before, so only the interactable flag can hold the click back; the
    // same tap works again once the flag is restored.
    s.tap({10, 10});
    EXPECT_TRUE(s.clicks.empty());
    s.a->setInteractable(true);
    s.tap({10, 10});
    EXPECT_EQ(s.clicks, Names{"A"});
}

TEST(ButtonPress, EventsBubbleFromALabelToItsButton) {
    Buttons s;
    auto& label = s.box(s.a->gameObject(), "Icon", {10, 10}, {20, 20});  // an image child, on top
    // Makes sure the icon is really in front. Otherwise the tap would land on the button directly
    // and prove nothing about bubbling.
    ASSERT_EQ(s.hitNames({15, 15}).front(), label.name());
    s.tap({15, 15});
    EXPECT_EQ(s.clicks, Names{"A"});
}

TEST(Pointers, FingersAreIndependent) {
    // Hold the horn with one finger while the other taps a button.
    UiTestScene s;
    std::vector<std::string> log;
    auto& c = s.canvas("Canvas");
    s.box(c, "Horn", {0, 0}, {100, 100}).addComponent<HoldRecorder>(log);
    s.box(c, "Brake", {200, 0}, {100, 100}).addComponent<HoldRecorder>(log);
    s.touch(1, Phase::Began, {10, 10});
    s.touch(2, Phase::Began, {210, 10});
    s.touch(2, Phase::Ended, {600, 600});  // released away from it: still its release
    // The end of finger 2 must not release finger 1.
    EXPECT_TRUE(s.ui.events().isPointerDown(1));
    s.touch(1, Phase::Ended, {10, 10});
    EXPECT_EQ(log, (Names{"down Horn 1", "down Brake 2", "up Brake 2", "up Horn 1"}));
    // A stray move or end of a finger that never went down is ignored.
    s.touch(7, Phase::Moved, {10, 10});
    s.touch(7, Phase::Ended, {10, 10});
    EXPECT_EQ(log.size(), 4u);
}

TEST(Pointers, PressedObjectDestroyedBeforeReleaseIsNotTouched) {
    UiTestScene s;
    std::vector<std::string> log;
    auto& c = s.canvas("Canvas");
    auto& horn = s.box(c, "Horn", {0, 0}, {100, 100});
    horn.addComponent<HoldRecorder>(log);
    s.touch(1, Phase::Began, {10, 10});
    // The destroy is deferred to the end of the frame, so the tick is needed before the release;
    // without it the object would still exist when the finger lifts.
    s.runtime.destroy(horn);
    s.runtime.tick(0.016f);  // freed at the end of the frame
    s.touch(1, Phase::Ended, {10, 10});
    EXPECT_EQ(log, Names{"down Horn 1"});
}

// A panel closed under a held finger, then a scene change: the pointer's references
// to the closed panel are dropped without being read (the address checker catches a
// read of the freed object).
TEST(Pointers, ASceneChangeAfterThePressedObjectWasDestroyedReadsNothingFreed) {
    UiTestScene s;
    std::vector<std::string> log;
    // An empty scene is enough, since only the change of scene matters.
    s.runtime.sceneRegistry().add("Next", [](engine::SceneBuild&) {});
    auto& c = s.canvas("Canvas");
    auto& panel = s.box(c, "Panel", {0, 0}, {100, 100});
    panel.addComponent<HoldRecorder>(log);
    s.touch(1, Phase::Began, {10, 10});
    s.runtime.destroy(panel);
    // The panel has to be freed before the scene change, so that the change meets a finger whose
    // pressed object is already gone.
    s.runtime.tick(0.016f);
    ASSERT_TRUE(s.runtime.loadScene("Next"));
    s.runtime.tick(0.016f);
    EXPECT_EQ(s.runtime.scene().name(), "Next");
    // The finger is still the same one, but its release has no receiver left, so the log keeps
    // only the press.
    s.touch(1, Phase::Ended, {10, 10});
    EXPECT_EQ(log, Names{"down Panel 1"});
}

struct SliderScene : UiTestScene {
    engine::Slider* slider = nullptr;
    std::vector<float> changes;
    // A 40 x 200 vertical slider at (100, 100), range 0..3.
    explicit SliderScene(engine::SliderDirection direction) {
        auto& c = canvas("Canvas");
        auto& o = box(c, "Accelerometer", {100, 100}, {40, 200});
        slider = &o.addComponent<engine::Slider>();
        slider->setDirection(direction);
        slider->setRange(0.0f, 3.0f);
        // Added after the direction and range are set, so that the setup cannot leave entries in
        // changes. The listener captures this, so the struct must stay where it was built.
        slider->onValueChanged().addListener([this](float v) { changes.push_back(v); });
    }
};

// Slider values expected right after the press at down and after the move to drag.
struct DragCase {
    const char* label;
    engine::SliderDirection direction;
    glm::vec2 down, drag;
    float afterDown, afterDrag;
};
std::ostream& operator<<(std::ostream& os, const DragCase& c) { return os << c.label; }

class SliderDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(SliderDrag, FollowsThePointerAlongItsDirectionAndClamps) {
    const DragCase& c = GetParam();
    SliderScene s(c.direction);
    s.touch(1, Phase::Began, c.down);
    // With no handle set, the press alone already moves the value to the touched point.
    EXPECT_NEAR(s.slider->value(), c.afterDown, 1e-4f);
    s.touch(1, Phase::Moved, c.drag);
    EXPECT_NEAR(s.slider->value(), c.afterDrag, 1e-4f);
    s.touch(1, Phase::Ended, c.drag);
    EXPECT_FALSE(s.slider->isPressed());
}

// The value is the fraction along the track times 3. BottomToTop at y = 150 gives (150 - 100) /
// 200 = 0.25, so 0.75, and TopToBottom turns the same point into 0.75 of the range, so 2.25.
// LeftToRight at x = 130 gives 30 / 40 of the range, also 2.25. RightToLeft at x = 90 is past the
// left edge, which is its upper end, so it clamps to 3.
INSTANTIATE_TEST_SUITE_P(
    Directions, SliderDrag,
    ::testing::Values(
        // Vertical accelerator: bottom is 0, top is 3; a drag above the top clamps to 3.
        DragCase{"BottomToTop", engine::SliderDirection::BottomToTop, {120, 150}, {120, 500}, 0.75f, 3.0f},
        DragCase{"BottomToTopBelow", engine::SliderDirection::BottomToTop, {120, 250}, {120, 0}, 2.25f, 0.0f},
        DragCase{"TopToBottom", engine::SliderDirection::TopToBottom, {120, 150}, {120, 300}, 2.25f, 0.0f},
        // Along x on a 40-wide track: the drag off the track sideways still follows x.
        DragCase{"LeftToRight", engine::SliderDirection::LeftToRight, {110, 150}, {130, 900}, 0.75f, 2.25f},
        DragCase{"RightToLeft", engine::SliderDirection::RightToLeft, {110, 150}, {90, 150}, 2.25f, 3.0f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SliderValue, ClampsRoundsAndReportsOnlyChanges) {
    SliderScene s(engine::SliderDirection::BottomToTop);
    s.slider->setValue(0.1f);
    s.slider->setValue(0.1f);
    s.slider->setValue(7.0f);
    s.slider->setValue(-2.0f);
    s.slider->setValueWithoutNotify(1.5f);
    // Five calls leave three entries: the repeated 0.1 is no change, 7 is reported as 3 and -2 as
    // 0, and the silent 1.5 is not reported at all.
    EXPECT_EQ(s.changes, (std::vector<float>{0.1f, 3.0f, 0.0f}));
    EXPECT_EQ(s.slider->value(), 1.5f);
    s.slider->setWholeNumbers(true);
    // Switching to whole numbers rounds the current value at once, 1.5 to 2, without waiting for
    // the next setValue.
    EXPECT_EQ(s.slider->value(), 2.0f);
    // NaN fails every comparison, so an ordinary clamp could let it through; the slider must keep
    // its old value instead.
    s.slider->setValue(std::nanf(""));
    EXPECT_EQ(s.slider->value(), 2.0f);

    s.slider->setInteractable(false);
    // y = 100 is the bottom of the track and would set 0 if the slider still reacted.
    s.touch(1, Phase::Began, {120, 100});
    EXPECT_EQ(s.slider->value(), 2.0f);
}

TEST(SliderValue, HandleAndFillFollowAndAGrabbedHandleDoesNotJump) {
    SliderScene s(engine::SliderDirection::LeftToRight);
    auto& area = s.slider->gameObject().createChild("Handle Slide Area");
    // Stretched over the slider, the area has the same 40 pixel width as the track, which the
    // figures below rely on.
    area.addComponent<engine::RectTransform>().stretch();
    auto& handle = area.createChild("Handle");
    handle.addComponent<engine::RectTransform>().place({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    handle.addComponent<engine::Image>();
    auto& fill = s.slider->gameObject().createChild("Fill");
    fill.addComponent<engine::RectTransform>().stretch();
    s.slider->setHandleRect(&handle);
    s.slider->setFillRect(&fill);

    s.slider->setValue(1.5f);
    // 1.5 of 3 is half of the track: 20 of 40 pixels, so the handle's centre is at 100 + 20 = 120
    // and the fill is 20 wide.
    EXPECT_NEAR(s.ui.screenRectOf(handle).center().x, 120.0f, 1e-3f);
    EXPECT_NEAR(s.ui.screenRectOf(fill).width, 20.0f, 1e-3f);

    // Press the handle 5 px right of its centre: no jump; drag 10 px: +10/40 of the range.
    s.touch(1, Phase::Began, {125, 200});
    // Without keeping the grab offset, x = 125 would read as 25 / 40 of the range, which is 1.875.
    EXPECT_NEAR(s.slider->value(), 1.5f, 1e-4f);
    s.touch(1, Phase::Moved, {135, 200});
    // A quarter of the range is 0.75, added to 1.5.
    EXPECT_NEAR(s.slider->value(), 2.25f, 1e-4f);
    s.touch(1, Phase::Ended, {135, 200});
}

TEST(ScriptedInput, ClickByNameGoesThroughTheTouchPath) {
    Buttons s;
    std::vector<std::string> log;
    // Records the raw press on A, which shows it arriving a tick before the click.
    s.a->gameObject().addComponent<HoldRecorder>(log);

    const auto tap = s.ui.clickObject("A");
    ASSERT_TRUE(tap.ok) << tap.message;
    // The tap is aimed at the centre of the 100 x 100 button.
    EXPECT_EQ(tap.position, glm::vec2(50, 50));
    s.runtime.tick(0.016f);  // press
    EXPECT_EQ(log.size(), 1u);
    ASSERT_EQ(s.ui.touchesThisFrame().size(), 1u);
    EXPECT_EQ(s.ui.touchesThisFrame()[0].phase, Phase::Began);
    EXPECT_TRUE(s.clicks.empty());
    s.runtime.tick(0.016f);  // release
    EXPECT_EQ(s.clicks, Names{"A"});
    EXPECT_EQ(s.ui.events().lastClicked(), &s.a->gameObject());
    // Touches are listed for their own frame only, so one more tick empties the list.
    s.runtime.tick(0.016f);
    EXPECT_TRUE(s.ui.touchesThisFrame().empty());

    // What lies on top takes the tap, as it would for a finger, and the answer says so.
    s.box(s.canvas("Overlay", 1), "Cover", {0, 0}, {100, 100});
    const auto covered = s.ui.clickObject("A");
    EXPECT_TRUE(covered.ok);
    EXPECT_NE(covered.message.find("\"Cover\" lies on top"), std::string::npos) << covered.message;
    s.runtime.tick(0.016f);
    s.runtime.tick(0.016f);
    // Still the one click from before: both ticks of the second tap have passed and A got nothing,
    // although the call answered ok.
    EXPECT_EQ(s.clicks, Names{"A"});
}

TEST(ScriptedInput, ClickByNameRefusesWhatCannotBeTapped) {
    Buttons s;
    s.runtime.createObject("World");
    s.b->gameObject().setActive(false);
    // Placed beside A on the same canvas, but at x = 5000, far past the right edge of the screen.
    s.box(*s.a->gameObject().parent(), "Far", {5000, 0}, {10, 10});
    // An inactive object gets the same answer as one that does not exist.
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"Nobody", "no active object named \"Nobody\""},
                 {"B", "no active object named \"B\""},
                 {"World", "\"World\" is not on an interface canvas"},
                 {"Far", "\"Far\" lies outside the screen"}};
    for (const auto& c : cases) {
        const auto tap = s.ui.clickObject(c.name);
        EXPECT_FALSE(tap.ok) << c.name;
        EXPECT_EQ(tap.message, c.message);
    }
    // A refused call must not leave a touch waiting, which this tick would bring out.
    s.runtime.tick(0.016f);
    EXPECT_TRUE(s.ui.touchesThisFrame().empty());
}

TEST(ScriptedInput, HoldMoveAndRelease) {
    SliderScene s(engine::SliderDirection::BottomToTop);
    const auto hold = s.ui.holdObject("Accelerometer");
    ASSERT_TRUE(hold.ok);
    s.runtime.tick(0.016f);
    EXPECT_NEAR(s.slider->value(), 1.5f, 1e-4f);  // the centre
    // The id returned by the hold names the scripted finger in later calls. y = 300 is the top of
    // the track, so the value goes from the centre's 1.5 to 3.
    s.ui.movePointer(hold.pointerId, {120, 300});
    s.runtime.tick(0.016f);
    EXPECT_NEAR(s.slider->value(), 3.0f, 1e-4f);
    EXPECT_TRUE(s.slider->isPressed());
    s.ui.releasePointer(hold.pointerId);
    // The release also takes effect through a tick, so the checks come after it.
    s.runtime.tick(0.016f);
    EXPECT_FALSE(s.slider->isPressed());
    EXPECT_FALSE(s.ui.events().isPointerDown(hold.pointerId));
}

}  // namespace
