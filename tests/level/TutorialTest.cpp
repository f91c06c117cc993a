#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "level/InstructionHandler.h"
#include "level/TrainBreakScript.h"
#include "localisation/languageSetup.h"

namespace {

using I = e_INSTRUCTION_STATE;
using S = eGAME_STATE;

// The tutorial's panel, OK button, overlay and hand, named as the level scene names them.
struct TutorialPanel {
    explicit TutorialPanel(engine::Scene& scene) {
        auto& canvas = scene.createObject("TutorialCanvas");
        canvas.addComponent<engine::Canvas>();
        panel = &canvas.createChild("InsBG").addComponent<engine::Image>();
        text = &panel->gameObject().createChild("InstructionText").addComponent<engine::Text>();
        ok = &canvas.createChild("InsOkButton").addComponent<engine::Image>();
        halt = &canvas.createChild("Halt").addComponent<engine::Image>();
        auto& hand = canvas.createChild("InstructionHand");
        rect = &hand.addComponent<engine::RectTransform>();
        rect->place({0, 0}, {0.5f, 0.5f}, {0, 0}, {64, 64});
        handImage = &hand.addComponent<engine::Image>();
        handler = &hand.addComponent<InstructionHandler>();
        handler->BreakPos = {1045, 95, 0};
        handler->CameraPos = {1195, 620, 0};
        handler->SpeedLimitPos = {810, 150, 0};
        handler->ChangeDirectionPos = {350, 90, 0};
    }
    bool shown() const { return panel->gameObject().activeSelf(); }
    bool okShown() const { return ok->gameObject().activeSelf(); }
    engine::Image* panel = nullptr;
    engine::Text* text = nullptr;
    engine::Image* ok = nullptr;
    engine::Image* halt = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* handImage = nullptr;
    InstructionHandler* handler = nullptr;
};

struct TutorialLevel : LevelWorld {
    TutorialLevel() : ui(runtime.scene()) {
        auto& brakeObj = runtime.scene().createObject("BreakButton");
        brake = &brakeObj.addComponent<TrainBreakScript>();
        tick();
        play();
    }
    TutorialPanel ui;
    TrainBreakScript* brake = nullptr;
};

// A volume's instruction: shown at once, the game stops 0.2 s later, and OK or a tap
// on the overlay ("Halt") carries on.
TEST(TriggeredInstruction, ShowsThenStopsTheGameUntilOkOrHalt) {
    for (const char* resume : {"InsOkButton", "Halt"}) {
        TutorialLevel w;
        w.gm->SetInstructionVisibleOnTrigger(I::Horn);
        EXPECT_EQ(GlobalVariables::mInsState, I::Horn);
        EXPECT_TRUE(w.gm->IsInstructionAvlaiable);
        EXPECT_TRUE(w.ui.shown() && w.ui.okShown());
        w.run(0.1f);
        EXPECT_EQ(GlobalVariables::mGameState, S::GamePlay);
        EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 1.0f);
        w.run(0.12f);
        EXPECT_EQ(GlobalVariables::mGameState, S::Instruction);
        EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 0.0f);
        w.tick();
        EXPECT_TRUE(w.ui.halt->enabled()) << "the overlay takes taps while the game is stopped";

        w.click("PauseButton");
        w.click("BreakButton");
        EXPECT_EQ(GlobalVariables::mGameState, S::Instruction) << "only OK and the overlay carry on";
        w.click(resume);
        EXPECT_EQ(GlobalVariables::mGameState, S::GamePlay) << resume;
        EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 1.0f);
        EXPECT_EQ(GlobalVariables::mInsState, I::NoInstruction);
        EXPECT_FALSE(w.gm->IsInstructionAvlaiable);
        EXPECT_FALSE(w.ui.shown());
    }
}

