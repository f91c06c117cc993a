#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "engine/ui/Text.h"
#include "frontend/MenuPageHandler.h"
#include "level/GamePlayManager.h"
#include "level/LevelCompletePage.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "scenes/ShippedGame.h"
#include "social/RecordingGameServices.h"
#include "state/GlobalVariables.h"
#include "state/LevelData.h"

namespace {

// A game service that knows no player yet: a silent sign-in fails, and one that may
// ask the player succeeds (the player gives a name).
struct NewPlayerService : RecordingGameServices {
    void authenticate(bool silent, std::function<void(bool, const std::string&)> done) override {
        signInSucceeds = !silent;
        RecordingGameServices::authenticate(silent, std::move(done));
    }
    long askedSignIns() const { return std::count(calls.begin(), calls.end(), "sign in"); }
};

StudioStart startWith(NewPlayerService& service) {
    service.online = false;  // kept on the computer, as on a PC
    StudioStart start;
    start.gameServices = &service;
    return start;
}

struct WithTheService {
    NewPlayerService service;  // outlives the game
};

// The game as it ships from its start scene, with an empty store and the service above.
struct ThroughThePages : WithTheService, ShippedGame {
    ThroughThePages() : ShippedGame(TrainPage::Shipped, startWith(service)) {}
    ~ThroughThePages() { GlobalVariables::ResetToInitialValues(); }

    bool driving() {
        return runUntil([] { return GlobalVariables::mGameState == eGAME_STATE::GamePlay; }, 30.0f);
    }
    bool resultPageUp() {
        return runUntil([] { return LevelCompletePage::Instance && LevelCompletePage::Instance->opened(); }, 15.0f);
    }
    // A button pressed during a frame, as a touch is: a scene it loads comes at the frame's end.
    void press(const char* name) {
        runtime.post([name] { ClickEventManager::CheckGUIClick(std::string(name)); });
        runtime.tick(kFrame);
    }
    ReachedPage page() const { return AdsManager::_instance ? AdsManager::_instance->currentPage : ReachedPage::None; }
    std::string signInLabel() const {
        const MenuPageHandler* menu = MenuPageHandler::Instance;
        return menu && menu->signnTxt ? menu->signnTxt->text() : std::string();
    }
};

// Menu, train page, a lost level, a won one and the menu again: each page tells the
// older ad front where the player is, the result pages after the front's ad delays,
// and only the first menu signs the player in.
TEST(OlderAdFrontPages, EachPageTellsTheFrontWhereThePlayerIs) {
    ThroughThePages game;
    game.runtime.loadScene("PluginManager");
    ASSERT_TRUE(game.reach("MenuScene", 2.0f));
    ASSERT_NE(AdsManager::_instance, nullptr);
    const AdIDs& ids = AdsManager::_instance->ids;
    ASSERT_GT(ids.levelFailAdDelay, 0.0f) << "the shipped configuration's delays";
    ASSERT_GT(ids.levelCompleteAdDelay, 0.0f);

    ASSERT_TRUE(game.menuReady());
    EXPECT_EQ(game.page(), ReachedPage::Menu);
    EXPECT_EQ(game.service.askedSignIns(), 1);
    EXPECT_EQ(game.prefs.getString(AdsManager::kFirstMenuKey), "PlayedAlready");
    EXPECT_EQ(game.signInLabel(), languageSetup::getNsetText(gametext::menu_sign_out))
        << "the button follows the first menu's sign-in";

    game.press("Play");
    ASSERT_TRUE(game.reach("TrainSelection", 8.0f));
    game.run(1.5f);
    EXPECT_EQ(game.page(), ReachedPage::Others);

    game.press("Play");
    ASSERT_TRUE(game.reach("GreenIland_theme", 10.0f));
    ASSERT_TRUE(game.driving());
    EXPECT_EQ(game.page(), ReachedPage::InGame);

    GamePlayManager::Instance->OnTimeOut();
    ASSERT_TRUE(game.resultPageUp());
    EXPECT_EQ(game.page(), ReachedPage::InGame) << "the lost level's page counts after its delay";
    game.run(ids.levelFailAdDelay + 0.2f);
    EXPECT_EQ(game.page(), ReachedPage::LevelFail);

    game.press("Retry");
    ASSERT_TRUE(game.runUntil([] { return GlobalVariables::mGameState != eGAME_STATE::LevelComplete; }, 10.0f));
    ASSERT_TRUE(game.driving());
    EXPECT_EQ(game.page(), ReachedPage::InGame);

    GamePlayManager& level = *GamePlayManager::Instance;
    level._scrLevelData->mi_NoOfStops = 1;
    level.OnStationStop();
    ASSERT_TRUE(game.resultPageUp());
    EXPECT_EQ(game.page(), ReachedPage::InGame);
    game.run(ids.levelCompleteAdDelay + 0.2f);
    EXPECT_EQ(game.page(), ReachedPage::LevelComplete);

    game.press("Home");
    ASSERT_TRUE(game.reach("MenuScene", 10.0f)) << "in " << game.runtime.scene().name();
    ASSERT_TRUE(game.menuReady());
    EXPECT_EQ(game.page(), ReachedPage::Menu);
    EXPECT_EQ(game.service.askedSignIns(), 1) << "later menus do not sign in again";
}

}  // namespace
