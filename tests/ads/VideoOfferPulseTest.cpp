/*
 * Plays the train page and the level result page frame by frame and measures how the scale of the
 * video offer buttons moves. In each test, watch() advances the world through the tick it is
 * given, samples the offer after each frame and hands back a Swing, which expectPulse() judges.
 * The scales of other buttons are read after that, so a pulse that leaked onto them while the
 * frames ran can show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AdWorld.h"
#include "level/LevelCompletePage.h"
#include "scenes/LevelSceneRun.h"
#include "state/LevelData.h"

namespace {

// How far a button's scale swings while it is watched, and the touch targets it came
// near: the most any of them overlapped it on screen, in pixels.
struct Swing {
    // Both ends start outside the expected scales, so the first sample replaces them: a first
    // scale of 1.03 sets low and high to 1.03.
    float low = 10.0f, high = 0.0f;
    float worstOverlap = 0.0f;
};

// A missing object reads as 0, which fails the comparisons with 1 instead of crashing.
float scaleOf(const engine::Runtime& runtime, const std::string& name) {
    const engine::GameObject* o = runtime.find(name);
    return o ? o->transform().localScale().x : 0.0f;
}

// Watches `offer` for `seconds` of frames of `tick`, against the buttons `near`.
Swing watch(engine::Runtime& runtime, const engine::UiSystem& ui, const std::string& offer,
            const std::vector<std::string>& near, float seconds, float frame, const std::function<void()>& tick) {
    Swing s;
    for (float t = 0.0f; t < seconds; t += frame) {
        tick();
        const float scale = scaleOf(runtime, offer);
        s.low = std::min(s.low, scale);
        s.high = std::max(s.high, scale);
        // The offer must exist, since the result of find() is dereferenced here; neighbours may be
        // missing or inactive and are then skipped.
        const engine::UiRect rect = ui.screenRectOf(*runtime.find(offer));
        for (const std::string& other : near) {
            const engine::GameObject* o = runtime.find(other);
            if (!o || !o->activeInHierarchy() || other == offer) continue;
            const engine::UiRect cut = rect.intersect(ui.screenRectOf(*o));
            // The smaller side of the shared area counts: a cut 40 wide and 3 high is an overlap
            // of 3.
            s.worstOverlap = std::max(s.worstOverlap, std::min(cut.width, cut.height));
        }
    }
    return s;
}

void expectPulse(const Swing& s, const std::string& name) {
    EXPECT_NEAR(s.low, 1.0f, 0.01f) << name;
    EXPECT_NEAR(s.high, 1.1f, 0.01f) << name;
    // Tighter than the line above: a peak of 1.105 is near enough to 1.1 but fails here as an
    // overshoot.
    EXPECT_LE(s.high, 1.1f + 1e-4f) << name;
    EXPECT_EQ(s.worstOverlap, 0.0f) << name << " runs into a neighbour at full swell";
}

TEST(VideoOfferPulse, TheTrainPagesOffersPulseOnGameTimeAndStandStillWhilePaused) {
    AdWorld w;
    w.start("");
    w.openTrainPage();
    w.press("Next");
    w.run(1.0f);
    w.press("Next");  // train 3: bought or unlocked by videos
    w.run(1.0f);
    const std::vector<std::string> buttons = {"Back", "freeCash", "Prev", "Next", "Play", "Buy", "VideoButton"};
    for (const std::string offer : {"freeCash", "VideoButton"}) {
        ASSERT_TRUE(w.runtime.find(offer)->activeInHierarchy()) << offer;
        expectPulse(watch(w.runtime, w.ui, offer, buttons, 0.6f, AdWorld::kFrame, [&] { w.run(AdWorld::kFrame); }),
                    offer);
    }
    for (const std::string other : {"Back", "Play", "Buy", "Next"})
        EXPECT_EQ(scaleOf(w.runtime, other), 1.0f) << other << " does not pulse";

    w.run(0.05f);  // somewhere between rest and full swell
    const float held = scaleOf(w.runtime, "freeCash");
    // Frames go on running at time scale 0, so a pulse driven by real time or by a frame count
    // would move away from the held value.
    w.runtime.clock().setTimeScale(0.0f);
    w.run(0.5f);
    EXPECT_EQ(scaleOf(w.runtime, "freeCash"), held) << "the pulse runs on game time";
    w.runtime.clock().setTimeScale(1.0f);
    w.run(0.1f);
    EXPECT_NE(scaleOf(w.runtime, "freeCash"), held);
}

TEST(VideoOfferPulse, TheResultPagesOffersPulseClearOfItsOtherButtons) {
    LevelSceneRun run(2);
    ASSERT_TRUE(run.playing());
    GamePlayManager& level = run.level();
    // With a single stop to make, one OnStationStop() is enough to lead to the result page.
    level._scrLevelData->mi_NoOfStops = 1;
    level.OnStationStop();
    ASSERT_TRUE(run.runUntil([] { return LevelCompletePage::Instance && LevelCompletePage::Instance->opened(); }, 15.0f));
    run.run(5.0f);  // the figures have counted up
    const std::vector<std::string> buttons = {"XReward", "FreeCash", "Share", "MoreGames", "Retry", "Home", "NextLevel"};
    for (const std::string offer : {"XReward", "FreeCash"})
        expectPulse(watch(run.runtime, run.ui, offer, buttons, 0.6f, LevelSceneRun::kFrame, [&] { run.tick(); }), offer);
    for (const std::string other : {"Share", "Retry", "Home", "NextLevel"})
        EXPECT_EQ(scaleOf(run.runtime, other), 1.0f) << other << " does not pulse";
}

}  // namespace
