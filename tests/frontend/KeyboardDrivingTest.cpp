/*
 * Drives the on-screen controls with key events and checks the slider values and the pointer
 * presses that result. The scene builds two sliders and two press counters beside a
 * KeyboardDriving component. Tests queue key changes with press() and release(), and the input
 * system's event source hands them over when a frame runs, so nothing happens until frame() is
 * called.
 */
#include <gtest/gtest.h>

#include "FrontendTestScene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "frontend/KeyboardDriving.h"

namespace {

// Counts presses and releases, as the brake and horn controls do.
struct PressCounter : engine::Component, engine::PointerDownHandler, engine::PointerUpHandler {
    int downs = 0, ups = 0;
    void onPointerDown(engine::PointerEvent&) override { ++downs; }
    void onPointerUp(engine::PointerEvent&) override { ++ups; }
};

struct KeyboardScene : FrontendTestScene {
    engine::InputSystem input{runtime};
    engine::Slider* power = nullptr;
    engine::Slider* points = nullptr;
    PressCounter* brake = nullptr;
    PressCounter* horn = nullptr;

    KeyboardScene() {
        auto& accel = button("Accelerometer", {1100, 50}, {60, 300});
        power = &accel.addComponent<engine::Slider>();
        power->setDirection(engine::SliderDirection::BottomToTop);
        auto& sw = button("DirectionChangeSlider", {200, 50}, {300, 60});
        points = &sw.addComponent<engine::Slider>();
        points->setRange(-1.0f, 1.0f);
        // Starts in the middle of the range -1 to 1, so a move to the right end is visible.
        points->setValueWithoutNotify(0.0f);
        brake = &button("BreakButton", {950, 50}).addComponent<PressCounter>();
        horn = &button("Horn", {40, 50}).addComponent<PressCounter>();
        runtime.createObject("Keys").addComponent<KeyboardDriving>();
        // Key events arrive the way the window delivers them: at the start of a frame.
        input.setEventSource([this](engine::Input& in) {
            // Changes are applied in the order they were queued and then dropped, so each one is
            // delivered once.
            for (auto [key, down] : pending) down ? in.pressKey(key) : in.releaseKey(key);
            pending.clear();
        });
    }
    std::vector<std::pair<engine::Key, bool>> pending;
    void press(engine::Key k) { pending.push_back({k, true}); }
    void release(engine::Key k) { pending.push_back({k, false}); }
    // Counts 1/60 s for each frame, so 0.5 s is about 30 frames with the key down. The release is
    // queued only afterwards and needs a further frame to arrive.
    void hold(engine::Key k, float seconds) {
        press(k);
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) frame();
        release(k);
        frame();
        frame();
    }
};

TEST(KeyboardDriving, KeysWorkTheDrivingWidgets) {
    KeyboardScene s;
    s.frame();
    s.hold(engine::Key::Up, 0.5f);
    // 0.5 s at 0.8 a second gives 0.4; the 0.25 s of Down that follows takes 0.2 off again.
    EXPECT_NEAR(s.power->value(), 0.4f, 0.05f) << "Up moves the power slider at 0.8 of its range a second";
    s.hold(engine::Key::Down, 0.25f);
    EXPECT_NEAR(s.power->value(), 0.2f, 0.05f);

    s.hold(engine::Key::B, 0.3f);
    EXPECT_EQ(s.brake->downs, 1) << "held, not tapped every frame";
    EXPECT_EQ(s.brake->ups, 1);
    s.hold(engine::Key::H, 0.3f);
    EXPECT_EQ(s.horn->downs, 1);
    EXPECT_EQ(s.horn->ups, 1);

    s.press(engine::Key::Right);
    for (int i = 0; i < 5; ++i) s.frame();
    EXPECT_GT(s.points->value(), 0.9f) << "Right pushes the switch slider to its right end";
    s.release(engine::Key::Right);
    s.frame();
}

}  // namespace
