/*
 * Plays a three-second StandInVideoPanel frame by frame and counts which of its two callbacks
 * fires. Each test shows the video, ticks the runtime for part or all of its length, and ends it
 * with a tap on the panel's own button or with the back key. The counters then tell whether the
 * show paid.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/desktop/StandInVideoPanel.h"

namespace {

// Counts instead of flags, so a callback that fired twice would show as 2. The callbacks hold this
// object's address, so it must stay in place until the show has ended.
struct Outcome {
    int completed = 0, closedEarly = 0;
    RewardedVideo::Callbacks callbacks() {
        return {[this] { ++completed; }, [this] { ++closedEarly; }};
    }
};

struct PanelRun {
    engine::Runtime runtime;
    engine::InputSystem input{runtime};
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    StandInVideoPanel video{runtime, 3.0f};
    Outcome outcome;

    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) runtime.tick(1.0f / 60.0f);
    }
    void pressClose() {
        const auto tap = ui.clickObject(StandInVideoPanel::kCloseButton);
        ASSERT_TRUE(tap.ok) << tap.message;
        run(0.1f);
    }
    std::string textOf(const std::string& name) {
        auto* o = runtime.find(name);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
};

TEST(StandInVideoPanel, ShowsALabelledPanelThatPaysOnlyWhenWatchedToTheEnd) {
    PanelRun r;
    ASSERT_TRUE(r.video.show("TrainUnlock", r.outcome.callbacks()));
    r.run(0.1f);
    EXPECT_EQ(r.textOf("Title"), "Rewarded video (stand-in)");
    // After 0.1 s there are 2.9 s left, which the countdown rounds up to 3.
    EXPECT_EQ(r.textOf("Countdown"), "Reward in 3");
    EXPECT_EQ(r.textOf("Label"), "Skip");
    // The refused show passes the same counters, so a count of exactly 1 at the end also proves
    // that its callbacks were dropped.
    EXPECT_FALSE(r.video.show("TrainUnlock", r.outcome.callbacks())) << "one video at a time";
    r.run(3.0f);
    EXPECT_EQ(r.textOf("Label"), "Close");
    EXPECT_EQ(r.outcome.completed, 0) << "the reward waits for the player to close the video";
    r.pressClose();
    EXPECT_EQ(r.outcome.completed, 1);
    EXPECT_EQ(r.outcome.closedEarly, 0);
    EXPECT_FALSE(r.video.isShowing());
    EXPECT_EQ(r.runtime.find(StandInVideoPanel::kPanelName), nullptr);
}

TEST(StandInVideoPanel, SkippingOrTheBackKeyClosesEarlyWithoutAReward) {
    for (bool backKey : {false, true}) {
        PanelRun r;
        ASSERT_TRUE(r.video.show("FreeCashTrainSelection", r.outcome.callbacks()));
        // One second of three, so both ways out come before the reward is due.
        r.run(1.0f);
        if (backKey) {
            // Keys arrive from the input's event source at the start of a frame.
            bool pressed = false;
            // The exchange presses the key in the first frame only. The lambda refers to a local,
            // so the frames that use it must run inside this block.
            r.input.setEventSource([&pressed](engine::Input& in) {
                if (!std::exchange(pressed, true)) in.pressKey(engine::Key::Back);
            });
            r.run(0.1f);
        } else {
            r.pressClose();
        }
        EXPECT_EQ(r.outcome.completed, 0) << backKey;
        EXPECT_EQ(r.outcome.closedEarly, 1) << backKey;
        EXPECT_TRUE(r.video.isAvailable()) << backKey;
    }
}

TEST(StandInVideoPanel, TheCountdownRunsWhileTheGameIsFrozen) {
    PanelRun r;
    // A time scale of 0 stops scaled game time. A countdown that followed it would still stand at
    // 3, and the press would count as closing early.
    r.runtime.clock().setTimeScale(0.0f);
    ASSERT_TRUE(r.video.show("XRward", r.outcome.callbacks()));
    r.run(3.1f);
    r.pressClose();
    EXPECT_EQ(r.outcome.completed, 1);
}

TEST(StandInVideoPanel, ItStaysUpAcrossASceneChange) {
    PanelRun r;
    // The other scene builds nothing, so the button pressed later can only belong to the panel
    // that was carried over.
    r.runtime.sceneRegistry().add("Other", [](engine::SceneBuild&) {});
    ASSERT_TRUE(r.video.show("TrainUnlock", r.outcome.callbacks()));
    r.run(0.1f);
    r.runtime.loadScene("Other");
    r.run(3.1f);
    r.pressClose();
    EXPECT_EQ(r.outcome.completed, 1);
}

}  // namespace
