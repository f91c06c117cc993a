/*
 * Presses menu buttons by name and checks the menu's state, its visible parts, the camera position
 * and the requests to load or quit. Presses take effect between frames, while until() runs the
 * clock so that timed transitions can finish. Many checks therefore come in pairs, one straight
 * after a press or just before a transition ends and one just after it. Each fixture test gets a
 * new menu that is still in its fly-in, so most begin with ready().
 */
#include <gtest/gtest.h>

#include "audio/SoundController.h"
#include "frontend/MenuTestScene.h"

namespace {

// The camera's fly-in takes 3 s, the pause after it 0.5 s, the main page 1.25 s and
// the hand-over 0.5 s: the menu takes its first button 5.25 s after it opens.
constexpr double kMenuReady = 5.25;

struct MenuPages : ::testing::Test, MenuTestScene {
    void ready() {
        // One frame of 0.05 s beyond the nominal time, so the last step of the opening has surely
        // run.
        until(kMenuReady + 0.05);
        ASSERT_EQ(state(), eMENU_STATE::Menu);
    }
};

TEST_F(MenuPages, ButtonsWaitForTheFlyIn) {
    until(0.1);
    EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::Menu);
    until(kMenuReady - 0.1);
    EXPECT_EQ(state(), eMENU_STATE::InititalAniamtion);
    // Neither name may be remembered: a stored press would move the menu out of the Menu state
    // checked below.
    press("Settings");
    press("OvlenBackButton");
    until(kMenuReady + 0.05);
    EXPECT_EQ(state(), eMENU_STATE::Menu) << "the presses during the fly-in were ignored";
    EXPECT_EQ(cameraAt(), menuPose->transform().position());
}

TEST_F(MenuPages, ASecondSettingsPressFindsTheMenuBusy) {
    ready();
    const double t0 = now;
    press("Settings");
    until(t0 + 0.1);
    EXPECT_EQ(state(), eMENU_STATE::LevelSelection);
    press("Settings");
    press("Play");
    // The change of page takes 1 s. Looking at 0.95 s and at 1.05 s, one frame on either side,
    // pins down its length.
    until(t0 + 0.95);
    EXPECT_EQ(state(), eMENU_STATE::LevelSelection);
    EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::Menu) << "Play was ignored";
    until(t0 + 1.05);
    EXPECT_EQ(state(), eMENU_STATE::Settings);
    EXPECT_TRUE(menu->_SettingsPage->gameObject().getComponent<engine::Canvas>()->enabled());
    EXPECT_FALSE(menu->_MenuPage->gameObject().getComponent<engine::Canvas>()->enabled());
    EXPECT_EQ(cameraAt(), settingsPose->transform().position());
    // And one press of "Menu" brings the main page back, once.
    press("Menu");
    until(now + 1.05);
    EXPECT_EQ(state(), eMENU_STATE::Menu);
    EXPECT_EQ(cameraAt(), menuPose->transform().position());
}

TEST_F(MenuPages, ClosingTheSettingsWithTheCreditsShownHidesTheCredits) {
    ready();
    press("Settings");
    until(now + 1.05);
    press("Credits");
    until(now + 0.8);
    ASSERT_TRUE(menu->isCreditsVisible);
    EXPECT_TRUE(menu->_CreditsBG->enabled());
    EXPECT_FALSE(menu->_SettingsBG->enabled());
    press("OvlenBackButton");
    // Checked before another frame runs: the press itself clears the flag, while the way back to
    // the main page still takes its second.
    EXPECT_FALSE(menu->isCreditsVisible);
    until(now + 1.05);
    ASSERT_EQ(state(), eMENU_STATE::Menu);
    press("Settings");
    until(now + 1.05);
    EXPECT_EQ(state(), eMENU_STATE::Settings);
    EXPECT_FALSE(menu->isCreditsVisible);
    EXPECT_TRUE(menu->_SettingsBG->enabled());
    EXPECT_FALSE(menu->_CreditsBG->enabled());
}

TEST_F(MenuPages, PlayOnReturnsToTheMenuAndExitQuits) {
    ready();
    press("OvlenBackButton");
    until(now + 0.8);
    ASSERT_EQ(state(), eMENU_STATE::ExitPopUp);
    EXPECT_TRUE(menu->_ExitPopUp->gameObject().activeSelf());
    press("PlayOn");
    EXPECT_FALSE(runtime.quitRequested());
    // The pop-up disappears with the press, but the state returns to Menu only after the clock has
    // run on.
    EXPECT_FALSE(menu->_ExitPopUp->gameObject().activeSelf());
    until(now + 0.8);
    EXPECT_EQ(state(), eMENU_STATE::Menu);
    EXPECT_FALSE(runtime.quitRequested());

    press("OvlenBackButton");
    until(now + 0.8);
    press("Exit");
    EXPECT_TRUE(runtime.quitRequested()) << "at once";
}

TEST_F(MenuPages, AnyOtherNameInTheExitPopUpQuitsToo) {
    ready();
    press("OvlenBackButton");
    until(now + 0.8);
    // Within the pop-up only "PlayOn" is expected to keep the game running; this name belongs to
    // the main page and still quits.
    press("Settings");
    EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(MenuPages, PlayHandsTheClicksOnAndLoadsTheTrainSelectionHalfASecondLater) {
    ready();
    press("Play");
    // The current scene changes within the press, before a frame runs. The load follows 0.5 s
    // later: none after 0.4 s, one after 0.6 s.
    EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::GamePlay);
    press("Settings");  // routed to the level now: the menu does not open its settings
    until(now + 0.4);
    EXPECT_EQ(loadingScenes, 0);
    until(now + 0.2);
    EXPECT_EQ(loadingScenes, 1);
    EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "TrainSelection");
    EXPECT_EQ(state(), eMENU_STATE::Menu);
}

// The stored switch mutes the game when it holds 1, so that is when the button shows
// "off"; every other value means sound on.
TEST(MenuSoundButton, ShowsTheSpriteOfTheSoundAsItIs) {
    struct Case {
        std::optional<int> stored;
        const char* sprite;
    };
    for (Case c : {Case{std::nullopt, "sound_on"}, Case{0, "sound_on"}, Case{1, "sound_off"}, Case{2, "sound_on"}}) {
        // Each case gets its own menu and preferences, so no stored value leaks into the next; an
        // empty optional leaves the key unset.
        MenuTestScene m;
        if (c.stored) m.prefs.setInt(GlobalVariables::sSoundsString, *c.stored);
        // Called directly because the check needs no frames, and so no wait for the fly-in.
        m.menu->onSoundButtonCheck();
        EXPECT_EQ(m.menu->_SoundBtn->sprite(), c.sprite) << (c.stored ? *c.stored : -1);
    }
}

TEST_F(MenuPages, TheSoundsButtonFlipsTheSwitchAndItsSprite) {
    // The menu scene has no sound controller of its own, so this test adds one before it presses
    // the button.
    auto& sound = runtime.createObject("Sound").addComponent<SoundController>();
    (void)sound;
    ready();
    press("Settings");
    until(now + 1.05);
    EXPECT_EQ(menu->_SoundBtn->sprite(), "sound_on");
    press("Sounds");
    EXPECT_EQ(prefs.getInt(GlobalVariables::sSoundsString), SoundController::kSoundOff);
    EXPECT_EQ(menu->_SoundBtn->sprite(), "sound_off");
    press("Sounds");
    EXPECT_EQ(menu->_SoundBtn->sprite(), "sound_on");
}

}  // namespace
