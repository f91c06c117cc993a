/*
 * Drives a whole level through its manager: start, pause, quit panel, tutorial, cameras, station
 * stops and the end of the level. A test builds a LevelWorld, mostly calls play(), then clicks
 * buttons by name or calls the manager directly, and lets time pass with run(). Results are read
 * from the static game state, the canvases, the clock's time scale and the stored preferences.
 * Several actions finish only after a delay, so the tests check shortly before and after that
 * moment.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "audio/SoundController.h"
#include "localisation/languageSetup.h"

namespace {

using S = eGAME_STATE;

TEST(LevelStart, ReadsLevelDataBuildsTheChosenTrainAndRegistersForClicks) {
    // Chosen before the world is built, because the train is made during construction.
    GlobalVariables::i_CurrentTrainSelected = 0;
    LevelOptions o;
    o.withTrain = true;
    o.level = 12;
    LevelWorld w(o);
    EXPECT_EQ(GlobalVariables::iCurrentLevel, 12);
    // 17 belongs to level 12, which shows that the option reached the level data and not just the
    // level number.
    EXPECT_EQ(w.gm->requiredXP2, 17);
    EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::GamePlay);
    ASSERT_NE(w.gm->Train(), nullptr);
    EXPECT_EQ(LevelHooks::Instance, w.gm);
    // Button clicks are sent to the page registered for the current scene, so the manager has to
    // be that page for the GamePlay scene.
    EXPECT_EQ(ClickEventManager::PageFor(eCURRENT_SCENE::GamePlay), w.gm);
    EXPECT_FALSE(w.pauseCanvas->enabled());
    EXPECT_EQ(w.services.interstitials, 1);
    EXPECT_EQ(w.speedText->text(), "0");
}

TEST(LevelStart, WithoutATrainTheReadoutShowsZeroAndFirstRunHelpIsStoredOnce) {
    // The statics outlive a single test, so they are put back before the world is built and the
    // level starts as a first run.
    GlobalVariables::ResetToInitialValues();
    LevelWorld w;
    EXPECT_EQ(w.gm->Train(), nullptr);
    EXPECT_EQ(w.speedText->text(), "0");
    EXPECT_EQ(w.prefs.getInt("FirstTimeHelp"), 1);
}

TEST(SpeedReadout, WholeNumbersAndReverse) {
    EXPECT_EQ(GamePlayManager::SpeedReadout(0, 1), "0");
    EXPECT_EQ(GamePlayManager::SpeedReadout(49, 1), "49");
    // A direction of -1 puts an R straight before the number, with no space.
    EXPECT_EQ(GamePlayManager::SpeedReadout(12, -1), "R12");
}

TEST(EngineSound, BandsAt49And50AndFastStartsOnce) {
    LevelOptions o;
    o.withTrain = true;
    LevelWorld w(o);
    auto* train = w.gm->Train();
    ASSERT_NE(train, nullptr);
    struct Case {
        float speed;
        bool slow, fast, crowd;
    };
    // Frame by frame through the bands; speeds between bands keep the last choice.
    const Case cases[] = {{49, true, false, true}, {49.5f, true, false, true}, {50, false, true, true},
                          {80, false, true, true}, {0.5f, false, true, true},  {0, false, false, false},
                          {1, true, false, true}};
    for (const auto& c : cases) {
        train->m_fTrainSpeed = c.speed;
        // The manager is updated alone, without a whole frame, so that nothing else gets to change
        // the speed just set by hand.
        w.gm->update();
        EXPECT_EQ(GamePlayManager::goingSlow, c.slow) << c.speed;
        EXPECT_EQ(GamePlayManager::goingSpeed, c.fast) << c.speed;
        EXPECT_EQ(GamePlayManager::crowdSnd, c.crowd) << c.speed;
    }
    train->m_fTrainSpeed = 33;
    w.gm->update();
    EXPECT_EQ(w.speedText->text(), "33");
}

TEST(Pause, ButtonsDuringTheOpeningDoNothingThenTheGameFreezes) {
    LevelWorld w;
    w.play();
    // The canvases swap at once, but the state is Station while the pause page opens, and Pause
    // comes later.
    w.click("PauseButton");
    EXPECT_EQ(GlobalVariables::mGameState, S::Station);
    EXPECT_TRUE(w.pauseCanvas->enabled());
    EXPECT_FALSE(w.uiCanvas->enabled());
    // While the page opens, a click on any of these must not start a second pause or leave the
    // level.
    for (const char* name : {"PauseButton", "Resume", "Home", "OvlenBackButton"}) {
        w.click(name);
        EXPECT_EQ(GlobalVariables::mGameState, S::Station) << name;
    }
    // The freeze falls between 0.7 and 0.9 seconds after the click: time still runs here and
    // stands still after the next run.
    w.run(0.7f);
    EXPECT_EQ(GlobalVariables::mGameState, S::Station);
    EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 1.0f);
    w.run(0.2f);
    EXPECT_EQ(GlobalVariables::mGameState, S::Pause);
    EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 0.0f);
    // Resume has no such delay: state, time and canvases are back before another frame runs.
    w.click("Resume");
    EXPECT_EQ(GlobalVariables::mGameState, S::GamePlay);
    EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 1.0f);
    EXPECT_TRUE(w.uiCanvas->enabled());
    EXPECT_FALSE(w.pauseCanvas->enabled());
}

TEST(QuitPanel, BackTwiceDuringPlayResumesUnlessTheMenuIsOnLevelSelection) {
    struct Case {
        eMENU_STATE menu;
        S after;
    };
    for (const Case c : {Case{eMENU_STATE::Menu, S::GamePlay}, Case{eMENU_STATE::LevelSelection, S::ExitPopUp}}) {
        LevelWorld w;
        // The menu state is a static left over from the menu, and here it alone decides what the
        // second Back does.
        GlobalVariables::mMenuState = c.menu;
        w.play();
        w.click("OvlenBackButton");
        EXPECT_EQ(GlobalVariables::mGameState, S::ExitPopUp);
        EXPECT_TRUE(GamePlayManager::InPlayArea);
        EXPECT_TRUE(w.exitCanvas->enabled());
        w.click("Exit");  // ignored over a running level
        EXPECT_FALSE(w.runtime.quitRequested());
        // Runs past the half second after which the panel stops time, so that the resume below has
        // a frozen clock to restart.
        w.run(0.6f);
        EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 0.0f);
        w.click("OvlenBackButton");
        // From the Menu state the second Back resumes play. From LevelSelection the panel stays
        // open, and neither case quits the game.
        EXPECT_EQ(GlobalVariables::mGameState, c.after);
        EXPECT_FALSE(w.runtime.quitRequested());
        if (c.after == S::GamePlay) {
            EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 1.0f);
        }
    }
}

TEST(QuitPanel, ClosedWithinItsFirstHalfSecondDoesNotFreezeTheGameLater) {
    LevelWorld w;
    w.play();
    w.click("OvlenBackButton");
    w.run(0.2f);
    w.click("PlayOn");
    // The panel would have stopped time 0.5 seconds after it opened. It was closed at 0.2, and
    // this run goes well past that point to show that the pending freeze was dropped.
    w.run(1.0f);
    EXPECT_EQ(GlobalVariables::mGameState, S::GamePlay);
    EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 1.0f);
}

TEST(QuitPanel, OnTheResultPagePlayOnReturnsAndExitQuits) {
    LevelWorld w;
    w.play();
    w.gm->OnLevelCompleted();
    ASSERT_EQ(GlobalVariables::mGameState, S::LevelComplete);
    // Read once the result page is open, so the check below can tell showing the page again from
    // opening it again, which would add to the count.
    const int countAfterOpen = w.prefs.getInt("RateAndShareCount");
    w.click("OvlenBackButton");
    EXPECT_EQ(GlobalVariables::mGameState, S::ExitPopUp);
    // The quit panel takes the place of the result page, and PlayOn brings it back.
    EXPECT_FALSE(w.pageObj->activeSelf());
    w.click("PlayOn");
    EXPECT_EQ(GlobalVariables::mGameState, S::LevelComplete);
    EXPECT_TRUE(w.pageObj->activeSelf());
    EXPECT_EQ(w.prefs.getInt("RateAndShareCount"), countAfterOpen);  // shown again, not opened again
    w.click("OvlenBackButton");
    // With the level over Exit does quit, whereas over a running level the same click is ignored.
    w.click("Exit");
    EXPECT_TRUE(w.runtime.quitRequested());
}

TEST(LeavingTheLevel, NextLevelWrapsAfterTheLastAndGoesThroughLoading) {
    // There are 50 levels in the cycle: 49 leads to 50, and 50 leads back to 1.
    for (auto [from, to] : {std::pair{1, 2}, {49, 50}, {50, 1}}) {
        LevelWorld w;
        w.gm->OnLevelCompleted();
        // Set after the level has ended, so the click is the only thing left that can change the
        // number.
        GlobalVariables::iCurrentLevel = from;
        w.click("NextLevel");
        EXPECT_EQ(GlobalVariables::iCurrentLevel, to) << from;
        EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "TrainSelection");
    }
}

TEST(LeavingTheLevel, HomeFromPauseRestoresTimeAndRetryReplaysTheSameLayout) {
    LevelWorld w;
    w.play();
    w.click("PauseButton");
    // Long enough for the pause to stop time; otherwise the time scale would be 1 already and the
    // check after Home would prove nothing.
    w.run(1.0f);
    w.click("Home");
    EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "MenuScene");
    EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 1.0f);
    w.click("Retry");
    EXPECT_TRUE(GlobalVariables::LoadSameLevel);
}

TEST(Buttons, LightAndPauseNeedNoTutorialStep) {
    LevelWorld w;
    w.play();
    // Any step on screen holds these two buttons back, even one that has nothing to do with them;
    // they work again once the step is cleared.
    w.gm->ChangeInstructionState(e_INSTRUCTION_STATE::Speed);
    w.click("Light");
    EXPECT_FALSE(w.gm->isLightsOn);
    w.click("PauseButton");
    EXPECT_EQ(GlobalVariables::mGameState, S::GamePlay);
    w.gm->ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
    w.click("Light");
    EXPECT_TRUE(w.gm->isLightsOn);
}

TEST(Buttons, TutorialOkAdvancesTheStepsAndReverseStartsTheClock) {
    LevelWorld w;
    w.play();
    using I = e_INSTRUCTION_STATE;
    // The steps are not walked in the order of play: a row sets its own starting step. Horn stays
    // put on OK, and Reverse ends the tutorial.
    const std::pair<I, I> steps[] = {{I::Speed, I::XpPoints},
                                     {I::XpPoints, I::Accelration},
                                     {I::TimeForLevels, I::SpeedLimit},
                                     {I::SpeedLimit, I::Speed},
                                     {I::Horn, I::Horn},
                                     {I::Reverse, I::NoInstruction}};
    for (auto [from, to] : steps) {
        w.gm->ChangeInstructionState(from);
        w.click("InsOkButton");
        EXPECT_EQ(GlobalVariables::mInsState, to) << static_cast<int>(from);
    }
    // Both values are what the last row, Reverse, leaves behind: the level clock runs and no step
    // is on screen.
    EXPECT_TRUE(w.clock->isStartUpdate);
    EXPECT_FALSE(w.gm->IsInstructionAvlaiable);
}

TEST(Buttons, NothingActsInTheWaitingStates) {
    LevelWorld w;
    for (S state : {S::InitialDelay, S::Station, S::Crash, S::None}) {
        // The state is written directly, so no opening delay is pending that could change it
        // between the clicks.
        GlobalVariables::mGameState = state;
        for (const char* name : {"PauseButton", "OvlenBackButton", "Retry", "Home", "NextLevel", "Light"})
            w.click(name);
        EXPECT_EQ(GlobalVariables::mGameState, state);
        EXPECT_FALSE(w.gm->isLightsOn);
        EXPECT_FALSE(GlobalVariables::LoadSameLevel);
    }
}

TEST(Camera, ButtonCyclesTheFourViewsAndStaticZonesHoldIt) {
    LevelWorld w;
    w.play();
    const e_CAMERA_MODE expected[] = {e_CAMERA_MODE::DriverView, e_CAMERA_MODE::StationView,
                                      e_CAMERA_MODE::TrainFullView, e_CAMERA_MODE::FreeHandView};
    for (auto mode : expected) {
        w.click("CameraButton");
        EXPECT_EQ(GlobalVariables::mCameraMode, mode);
    }
    // One retarget for a click, four in all; the calls by tag come after this check.
    EXPECT_EQ(w.camera.retargets, 4);
    w.gm->SetCameraBasedOnTag(10);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::CrashView);
    w.gm->SetCameraBasedOnTag(1);
    // Entering the zone pins the current view. The camera button then leaves the index at 1, and
    // leaving the zone releases the camera with DriverView still chosen.
    w.gm->OnStaticCameraEntry(nullptr);
    EXPECT_EQ(w.camera.pinnedMode, e_CAMERA_MODE::DriverView);
    w.click("CameraButton");
    EXPECT_EQ(w.gm->iCameraCurrentView, 1);
    w.gm->OnStaticCameraExit();
    EXPECT_EQ(w.camera.releases, 1);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::DriverView);
}

// The stop is reported by hand and is the only one of the level. The level is still at the station
// after 5.9 seconds and complete after 6.1, with the passenger switched off.
TEST(StationStop, OneStopCompletesTheLevelSixSecondsAfterTheHalt) {
    LevelOptions o;
    o.withTrain = true;
    LevelWorld w(o);
    w.play();
    w.gm->OnStationStop();
    EXPECT_EQ(GlobalVariables::mGameState, S::Station);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::StationView);
    w.run(5.9f);
    EXPECT_EQ(GlobalVariables::mGameState, S::Station);
    w.run(0.2f);
    EXPECT_EQ(GlobalVariables::mGameState, S::LevelComplete);
    EXPECT_TRUE(w.pageObj->activeSelf());
    EXPECT_FALSE(w.gm->_StationCharacters[0]._characterInStationLeftSide[0]->activeSelf());
}

TEST(StationStop, PassengersWalkToTheNearestDoorAndTheTrainGoesOnWithAFreshClock) {
    LevelOptions o;
    o.withTrain = true;
    // With a second stop ahead, the first one sends the train on instead of ending the level.
    o.stops = 2;
    LevelWorld w(o);
    w.play();
    auto* train = w.gm->Train();
    ASSERT_NE(train, nullptr);
    ASSERT_FALSE(train->_LeftSideDoorPoints.empty());
    auto* passenger = w.gm->_StationCharacters[0]._characterInStationLeftSide[0];
    // Works out the nearest door on its own, before the stop, because the passenger moves
    // afterwards.
    engine::GameObject* nearest = nullptr;
    float best = 1e9f;
    for (auto* door : train->_LeftSideDoorPoints) {
        const float d = glm::distance(passenger->transform().position(), door->transform().position());
        if (d < best) best = d, nearest = door;
    }
    // Copies the position, since the door belongs to the train and may move with it once play goes
    // on.
    const glm::vec3 target = nearest->transform().position();
    // The stop switches to the station view, so the driver's choice is set to 1 here to see that
    // it is kept afterwards.
    w.gm->iCameraCurrentView = 1;
    w.gm->OnStationStop();
    w.run(6.2f);
    EXPECT_LT(glm::distance(passenger->transform().position(), target), 0.5f);
    auto* anim = passenger->getComponent<PassengerAnimation>();
    EXPECT_TRUE(anim->isWalk && anim->isNormalWalk && anim->isChangeState);
    EXPECT_FALSE(anim->isWave || anim->isIdle);
    EXPECT_EQ(GlobalVariables::mGameState, S::GamePlay);
    EXPECT_EQ(w.gm->_iStationNo, 1);
    EXPECT_EQ(w.gm->iCameraCurrentView, 1);
    // The clock is set to 45 seconds for the stretch to the next station.
    EXPECT_FLOAT_EQ(w.clock->mf_LevelCompleteTimer, 45.0f);
    EXPECT_FALSE(w.gm->_StationRoadBlocker[0]->activeSelf());
    EXPECT_TRUE(w.gm->_StationTrigger[0]->parent()->activeSelf());
    // The road blocker is gone at 6.2 seconds, but the trigger's parent lasts about a second more:
    // still there at 6.2, off by 7.3.
    w.run(1.1f);
    EXPECT_FALSE(w.gm->_StationTrigger[0]->parent()->activeSelf());
    // 6.2 + 1.1 + 5.0 = 12.3 seconds after the stop, just past the 12 at which the passenger goes.
    w.run(5.0f);
    EXPECT_FALSE(passenger->activeSelf());  // 12 s after the stop
}

TEST(EndOfLevel, FailedOnlyActsInTheFailedStateAndAnEndPaysOutOnce) {
    LevelWorld w;
    w.play();
    GlobalVariables::bonusCash = 300;
    // Called while the level is still in play, the failure must change nothing; it counts only
    // after the state has been set to LevelFailed.
    w.gm->OnLevelFailed();
    EXPECT_EQ(GlobalVariables::mGameState, S::GamePlay);
    GlobalVariables::mGameState = S::LevelFailed;
    w.gm->OnLevelFailed();
    EXPECT_EQ(GlobalVariables::mGameState, S::LevelComplete);
    EXPECT_TRUE(w.gm->mb_IsBreak);
    w.gm->OnLevelCompleted();  // a late break-up report
    // The bonus of 300 is paid once. A second payment from the late call would make it 600, and
    // the page count would be 2.
    EXPECT_EQ(w.prefs.getInt("CoinsAvalaibleInGame"), 300);
    EXPECT_EQ(w.prefs.getInt("RateAndShareCount"), 1);
}

TEST(EndOfLevel, ShowFailRefLeavesTheQuitPanelForTheResultPage) {
    LevelWorld w;
    w.play();
    w.click("OvlenBackButton");
    // Called with the quit panel still open, so it has to close the panel, keep time running and
    // go straight to the result page.
    w.gm->ShowFailRef();
    EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 1.0f);
    EXPECT_FALSE(w.exitCanvas->enabled());
    EXPECT_EQ(GlobalVariables::mGameState, S::LevelComplete);
    EXPECT_TRUE(w.pageObj->activeSelf());
}

// A crash gives the crash title; without one, InPlayArea chooses between "Try Again" and "Time
// Out". The other languages follow the same choice, and the font size stays 40 throughout.
TEST(FailureTitle, CrashTimeOutAndTryAgain) {
    struct Case {
        bool crashed, inPlay;
        int language;
        const char* title;
    };
    for (const Case c :
         {Case{true, false, 0, "Crashed !"}, Case{false, true, 0, "Try Again !"}, Case{false, false, 0, "Time Out !"},
          Case{false, false, 7, "Zeit abgelaufen !"}, Case{false, true, 2, "\u00a1Int\u00e9ntalo de nuevo!"},
          Case{true, false, 11, "\u200F\u0644\u0642\u062f \u0627\u0635\u0637\u062f\u0645\u062a!"}}) {
        LevelWorld w;
        languageSetup::Reset();  // the table's maps follow the index
        languageSetup::CurrentlangIndex = c.language;
        w.gm->mb_isCrashed = c.crashed;
        GamePlayManager::InPlayArea = c.inPlay;
        GlobalVariables::mGameState = S::LevelFailed;
        w.gm->EnableLevelFailedPopUp();
        EXPECT_EQ(w.title->text(), c.title);
        EXPECT_EQ(w.title->fontSize(), 40);
        // Opening the pop-up clears the flag, so it cannot choose the title of a later failure.
        EXPECT_FALSE(GamePlayManager::InPlayArea);
        // Puts the language back, as the index is a static and would carry over into the tests
        // that follow.
        languageSetup::Reset();
    }
}

TEST(Warning, TextRisesFromZeroAfterItsDelay) {
    LevelWorld w;
    auto& obj = w.runtime.scene().createObject("Warning");
    w.gm->_WarningText = &obj.addComponent<engine::Text>();
    obj.transform().setLocalPosition({0, 50, 0});
    w.gm->SetWarningText("Slow down", {1, 0, 0, 1}, 0.5f);
    EXPECT_EQ(w.gm->_WarningText->text(), "Slow down");
    // 2.1 seconds cover the delay of 0.5 and leave 1.6 for the movement, by which time the text
    // stands at 450, within 1.
    w.run(2.1f);
    EXPECT_NEAR(obj.transform().localPosition().y, 450.0f, 1.0f);
    w.gm->disableWaringingText();
    EXPECT_EQ(w.gm->_WarningText->text(), "");
}

}  // namespace

namespace {

TEST(Buttons, NamesArriveThroughTheClickRouterAndSoundTogglesInPause) {
    LevelWorld w;
    auto& soundObj = w.runtime.scene().createObject("SoundController");
    soundObj.addComponent<SoundController>();
    w.play();
    EXPECT_EQ(w.soundImage->sprite(), "sound_on");
    // Goes through the router by name instead of the fixture's click(), which also tests that the
    // manager was registered for this scene.
    ClickEventManager::CheckGUIClick(std::string("PauseButton"));
    // Waits out the opening of the pause page, during which clicks are ignored.
    w.run(0.9f);
    ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::Pause);
    w.click("Sound");
    // A stored 1 means the sound is off, as the sprite shows.
    EXPECT_EQ(w.prefs.getInt("CheckForSounds"), 1);
    EXPECT_EQ(w.soundImage->sprite(), "sound_off");
    w.click("Sound");
    EXPECT_EQ(w.soundImage->sprite(), "sound_on");
}

TEST(EndOfLevel, AWreckEndsTheLevelWithoutStarCoins) {
    LevelWorld w;
    w.play();
    // Some points are in hand, so the zero coins below are not just the result of an empty score.
    w.gm->mi_XPPoint = 20;
    w.gm->mb_isCrashed = true;
    w.gm->OnLevelCompleted();
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
    EXPECT_EQ(w.prefs.getInt("CoinsAvalaibleInGame"), 0);
    EXPECT_TRUE(w.pageObj->activeSelf());
}

// Calls the LevelEnabler's own button table instead of the manager's. OK advances its steps in the
// same way, except that Reverse stays where it is and the level clock does not start.
TEST(LevelEnablerDispatch, OwnTutorialStepsBackEvenUnderTheTutorialAndPlainBackFromThePanel) {
    LevelWorld w;
    w.play();
    using I = e_INSTRUCTION_STATE;
    for (auto [from, to] :
         {std::pair{I::TimeForLevels, I::SpeedLimit}, {I::Speed, I::XpPoints}, {I::Reverse, I::Reverse}}) {
        w.gm->ChangeInstructionState(from);
        w.enabler->OnButtonClick("InsOkButton");
        EXPECT_EQ(GlobalVariables::mInsState, to);
    }
    EXPECT_FALSE(w.clock->isStartUpdate);
    w.enabler->OnButtonClick("Light");
    EXPECT_FALSE(w.gm->isLightsOn);
    // The manager ignores the pause button while a step is shown, but this table opens the quit
    // panel with the Reverse step still up.
    w.enabler->OnButtonClick("OvlenBackButton");  // a tutorial step is on screen
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::ExitPopUp);
    GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;  // the main table would leave the panel open
    // Lets the panel stop time, so the last checks show that Back restarts it.
    w.run(0.6f);
    w.enabler->OnButtonClick("OvlenBackButton");
    EXPECT_FALSE(w.exitCanvas->enabled());
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 1.0f);
    EXPECT_FALSE(w.runtime.quitRequested());
}

}  // namespace
