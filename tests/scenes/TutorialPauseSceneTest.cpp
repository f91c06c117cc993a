#include <gtest/gtest.h>

#include "LevelSceneRun.h"
#include "engine/ui/Slider.h"

namespace {

constexpr int kLevelWithEarlyLesson = 13;  // a switch lesson 24 m after the start

// The level with the power lever full on, from the first frame of play.
struct Approach : LevelSceneRun {
    Approach() : LevelSceneRun(kLevelWithEarlyLesson) {
        EXPECT_TRUE(playing());
        level()._gAccelSlider->setValue(level()._gAccelSlider->maxValue());
    }
    bool frozenBehindLesson() {
        return GlobalVariables::mGameState == eGAME_STATE::Instruction && runtime.clock().timeScale() == 0.0f;
    }
};

// Pausing at any frame of the approach to a lesson's volume, a player who presses what
// the screen offers (RESUME, then OK) always gets back to driving, and sees the lesson.
TEST(TutorialPauseScene, PausingAtEveryFrameOfTheApproachNeverLocksTheGame) {
    int frames = 0;
    {
        Approach run;
        while (!run.frozenBehindLesson() && frames < 30 * 30) {
            run.tick();
            ++frames;
        }
        ASSERT_TRUE(run.frozenBehindLesson()) << "the lesson stops the game";
    }
    // The pause panel takes 0.8 s to stop the game, the lesson 0.2 s: every frame from
    // a second and a half before the stop on.
    for (int pauseAt = std::max(0, frames - 45); pauseAt <= frames; ++pauseAt) {
        SCOPED_TRACE("pause at frame " + std::to_string(pauseAt) + " of " + std::to_string(frames));
        Approach run;
        for (int i = 0; i < pauseAt; ++i) run.tick();
        bool sawLesson = run.seen("InsOkButton");
        if (run.seen("PauseButton")) run.touch("PauseButton");
        int drivingFor = 0;
        for (int i = 0; i < 30 * 30 && !(sawLesson && drivingFor >= 45); ++i) {
            sawLesson = sawLesson || run.seen("InsOkButton");
            const bool driving = GlobalVariables::mGameState == eGAME_STATE::GamePlay &&
                                 run.runtime.clock().timeScale() == 1.0f && !run.level().IsInstructionAvlaiable;
            drivingFor = driving ? drivingFor + 1 : 0;
            if (run.seen("Resume"))
                run.touch("Resume");
            else if (run.seen("InsOkButton"))
                run.touch("InsOkButton");
            else
                run.tick();
        }
        EXPECT_GE(drivingFor, 45) << "state " << static_cast<int>(GlobalVariables::mGameState) << ", time scale "
                                  << run.runtime.clock().timeScale();
        EXPECT_TRUE(sawLesson);
        EXPECT_TRUE(run.seen("PauseButton")) << "the driving interface is back";
        EXPECT_FALSE(run.seen("Resume"));
    }
}

}  // namespace
