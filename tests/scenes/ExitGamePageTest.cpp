/*
 * Drives the menu with the Back key and checks which exit question answers it, then what the exit
 * page shows and does. ExitWorld's constructor writes the configuration and the served picture, so
 * it has to run before startMenu, which starts the game and lets it settle; back, tap and the
 * read-out helpers work on the running menu after that. Much of what is checked sits in globals
 * and singleton instances, so each test, and each row of the case table, builds a world of its
 * own.
 */
#include <gtest/gtest.h>

#include "bonus/DailyBonusPage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageHub.h"
#include "localisation/languageSetup.h"
#include "promotion/PromoWorld.h"
#include "services/ExitGamePage.h"
#include "services/GameDataHandler.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/StackManager.h"
#include "state/GlobalVariables.h"

namespace {

// Used both as the link in the configuration and as the key the file is served under; the two must
// match for the download to find the picture, and downloads are counted by it too.
constexpr const char* kPicture = "https://studio.example/files/summit-exit.png";

// The shipped start, advert step and menu against a studio server whose
// configuration asks for exit page `type`, settled until the menu takes buttons.
struct ExitWorld : PromoWorld {
    explicit ExitWorld(int type, bool pictureServed = true) {
        menuAds = "[]";
        // Static state that outlives a single world, so it is set before each start.
        DailyBonusPage::openedByItselfThisRun = true;
        // Spliced as raw text behind existing JSON fields, hence the leading comma: type 2 gives
        // `, "exitPageAdType": 2, "ExitGame": {...}`.
        baseDataExtra = R"(, "exitPageAdType": )" + std::to_string(type) +
                        R"(, "ExitGame": {"gameLink": ")" + kPicture + R"(", "gamePackage": "com.railwright.summit"})";
        // When this is skipped the configuration still names the link, but no file is put behind
        // it.
        if (pictureServed) platform.files[kPicture] = pngBytes(data, 32, 18, {20, 90, 200, 255});
    }
    void startMenu(bool online = true) {
        start(online);
        // 200 frames of 1/30 s, about 6.7 s of game time.
        for (int i = 0; i < 200; ++i) runtime.tick(1.0f / 30.0f);
    }
    // Ticks one second after the press, so that a page has opened or closed before the checks read
    // it.
    void back() {
        key(engine::Key::Back);
        for (int i = 0; i < 30; ++i) runtime.tick(1.0f / 30.0f);
    }
    bool shown(const std::string& name) {
        std::string why;
        return ui.shownNamed(name, why) != nullptr;
    }
    // Without a manager this gives 99, which matches neither the 0 nor the 1 the tests expect, so
    // a missing manager fails the check instead of passing as an empty stack.
    std::size_t stacked() const { return StackManager::Instance ? StackManager::Instance->pages.size() : 99; }
    bool webViewShown() const { return KorvaneLibHandler_Korvane::Instance->isWebViewShown; }
    std::string text(const std::string& name) {
        engine::GameObject* o = runtime.find(name);
        engine::Text* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
};

TEST(ExitGamePage, TheMenusBackKeyFollowsTheConfiguredExitPage) {
    struct Case {
        int type;
        bool online;
        bool menuQuestion, webView, exitGamePage;
    };
    const Case cases[] = {
        {0, true, true, false, false},
        {1, true, false, true, false},
        {2, true, false, false, true},
        {2, false, true, false, false},  // offline: the menu's own question
        {1, false, true, false, false},
    };
    for (const Case& c : cases) {
        ExitWorld w(c.type);
        w.startMenu(c.online);
        const std::string label = "type " + std::to_string(c.type) + (c.online ? " online" : " offline");
        ASSERT_EQ(w.scene(), "MenuScene") << label;
        ASSERT_EQ(GlobalVariables::mMenuState, eMENU_STATE::Menu) << label;
        w.back();
        EXPECT_EQ(GlobalVariables::mMenuState == eMENU_STATE::ExitPopUp, c.menuQuestion) << label;
        EXPECT_EQ(w.webViewShown(), c.webView) << label;
        EXPECT_EQ(w.shown("ExitGameQuit"), c.exitGamePage) << label;
        // Only the exit page goes on the stack; the menu's question and the web view leave it
        // empty.
        EXPECT_EQ(w.stacked(), c.exitGamePage ? 1u : 0u) << label;
        // The second press takes back what the first opened.
        w.back();
        EXPECT_EQ(GlobalVariables::mMenuState, eMENU_STATE::Menu) << label;
        EXPECT_FALSE(w.webViewShown()) << label;
        EXPECT_FALSE(w.shown("ExitGameQuit")) << label;
        EXPECT_EQ(w.stacked(), 0u) << label;
        EXPECT_FALSE(w.runtime.quitRequested()) << label;
    }
}

TEST(ExitGamePage, ShowsTheOtherGameAndPuttingItAwayBringsTheSideIconBack) {
    ExitWorld w(2);
    w.startMenu();
    ASSERT_TRUE(w.shown("MoreGamesIcon"));
    w.back();
    ASSERT_TRUE(w.shown("ExitGamePage"));
    EXPECT_FALSE(w.shown("MoreGamesIcon")) << "the side icon is put away under the page";
    EXPECT_TRUE(w.shown("ExitGamePicture"));
    EXPECT_FALSE(w.shown("ExitGameNoPicture"));
    const engine::Image* picture = w.runtime.find("ExitGamePicture")->getComponent<engine::Image>();
    EXPECT_NE(picture->texture(), 0u);
    // The image must carry the very texture the plugin manager holds, not just any non-zero one.
    EXPECT_EQ(picture->texture(), PluginManager::Instance->gameExitTexture);
    EXPECT_EQ(w.downloadsOf(kPicture), 1);
    // The menu holds still under the page: its own buttons take no press.
    w.tap("ExitGamePlayOn");
    for (int i = 0; i < 15; ++i) w.runtime.tick(1.0f / 30.0f);
    EXPECT_FALSE(w.shown("ExitGamePage"));
    EXPECT_TRUE(w.shown("MoreGamesIcon"));
    EXPECT_EQ(w.stacked(), 0u);
    EXPECT_EQ(GlobalVariables::mMenuState, eMENU_STATE::Menu);
}

TEST(ExitGamePage, WithoutThePictureItStillOffersItsChoicesInThePlayersLanguage) {
    // Declared before the world, so German is set before the menu starts and is undone only after
    // the world is torn down. The device reports English, so German texts show that RunLanguage
    // wins.
    struct InGerman {
        InGerman() {
            languageSetup::Reset();
            languageSetup::deviceLanguage = [] { return std::string("english"); };
            languageSetup::RunLanguage = "german";
        }
        ~InGerman() {
            languageSetup::deviceLanguage = nullptr;
            languageSetup::Reset();
        }
    } german;
    ExitWorld w(2, /*pictureServed=*/false);
    createLanguageHub(w.runtime);  // as the program makes it, before the first scene
    w.startMenu();
    w.back();
    EXPECT_TRUE(w.shown("ExitGameNoPicture"));
    EXPECT_FALSE(w.shown("ExitGamePicture"));
    EXPECT_EQ(PluginManager::Instance->gameExitTexture, 0u);
    for (const char* button : {"ExitGameGet", "ExitGamePlayOn", "ExitGameQuit"}) EXPECT_TRUE(w.shown(button)) << button;
    EXPECT_EQ(w.text("ExitGameHint"), "Bevor du gehst: ein weiteres Spiel unseres Studios.");
    EXPECT_EQ(w.text("ExitGameCardText"), "Weitere Spiele unseres Studios");
}

TEST(ExitGamePage, GetOpensTheOtherGamesStorePageAndQuitSavesThenLeaves) {
    ExitWorld w(2);
    w.startMenu();
    w.back();
    w.tap("ExitGameGet");
    ASSERT_FALSE(w.platform.links.empty());
    EXPECT_EQ(w.platform.links.back(), "market://details?id=com.railwright.summit");
    EXPECT_TRUE(w.shown("ExitGamePage")) << "the page stays for the player's return";
    // Changed in memory only after the menu is up, so finding it in the file below shows that the
    // quit press wrote the record.
    GameDataHandler::Instance->GameData->isRated = true;
    w.tap("ExitGameQuit");
    EXPECT_TRUE(w.runtime.quitRequested());
    std::string error;
    const auto saved = gamedata::readBinary(readFile(w.data / "GameData.dat"), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_TRUE(saved->isRated) << "the studio's record is saved before the game ends";
}

}  // namespace