// Per triggered instruction: the step shown, the text (English), whether OK shows.
TEST(TriggeredInstruction, EachInstructionItsStepTextAndButton) {
    struct Case {
        I asked;
        I step;
        I subStep;  // NoInstruction: left as it was
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {I::SpeedLimit, I::SpeedLimit, I::NoInstruction, "Keep an eye on the speed always!", true},
        {I::Horn, I::Horn, I::NoInstruction, "Use this to blow the Air Horn at the crossing and\nearn 250XP.", true},
        // Drawn while the game still runs: no OK, a tap on the screen carries on.
        {I::Break, I::Break, I::NoInstruction, "Touch and hold this button to stop the train.", false},
        {I::Signals, I::Signals, I::NoInstruction, "Watch out signals carefully and apply break to\navoid crashing with other trains", true},
        {I::ChangeDirection_Left, I::ChangeDirection, I::ChangeDirection_Left, "Swipe Left to direct train to left direction.", true},
        {I::ChangeDirection_Right, I::ChangeDirection, I::ChangeDirection_Right, "Swipe Right to direct train to Right direction", true},
    };
    for (const auto& c : cases) {
        TutorialLevel w;
        if (c.asked == I::SpeedLimit) GlobalVariables::mInsTrigger = e_INSTRUCTION_TRIGGER::SpeedTrigger;
        w.gm->SetInstructionVisibleOnTrigger(c.asked);
        const int label = static_cast<int>(c.asked);
        EXPECT_EQ(GlobalVariables::mInsState, c.step) << label;
        if (c.subStep != I::NoInstruction) {
            EXPECT_EQ(GlobalVariables::mInsSubState, c.subStep) << label;
        }
        EXPECT_EQ(w.ui.text->text(), c.text) << label;
        EXPECT_EQ(w.ui.okShown(), c.ok) << label;
        w.run(0.3f);
        EXPECT_EQ(GlobalVariables::mGameState, S::Instruction) << label;
    }
}

// The control chain of the first level, driven by the controls it points at.
TEST(ControlChain, WalksTheDriverThroughTheControlsAndThenStartsTheClock) {
    TutorialLevel w;
    w.clock->isStartUpdate = true;
    w.gm->StartControlTutorial();
    EXPECT_FALSE(w.clock->isStartUpdate) << "the clock waits for the tutorial";
    EXPECT_EQ(w.ui.text->text(), "Tap this icon to change the Camera View.\nTouch and drag to change the angle.");
    EXPECT_FALSE(w.ui.okShown());

    w.click("PauseButton");
    w.click("Light");
    EXPECT_EQ(GlobalVariables::mGameState, S::GamePlay) << "locked while a step is up";
    EXPECT_FALSE(w.gm->isLightsOn);

    w.click("CameraButton");
    EXPECT_EQ(GlobalVariables::mInsState, I::CameraButton);
    EXPECT_EQ(GlobalVariables::mInsSubState, I::CameraDriverMode);
    EXPECT_EQ(w.ui.text->text(), "Tap again to change the camera view.");
    w.click("CameraButton");
    EXPECT_EQ(GlobalVariables::mInsState, I::TimeForLevels);
    EXPECT_EQ(w.gm->iCameraCurrentView, 0) << "view 3 set, then the camera button moves on to the free view";
    EXPECT_TRUE(w.ui.okShown());

    w.click("Horn");  // not this step's control
    EXPECT_EQ(GlobalVariables::mInsState, I::TimeForLevels);
    for (I next : {I::SpeedLimit, I::Speed, I::XpPoints, I::Accelration}) {
        w.click("InsOkButton");
        EXPECT_EQ(GlobalVariables::mInsState, next);
    }
    EXPECT_EQ(w.ui.text->text(), "Drag this slider up to accelerate the train.");
    EXPECT_FALSE(w.ui.okShown());
    w.accel->setValue(0.4f);
    w.tick();
    EXPECT_EQ(GlobalVariables::mInsState, I::Accelration) << "not past half power yet";
    w.accel->setValue(0.8f);
    w.tick();
    EXPECT_EQ(GlobalVariables::mInsState, I::Break);
    EXPECT_FALSE(w.ui.okShown()) << "braking completes this step";

    w.brake->Press();
    EXPECT_EQ(GlobalVariables::mInsState, I::Reverse);
    EXPECT_FLOAT_EQ(w.gm->f_DiffInSpeed, 0.0f);
    EXPECT_TRUE(w.ui.okShown());
    w.brake->Release();
    EXPECT_FALSE(w.clock->isStartUpdate);
    w.click("InsOkButton");
    EXPECT_EQ(GlobalVariables::mInsState, I::NoInstruction);
    EXPECT_FALSE(w.gm->IsInstructionAvlaiable);
    EXPECT_TRUE(w.clock->isStartUpdate);
    EXPECT_FALSE(w.ui.shown());
}

