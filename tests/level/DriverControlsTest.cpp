/*
 * Works the driver's controls (brake, reverse, accelerator, horn and switch slider) and reads the
 * effect on the game manager. A test builds a LevelWorld, adds the control's component where the
 * world lacks it, runs a frame, and then sets the game state or tutorial step before it presses.
 * The state and the step live in statics, so they are set after the world is built.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "level/HornCheckScript.h"
#include "level/TrainBreakScript.h"
#include "level/TrainDirectionChangeController.h"
#include "simulation/TrackChangeHandler.h"

namespace {

using S = eGAME_STATE;
using I = e_INSTRUCTION_STATE;

TEST(Brake, OnlyActsInPlayAndTheTutorialGatesIt) {
    struct Case {
        S state;
        I step;  // NoInstruction: no tutorial on screen
        int level;
        bool braked;
        float demand;
        I stepAfter;
    };
    // Three outcomes are told apart by the demand: -1 for a full brake, 0 for the tutorial's Break
    // step, which also moves on to Reverse, and an untouched 0.7 for a press that is ignored.
    const Case cases[] = {
        {S::GamePlay, I::NoInstruction, 5, true, -1.0f, I::NoInstruction},
        {S::GamePlay, I::Break, 5, true, 0.0f, I::Reverse},
        {S::GamePlay, I::Speed, 5, false, 0.7f, I::Speed},
        // On level 3 the brake clears the tutorial flag first, so it always brakes.
        {S::GamePlay, I::Speed, 3, true, -1.0f, I::Speed},
        {S::Pause, I::NoInstruction, 5, false, 0.7f, I::NoInstruction},
        {S::Station, I::NoInstruction, 5, false, 0.7f, I::NoInstruction},
        {S::InitialDelay, I::NoInstruction, 5, false, 0.7f, I::NoInstruction},
    };
    for (const auto& c : cases) {
        LevelWorld w;
        auto& brake = w.runtime.scene().createObject("Brake").addComponent<TrainBreakScript>();
        // The frame comes before the values are set, and no other follows in this pass. The
        // accelerator is read into f_DiffInSpeed on a frame, so a later tick could hide what Press
        // wrote.
        w.tick();
        w.gm->ChangeInstructionState(c.step);
        w.accel->setValue(0.7f);
        w.gm->f_DiffInSpeed = 0.7f;
        GlobalVariables::iCurrentLevel = c.level;
        GlobalVariables::mGameState = c.state;
        brake.Press();
        EXPECT_EQ(w.gm->mb_IsBreak, c.braked) << static_cast<int>(c.state) << " " << static_cast<int>(c.step);
        EXPECT_FLOAT_EQ(w.gm->f_DiffInSpeed, c.demand) << static_cast<int>(c.step);
        EXPECT_EQ(GlobalVariables::mInsState, c.stepAfter);
        // A brake that acts also pulls the accelerator back to 0 from 0.7, in the tutorial step as
        // well.
        if (c.braked) {
            EXPECT_FLOAT_EQ(w.accel->value(), 0.0f);
        }
        brake.Release();
        EXPECT_FALSE(w.gm->mb_IsBreak);
    }
}

TEST(Brake, ReleaseClearsTheBrakeInAnyState) {
    LevelWorld w;
    auto& brake = w.runtime.scene().createObject("Brake").addComponent<TrainBreakScript>();
    w.tick();
    // Set by hand, since a Press in the Pause state would not set it.
    w.gm->mb_IsBreak = true;
    GlobalVariables::mGameState = S::Pause;
    brake.Release();
    EXPECT_FALSE(w.gm->mb_IsBreak);
}

TEST(Reverse, NothingBeforeTheClockStartsThenHalfASecondOfBrakeAndDriveOff) {
    LevelWorld w;
    auto& obj = w.runtime.scene().createObject("Reverse");
    // The object is switched off while the reverse flag and the indicator are filled in, so the
    // component has both by the time it becomes active.
    obj.setActive(false);
    auto& reverse = obj.addComponent<TrainBreakScript>();
    reverse.isReverse = true;
    auto& indicator = w.runtime.scene().createObject("ReverseIndication");
    reverse.reverseIndication = &indicator;
    obj.setActive(true);
    w.play();
    w.tick();
    // The level clock has not started, so this press must neither brake nor take the indicator
    // away.
    reverse.Press();
    EXPECT_FALSE(w.gm->mb_IsBreak);
    EXPECT_TRUE(indicator.activeSelf());

    w.clock->isStartUpdate = true;
    reverse.Press();
    EXPECT_TRUE(w.gm->mb_IsBreak);
    EXPECT_TRUE(TrainBreakScript::waitForbreak);
    // The accelerator is held at 0.1 while the brake is on and goes to 3 once the wait is over.
    EXPECT_FLOAT_EQ(w.accel->value(), 0.1f);
    EXPECT_FALSE(indicator.activeSelf());
    reverse.Release();  // held by the half second
    EXPECT_TRUE(w.gm->mb_IsBreak);
    // Just over the half second. Release could not lift the brake before; now the wait ends and
    // lifts it without another press.
    w.run(0.52f);
    EXPECT_FALSE(w.gm->mb_IsBreak);
    EXPECT_FALSE(TrainBreakScript::waitForbreak);
    EXPECT_FLOAT_EQ(w.accel->value(), 3.0f);
    EXPECT_EQ(LevelEnabler::TrainDirection, 1);
}

TEST(Accelerator, ReadEveryFrameUnlessAnotherTutorialStepIsShown) {
    LevelWorld w;
    w.accel->setValue(0.4f);
    w.tick();
    EXPECT_FLOAT_EQ(w.gm->f_DiffInSpeed, 0.4f);
    // While the Horn step is shown the slider's 0.2 is not read and the demand stays at 0.4.
    w.gm->ChangeInstructionState(I::Horn);
    w.accel->setValue(0.2f);
    w.tick();
    EXPECT_FLOAT_EQ(w.gm->f_DiffInSpeed, 0.4f);
    // The accelerator's own step lets the value through, and using it moves the tutorial on to
    // Break.
    w.gm->ChangeInstructionState(I::Accelration);
    w.accel->setValue(0.6f);
    w.tick();
    EXPECT_FLOAT_EQ(w.gm->f_DiffInSpeed, 0.6f);
    EXPECT_EQ(GlobalVariables::mInsState, I::Break);
}

TEST(Horn, HeldThroughAZonePaysOnceAndAMissedZoneCosts) {
    LevelWorld w;
    auto& horn = w.runtime.scene().createObject("Horn").addComponent<HornCheckScript>();
    // true opens a horn zone and false closes it. The horn sounds for a whole second inside, yet
    // the total is 250 and does not grow with the frames held.
    w.gm->OnResetHornBool(true);
    horn.Press();
    w.run(1.0f);
    horn.Release();
    w.gm->OnResetHornBool(false);
    EXPECT_EQ(w.gm->mi_XPPoint, 250);

    w.gm->mi_XPPoint = 50;
    w.gm->OnResetHornBool(true);
    w.gm->OnResetHornBool(false);
    EXPECT_EQ(w.gm->mi_XPPoint, 0);  // floored, not -50
    w.gm->OnResetHornBool(false);
    // A broken signal costs 100: 120 becomes 20, and the next one stops at 0 instead of going to
    // -80.
    w.gm->mi_XPPoint = 120;
    w.gm->OnSignalBroke();
    EXPECT_EQ(w.gm->mi_XPPoint, 20);
    w.gm->OnSignalBroke();
    EXPECT_EQ(w.gm->mi_XPPoint, 0);
}

// Sets up a slider with its controller and a row of switches, where indicators[i] belongs to the
// i-th handler in the manager's list. The pointers lead into the world's scene, so the rig must
// not outlive the LevelWorld it was given.
struct SwitchRig {
    explicit SwitchRig(LevelWorld& w, int switches) {
        auto& sliderObj = w.runtime.scene().createObject("DirectionSlider");
        slider = &sliderObj.addComponent<engine::Slider>();
        slider->setRange(-1.0f, 1.0f);
        controller = &sliderObj.addComponent<TrainDirectionChangeController>();
        for (int i = 0; i < switches; ++i) {
            auto& s = w.runtime.scene().createObject("Switch" + std::to_string(i));
            indicators.push_back(&s.createChild("Indicator"));
            w.gm->_scrTrackChangeHandlerInOrder.push_back(&s.addComponent<TrackChangeHandler>());
        }
        // Gives the new components a frame before a test arms or moves anything.
        w.tick();
    }
    engine::Slider* slider = nullptr;
    TrainDirectionChangeController* controller = nullptr;
    std::vector<engine::GameObject*> indicators;
};

TEST(Switch, SliderThresholdsAtPlusMinusOneTenth) {
    struct Case {
        float value;
        eDIRECTION_TO_CHANGE armed;
        bool thrown;
    };
    using D = eDIRECTION_TO_CHANGE;
    // The limits are strict: 0.1 throws nothing and 0.11 does. The side must also match the armed
    // one, so 0.5 does nothing with Left or None armed.
    const Case cases[] = {{0.1f, D::Right, false}, {-0.1f, D::Left, false}, {0.11f, D::Right, true},
                          {-0.11f, D::Left, true}, {0.5f, D::Left, false},  {0.5f, D::None, false},
                          {0.05f, D::Right, false}};
    for (const auto& c : cases) {
        LevelWorld w;
        SwitchRig rig(w, 1);
        w.gm->ResetDirectionChangeValue(c.armed);
        // No frame runs between this call and the checks, so the change has to reach the
        // controller from within setValue.
        rig.slider->setValue(c.value);
        EXPECT_EQ(w.gm->mi_DirectionChangeArrayVal, c.thrown ? 1 : 0) << c.value;
        EXPECT_EQ(rig.indicators[0]->activeSelf(), !c.thrown) << c.value;
        EXPECT_EQ(w.gm->mDirectionToChange, c.thrown ? D::None : c.armed);
        // Letting go centres the slider whether or not a switch was thrown.
        rig.controller->Release();
        EXPECT_FLOAT_EQ(rig.slider->value(), 0.0f);
    }
}

TEST(Switch, AWrongSwipeKeepsItArmedAndExtraArmsDoNothing) {
    LevelWorld w;
    SwitchRig rig(w, 1);
    w.gm->ResetDirectionChangeValue(eDIRECTION_TO_CHANGE::Right);
    rig.slider->setValue(-0.5f);
    EXPECT_EQ(w.gm->mDirectionToChange, eDIRECTION_TO_CHANGE::Right);
    rig.slider->setValue(0.5f);
    EXPECT_EQ(w.gm->mi_DirectionChangeArrayVal, 1);
    // Two swipes were made but one is counted: the swipe to the wrong side left no trace.
    EXPECT_EQ(GamePlayManager::indCount, 1);
    // A second arming with no switch left counts the swipe but throws nothing.
    w.gm->ResetDirectionChangeValue(eDIRECTION_TO_CHANGE::Left);
    rig.controller->Release();
    rig.slider->setValue(-0.5f);
    EXPECT_EQ(w.gm->mi_DirectionChangeArrayVal, 1);
    EXPECT_EQ(GamePlayManager::indCount, 2);
    EXPECT_EQ(w.gm->mDirectionToChange, eDIRECTION_TO_CHANGE::Left);
}

}  // namespace
