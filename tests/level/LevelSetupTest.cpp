/*
 * Checks how a level picks its layout and how its two timers run. A LevelWorld is built from
 * options that seed the stored preferences and the globals, and the enabler's choice is then read
 * from which layout objects are active. The clock tests set a remaining time, start the countdown
 * by flag and step frames by hand, so that colour, text and game state can be compared at known
 * moments. Globals outlive a world, so the loops build a fresh one for each case.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "level/TimerForLevels.h"

namespace {

using S = eGAME_STATE;

// A sequence of 0 leaves the key unwritten, which stands for a first run. The 77 and -1 act as
// leftovers of an earlier level: the enabler has to replace them with 0 and 1, which would go
// unnoticed if they started clean.
LevelOptions storedSequence(int sequence, bool retry = false, int lastPlayed = 0) {
    LevelOptions o;
    o.prepare = [=](engine::Preferences& prefs) {
        if (sequence > 0) prefs.setInt("levelsequence", sequence);
        GlobalVariables::LoadSameLevel = retry;
        GlobalVariables::LastPlayedLevel = lastPlayed;
        GlobalVariables::bonusCash = 77;
        LevelEnabler::TrainDirection = -1;
    };
    return o;
}

std::vector<bool> activeLayouts(const LevelWorld& w) {
    std::vector<bool> out;
    for (auto* l : w.enabler->levels_all) out.push_back(l->activeSelf());
    return out;
}

TEST(LevelEnablerTest, FirstRunCreatesTheKeysAndPlaysTheFirstLayout) {
    LevelWorld w(storedSequence(0));
    EXPECT_EQ(w.prefs.getInt("levelsequence"), 1);
    EXPECT_TRUE(w.prefs.hasKey("leaderboardsScore"));
    EXPECT_EQ(w.prefs.getInt("LevelIncrementing"), 1);
    EXPECT_EQ(activeLayouts(w), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(GlobalVariables::bonusCash, 0);
    EXPECT_EQ(LevelEnabler::TrainDirection, 1);
    EXPECT_EQ(LevelEnabler::mee, w.enabler);
}

TEST(LevelEnablerTest, TheStoredSequenceOrARetryChoosesTheLayout) {
    struct Case {
        int sequence;
        bool retry;
        int lastPlayed;
        std::vector<bool> active;
    };
    const Case cases[] = {
        {3, false, 0, {false, false, true}},
        {3, true, 1, {false, true, false}},   // retry: the layout just played, not the advanced sequence
        {9, false, 0, {true, false, false}},  // no such layout: the first instead of none
    };
    for (const auto& c : cases) {
        LevelWorld w(storedSequence(c.sequence, c.retry, c.lastPlayed));
        EXPECT_EQ(activeLayouts(w), c.active) << c.sequence;
        EXPECT_FALSE(GlobalVariables::LoadSameLevel);
        // The played layout is kept as a zero-based index: sequence 3 gives 2, a retry keeps the 1
        // it was given, and sequence 9 gives 8 although the first layout was shown.
        EXPECT_EQ(GlobalVariables::LastPlayedLevel, c.retry ? c.lastPlayed : c.sequence - 1);
    }
}

TEST(Clock, MinutesAndSecondsInTwoDigits) {
    for (auto [t, text] : {std::pair{90, "01:30"}, {0, "00:00"}, {59, "00:59"}, {600, "10:00"}, {3599, "59:59"}}) {
        LevelWorld w;
        w.clock->UpdateTime(t);
        EXPECT_EQ(w.clockText->text(), text);
    }
}

TEST(Clock, BlinksOncePerSecondFromFiveSecondsStartingWithTheAlertColour) {
    LevelWorld w;
    w.play();
    w.clock->BaseColor = {1, 1, 1, 1};
    w.clock->AlertColor = {1, 0, 0, 1};
    w.clockText->setColor(w.clock->BaseColor);
    w.clock->UpdateTime(6);
    w.clock->isStartUpdate = true;
    // A quarter second is exact in binary floating point, so the fourth frame lands on 5.0 itself.
    // Steps of 0.02 would drift and could move the colour change by a frame.
    const float dt = 0.25f;
    // Remaining after each frame: 5.75, 5.5, 5.25, 5.0 (alert), ... 4.0 (base), ... 3.0 (alert)
    const bool alert[] = {false, false, false, true, true, true, true, false, false, false, false, true};
    for (int i = 0; i < 12; ++i) {
        w.tick(dt);
        EXPECT_EQ(w.clockText->color() == w.clock->AlertColor, alert[i]) << "frame " << i;
    }
    EXPECT_EQ(w.clockText->text(), "00:03");
    w.clock->UpdateTime(30);  // next station: blinking ends
    w.tick(dt);
    EXPECT_FALSE(w.clock->isColorChange);
    EXPECT_EQ(w.clockText->color(), w.clock->BaseColor);
    EXPECT_EQ(w.clockText->text(), "00:30");
}

TEST(Clock, StandsStillOutsidePlay) {
    for (S state : {S::Pause, S::Station, S::Instruction, S::InitialDelay}) {
        LevelWorld w;
        w.clock->UpdateTime(20);
        w.clock->isStartUpdate = true;
        GlobalVariables::mGameState = state;
        w.run(2.0f);
        EXPECT_FLOAT_EQ(w.clock->mf_LevelCompleteTimer, 20.0f) << static_cast<int>(state);
    }
}

TEST(Clock, RunningOutFailsTheLevelWithTheTimeOutTitle) {
    LevelWorld w;
    w.play();
    w.clock->UpdateTime(1);
    w.clock->isStartUpdate = true;
    // Makes 55 frames of 0.02 s, enough past the one second left that rounding cannot stop the
    // clock just short of zero.
    w.run(1.1f);
    EXPECT_EQ(w.title->text(), "Time Out !");
    EXPECT_TRUE(w.pageObj->activeSelf());
    EXPECT_EQ(GlobalVariables::mGameState, S::LevelFailed);
    EXPECT_EQ(w.clockText->text(), "00:00");
    EXPECT_EQ(w.prefs.getInt("RateAndShareCount"), 1);
    w.click("Retry");
    EXPECT_TRUE(GlobalVariables::LoadSameLevel);
}

TEST(ElapsedTime, CountsOnlyDuringPlay) {
    LevelWorld w;
    auto& obj = w.runtime.scene().createObject("Elapsed");
    auto& text = obj.addComponent<engine::Text>();
    auto& timer = obj.addComponent<TimerForLevels>();
    w.play();
    // 262 frames of 0.25 s sum to exactly 65.5; the text drops the half second and shows 1 minute
    // 5.
    w.run(65.5f, 0.25f);
    EXPECT_EQ(text.text(), "Time - 01 : 05");
    GlobalVariables::mGameState = S::Pause;
    w.run(10.0f, 0.25f);
    EXPECT_FLOAT_EQ(timer.mf_TimerVal, 65.5f);
}

}  // namespace