// A lesson from the line that comes up while the chain still waits for the brake takes
// its place; once it is dismissed the clock the chain held back runs.
TEST(ControlChain, ALessonTakingItsPlaceStillLetsTheClockStart) {
    TutorialLevel w;
    w.gm->StartControlTutorial();
    w.gm->ChangeInstructionState(I::Break);
    w.gm->SetInstructionVisibleOnTrigger(I::Break);
    w.run(0.3f);
    ASSERT_EQ(GlobalVariables::mGameState, S::Instruction);
    EXPECT_FALSE(w.clock->isStartUpdate);
    w.click("Halt");
    EXPECT_EQ(GlobalVariables::mInsState, I::NoInstruction);
    EXPECT_TRUE(w.clock->isStartUpdate);

    // A lesson on a level without the chain leaves the clock as it was.
    TutorialLevel later;
    later.clock->isStartUpdate = false;
    later.gm->SetInstructionVisibleOnTrigger(I::Horn);
    later.run(0.3f);
    later.click("InsOkButton");
    EXPECT_FALSE(later.clock->isStartUpdate);
}

// OK on a step the chain does not list only clicks; the OK handler of the controller
// lets time run again when it clears the tutorial.
TEST(ControlChain, OkOnAnUnlistedStepAndTheOkHandler) {
    TutorialLevel w;
    w.gm->ChangeInstructionState(I::Horn);
    w.click("InsOkButton");
    EXPECT_EQ(GlobalVariables::mInsState, I::Horn);
    EXPECT_EQ(GlobalVariables::mGameState, S::GamePlay);

    w.runtime.clock().setTimeScale(0.0f);
    w.gm->OnInstructionOkButtonClick(I::Speed);
    EXPECT_EQ(GlobalVariables::mInsState, I::Speed);
    EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 0.0f);
    w.gm->OnInstructionOkButtonClick(I::NoInstruction);
    EXPECT_EQ(GlobalVariables::mInsState, I::NoInstruction);
    EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 1.0f);
}

// The control chain and the volumes run without any tutorial panel in the scene.
TEST(ControlChain, RunsWithoutAPanel) {
    LevelWorld w;
    w.play();
    w.gm->StartControlTutorial();
    w.click("CameraButton");
    w.click("CameraButton");
    EXPECT_EQ(GlobalVariables::mInsState, I::TimeForLevels);
    w.gm->SetInstructionVisibleOnTrigger(I::Signals);
    w.run(0.3f);
    EXPECT_EQ(GlobalVariables::mGameState, S::Instruction);
    w.click("Halt");
    EXPECT_EQ(GlobalVariables::mGameState, S::GamePlay);
}

TEST(InstructionPanel, ShowsTheChosenLanguageAndPutsTheHandOnTheControl) {
    TutorialLevel w;
    // Without the language owner, the index chosen before the first lookup is the one shown.
    languageSetup::Reset();
    languageSetup::CurrentlangIndex = 11;
    w.gm->SetInstructionVisibleOnTrigger(I::Break);
    // Arabic stays in logical order, marked to read from the right.
    EXPECT_EQ(w.ui.text->text(), "\u200F\u0627\u0644\u0645\u0633 \u0647\u0630\u0627 \u0627\u0644\u0632\u0631 \u0645\u0639 \u0627\u0644\u0627\u0633\u062a\u0645\u0631\u0627\u0631 \u0644\u0625\u064a\u0642\u0627\u0641 \u0627\u0644\u0642\u0637\u0627\u0631.");
    // Held from the bottom-right corner, where the brake is on every screen.
    EXPECT_EQ(w.ui.rect->anchorMin(), glm::vec2(1, 0));
    EXPECT_EQ(w.ui.rect->anchoredPosition(), glm::vec2(1045 - 1280, 95));
    EXPECT_EQ(w.ui.handImage->sprite(), w.ui.handler->_handTexture[1]);
    languageSetup::Reset();  // English again
    w.gm->ChangeInstructionState(I::CameraButton);
    EXPECT_EQ(w.ui.text->text(), "Tap this icon to change the Camera View.\nTouch and drag to change the angle.");
    EXPECT_EQ(w.ui.handImage->sprite(), w.ui.handler->_handTexture[0]);

    // The pressing hand pulses even while the game is stopped.
    w.gm->ChangeInstructionState(I::Reverse);
    w.runtime.clock().setTimeScale(0.0f);
    w.run(0.4f);
    EXPECT_LT(w.ui.rect->gameObject().transform().localScale().x, 0.99f);
    w.gm->ChangeInstructionState(I::NoInstruction);
    EXPECT_FLOAT_EQ(w.ui.rect->gameObject().transform().localScale().x, 1.0f);
    EXPECT_FALSE(w.ui.handImage->enabled());
}

}  // namespace
