#include <gtest/gtest.h>

#include <set>

#include "autoplay/Autopilot.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ClickEventManager.h"
#include "frontend/GUIClickEvent.h"
#include "level/GamePlayManager.h"
#include "level/TrainBreakScript.h"
#include "scenes/DrivingInterface.h"
#include "scenes/TutorialInterface.h"
#include "state/GlobalVariables.h"

namespace {

using I = e_INSTRUCTION_STATE;

// The driving interface and the tutorial's layer as the level scene builds them, the
// click pipeline, and the autopilot on a standing train.
struct TutorialRun {
    TutorialRun() {
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
        runtime.setPreferences(&prefs);
        prefs.setInt("FirstTimeHelp", 1);
        auto& scene = runtime.scene();
        manager = &scene.createObject("GameManager").addComponent<GamePlayManager>();
        engine::GameObject& driving = DrivingInterface::build(scene);
        driving.findChild("BreakButton")->addComponent<TrainBreakScript>();
        TutorialInterface::build(scene);
        driving.addComponent<GUIClickEvent>();
        pilot = &scene.createObject("Autopilot").addComponent<Autopilot>();
        pilot->trainSource = [] { return Autopilot::TrainReading{}; };
        runtime.tick(frame);
        manager->StartGamePlayAfterInitialCameraPos();
    }
    ~TutorialRun() {
        ClickEventManager::ClearPages();
        GlobalVariables::ResetToInitialValues();
    }
    // Runs until the tutorial is off the screen (or `seconds` of real time pass),
    // noting every step that came up.
    bool runThrough(float seconds) {
        for (float t = 0.0f; t < seconds; t += frame) {
            runtime.tick(frame);
            seen.insert(GlobalVariables::mInsState);
            if (!manager->IsInstructionAvlaiable && GlobalVariables::mGameState == eGAME_STATE::GamePlay) return true;
        }
        return false;
    }

    const float frame = 1.0f / 60.0f;
    engine::Runtime runtime{1};
    engine::MemoryPreferences prefs;
    engine::UiSystem ui{runtime};
    GamePlayManager* manager = nullptr;
    Autopilot* pilot = nullptr;
    std::set<I> seen;
};

TEST(TutorialDriver, GoesThroughTheControlChainByTheControlsItShows) {
    TutorialRun r;
    r.manager->StartControlTutorial();
    ASSERT_TRUE(r.runThrough(20.0f)) << "stuck at step " << static_cast<int>(GlobalVariables::mInsState);
    EXPECT_EQ(r.seen, (std::set<I>{I::CameraButton, I::TimeForLevels, I::SpeedLimit, I::Speed, I::XpPoints,
                                   I::Accelration, I::Break, I::Reverse, I::NoInstruction}));
    EXPECT_EQ(GlobalVariables::mInsState, I::NoInstruction);
}

TEST(TutorialDriver, CarriesOnAfterTheGameStopsBehindAnInstruction) {
    // Horn has an OK button; the brake lesson of a volume has none, so the screen is tapped.
    for (I instruction : {I::Horn, I::Break, I::ChangeDirection_Left}) {
        TutorialRun r;
        r.manager->SetInstructionVisibleOnTrigger(instruction);
        ASSERT_TRUE(r.runThrough(5.0f)) << static_cast<int>(instruction);
        EXPECT_TRUE(r.seen.count(instruction == I::ChangeDirection_Left ? I::ChangeDirection : instruction));
        EXPECT_FLOAT_EQ(r.runtime.clock().timeScale(), 1.0f);
        EXPECT_EQ(GlobalVariables::mInsState, I::NoInstruction);
    }
}

}  // namespace
