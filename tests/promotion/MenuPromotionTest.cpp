/*
 * Tests the promotions that live in the menu: the side icon and its slider of small games, the
 * video board, and the older front's ad and more-games button. MenuWorld empties the list of
 * full-screen ads so that start-up runs straight into MenuScene, and startMenu() then runs two
 * seconds of frames for the downloads and the widgets. Served files and saved lists have to be in
 * place before that call, since the menu decides from them what to offer. After it the tests tap
 * widgets by name or send keys and look at what is shown, stored and opened.
 */
#include <gtest/gtest.h>

#include "bonus/DailyBonusPage.h"
#include "ClipEncoder.h"
#include "PromoWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "promotion/GifAdLoadingHandler.h"
#include "promotion/LegacyMenuAd.h"
#include "promotion/PromoFiles.h"
#include "promotion/SliderMenuAdHandler.h"
#include "promotion/SliderView_Korvane.h"
#include "scenes/MenuArt.h"
#include "services/GameData.h"
#include "services/GameDataHandler.h"
#include "services/StackManager.h"

namespace {

// The order matters: a game's place gives its page in the slider and the number in its cached file
// names, so metro, at index 2, has AD2.jpg and AD2_I.png.
const std::vector<std::string> kGames = {"com.railwright.harbour", "com.railwright.summit", "com.railwright.metro"};
const std::string kVideoUrl = "https://studio.example/files/harbour.mp4";

// Starts straight into the menu (no full-screen advert) and lets it settle.
struct MenuWorld : PromoWorld {
    MenuWorld() {
        menuAds = "[]";
        // The day's bonus, which would come up over the menu, stays shut here.
        DailyBonusPage::openedByItselfThisRun = true;
        // Each world is a run of its own.
        LegacyMenuAd::shownThisRun = false;
        MoreGamesPopupHandler::isInstallingMoreGames = false;
    }
    void startMenu(bool online = true) {
        start(online);
        for (int i = 0; i < 60; ++i) runtime.tick(1.0f / 30.0f);
    }
    // Fifteen frames at 1/30 s make half a second, enough for a page turn or a resumed menu to
    // finish.
    void settle() {
        for (int i = 0; i < 15; ++i) runtime.tick(1.0f / 30.0f);
    }
    bool shown(const std::string& name) {
        std::string why;
        return ui.shownNamed(name, why) != nullptr;
    }
    // Puts a saved game in place as an earlier run would have left it, so it has to come before
    // startMenu(), which loads it. The pictures are numbered by position in the list, and each
    // game gets a picture and an icon.
    void storeList(std::vector<std::string> games, int version) {
        GameData record;
        record.miniMoregames = std::move(games);
        record.miniMoregamesVersion = version;
        data.write("GameData.dat", gamedata::writeBinary(record));
        // Its pictures, cached by an earlier start.
        for (int i = 0; i < static_cast<int>(record.miniMoregames->size()); ++i) {
            data.write(promotion::sliderImageName(i), pngBytes(data, 48, 27, {1, 80, 1, 255}));
            data.write(promotion::sliderIconName(i), pngBytes(data, 16, 16, {80, 1, 1, 255}));
        }
    }
    // A toneHz of 0 gives the plain clip used for the picture tests; a pitch is passed where a
    // test listens for sound. EXPECT is used because gtest's ASSERT cannot return from a function
    // that gives back a value.
    std::string clip(int toneHz = 0) {
        std::string error;
        const auto file = data / "source.mp4";
        EXPECT_TRUE(encodeClip(file, {64, 36, 10, 8, toneHz}, error)) << error;
        return readFile(file);
    }
};

struct MenuPromotion : ::testing::Test, MenuWorld {};

TEST_F(MenuPromotion, MiniGamesArePulledIntoTheCacheAndRememberedWithTheirVersion) {
    startMenu();
    EXPECT_EQ(data.entries("AD"), (std::vector<std::string>{"AD0.jpg", "AD0_I.png", "AD1.jpg", "AD1_I.png", "AD2.jpg",
                                                            "AD2_I.png"}));
    ASSERT_TRUE(GameDataHandler::Instance->GameData->miniMoregames);
    EXPECT_EQ(*GameDataHandler::Instance->GameData->miniMoregames, kGames);
    EXPECT_EQ(GameDataHandler::Instance->GameData->miniMoregamesVersion, 3);
    EXPECT_TRUE(shown("MoreGamesIcon"));
    // Written through to the file, so the next start has it.
    std::string error;
    const auto saved = gamedata::readBinary(readFile(data / "GameData.dat"), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->miniMoregamesVersion, 3);
}

TEST_F(MenuPromotion, AMissingIconLeavesTheListUnrememberedAndNoSideIcon) {
    // One missing file of the six holds back the whole list, so no partly filled list is offered.
    platform.files.erase("https://studio.example/files/summit_I.png");
    startMenu();
    EXPECT_FALSE(GameDataHandler::Instance->GameData->miniMoregames);
    EXPECT_FALSE(shown("MoreGamesIcon"));
}

// When the side icon shows, and which games it and the slider offer.
TEST_F(MenuPromotion, TheSideIconShowsCachedGamesThatAreNotInstalled) {
    struct Case {
        const char* what;
        int storedVersion;
        bool online, enabled;
        std::set<std::string> installed;
        std::vector<std::string> offered;  // empty: no icon
    };
    // The served configuration has version 3 and the stored list version 2. Online with the list
    // enabled, the old one is not offered while its replacement fails to arrive. Offline or
    // switched off, its age does not matter. Installed games are then taken out: with harbour and
    // metro installed, summit is left.
    const Case cases[] = {
        {"online, the list of an older version", 2, true, true, {}, {}},
        {"online, the list switched off: any cached list", 2, true, false, {}, kGames},
        {"offline: any cached list", 2, false, true, {}, kGames},
        {"installed games are left out", 2, false, true, {kGames[0], kGames[2]}, {kGames[1]}},
        {"everything installed", 2, false, true, {kGames.begin(), kGames.end()}, {}},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        world.storeList(kGames, c.storedVersion);
        world.platform.files.clear();  // nothing new arrives: the cached list stands
        // The version stays 3 and the served list is empty, so the games expected in this row can
        // come from the cache alone.
        if (!c.enabled) world.miniGames = R"("isEnabled": false, "miniGamesPkg": [], "version": 3)";
        world.native.installed = c.installed;
        world.platform.reachable = c.online;
        world.startMenu(c.online);
        ASSERT_NE(SliderMenuAdHandler::Instance, nullptr) << c.what;
        EXPECT_EQ(world.shown("MoreGamesIcon"), !c.offered.empty()) << c.what;
        EXPECT_EQ(SliderMenuAdHandler::Instance->pkgs, c.offered) << c.what;
    }
}

TEST_F(MenuPromotion, TheSliderOpensOnTheIconsGameTurnsPagesAndClosesWithTheBackKey) {
    startMenu();
    ASSERT_TRUE(shown("MoreGamesIcon"));
    SliderMenuAdHandler& handler = *SliderMenuAdHandler::Instance;
    // Read before the tap, because the test does not know which game the icon is showing, and
    // closing the slider may pick another.
    const std::string iconGame = handler.pkgs[static_cast<std::size_t>(handler.iconIndex)];
    tap("MoreGamesIcon");
    ASSERT_TRUE(shown("MoreGamesClose"));
    SliderView_Korvane& slider = *handler.slider;
    ASSERT_EQ(slider.childCount, 3);
    EXPECT_EQ(slider.currentPackage(), iconGame);
    ASSERT_EQ(slider.Dots.size(), 3u);

    // The slider opened on the icon's game, which may be on any page, so the steps below need a
    // known start.
    slider.SnapTo(0, false);
    tap("MoreGamesRight");
    settle();
    EXPECT_EQ(slider.ShowingItem, 1);
    // The dots mark the page by opacity: the current one has the alpha of CheckedImage, the one
    // just left that of UnCheckedImage.
    EXPECT_EQ(slider.Dots[1]->color().a, slider.CheckedImage.a);
    EXPECT_EQ(slider.Dots[0]->color().a, slider.UnCheckedImage.a);
    tap("MoreGamesDownload1");
    ASSERT_FALSE(platform.links.empty());
    EXPECT_EQ(platform.links.back(), "market://details?id=com.railwright.summit");
    tap("MoreGamesLeft");
    tap("MoreGamesLeft");  // already at the first page
    EXPECT_EQ(slider.ShowingItem, 0);
    // From page 0 the three presses give 1, 2 and 2, since the pages do not wrap round.
    key(engine::Key::Right);
    key(engine::Key::Right);
    key(engine::Key::Right);  // past the last page: stays
    EXPECT_EQ(slider.ShowingItem, 2);
    key(engine::Key::Enter);
    ASSERT_EQ(platform.links.size(), 2u);
    EXPECT_EQ(platform.links.back(), "market://details?id=com.railwright.metro");

    key(engine::Key::Back);
    EXPECT_FALSE(shown("MoreGamesClose"));
    EXPECT_TRUE(shown("MoreGamesIcon")) << "a new icon after the slider closes";
    EXPECT_TRUE(shown("Play"));
}

TEST_F(MenuPromotion, ADragTurnsToTheNearestPageOrOneOnWithAFlick) {
    startMenu();
    tap("MoreGamesIcon");
    SliderView_Korvane& slider = *SliderMenuAdHandler::Instance->slider;
    slider.SnapTo(0, false);
    const engine::UiGeometry g = ui.geometryOf(slider.gameObject());
    const glm::vec2 centre = g.toScreenPoint(g.rect.center());
    // The ten moves go in with no frame between them, so the runtime's clock stands still during
    // the drag; the 20 frames after release let the slide come to rest. A negative distance drags
    // the content left, towards higher pages.
    auto drag = [&](float pixels) {
        ui.events().process({2, engine::UiTouch::Phase::Began, centre}, ui.screenSize());
        for (int i = 1; i <= 10; ++i)
            ui.events().process({2, engine::UiTouch::Phase::Moved, centre + glm::vec2(pixels * i / 10.0f, 0.0f)},
                                ui.screenSize());
        ui.events().process({2, engine::UiTouch::Phase::Ended, centre + glm::vec2(pixels, 0.0f)}, ui.screenSize());
        for (int i = 0; i < 20; ++i) runtime.tick(1.0f / 30.0f);
    };
    drag(-150.0f);  // a short flick: one page on
    EXPECT_EQ(slider.ShowingItem, 1);
    drag(-30.0f);  // too little to turn
    EXPECT_EQ(slider.ShowingItem, 1);
    drag(-1300.0f);  // far past the end: the last page
    EXPECT_EQ(slider.ShowingItem, 2);
    drag(400.0f);
    EXPECT_EQ(slider.ShowingItem, 1);
}

TEST_F(MenuPromotion, TheVideoPanelPlaysTheCachedVideoOrHides) {
    struct Case {
        const char* what;
        std::optional<std::string> served;  // none: 404
        std::string cached;                 // an earlier day's video in the cache, with today's keys
        bool shown;
    };
    const std::string good = clip();
    // Rows with a cached clip also carry today's keys, so no download is made and the file is
    // taken as it stands. That is why the damaged one hides the board: nothing is fetched in its
    // place.
    const Case cases[] = {
        {"a good clip", good, "", true},
        {"nothing to fetch", std::nullopt, "", false},
        {"an error page", std::string("<html>no</html>"), "", false},
        {"a clip cut short", good.substr(0, good.size() / 3), "", false},
        {"today's cached clip", std::nullopt, good, true},
        {"today's cached file is damaged", std::nullopt, "damaged", false},
    };
    for (const Case& c : cases) {
        MenuWorld world;
        if (c.served) world.platform.files[kVideoUrl] = *c.served;
        if (!c.cached.empty()) {
            world.data.write("korvane_gif_ad.mp4", c.cached);
            world.prefs.setString("previous_gif_pkg", kPromoted);
            world.prefs.setString("gif_last_download_time", "12/26/2026 00:00:00");
        }
        world.startMenu();
        EXPECT_EQ(world.downloadsOf(kVideoUrl), c.cached.empty() ? 1 : 0) << c.what;
        EXPECT_EQ(world.shown("PromoVideoBoard"), c.shown) << c.what;
        if (!c.shown) continue;
        auto* player = world.runtime.find("PromoVideoBoard")->getComponent<engine::VideoPlayer>();
        EXPECT_TRUE(player->isPlaying()) << c.what;
        // Playing alone does not prove a picture: a texture id of 0 means the board has been given
        // no image.
        EXPECT_NE(world.runtime.find("PromoVideoBoard")->getComponent<engine::Image>()->texture(), 0u) << c.what;
        auto* name = world.runtime.find("PromoVideoName")->findChild("Label")->getComponent<engine::Text>();
        EXPECT_EQ(name->text(), "Harbour Shunter") << c.what;
        world.tap("PromoVideoBoard");
        ASSERT_FALSE(world.platform.links.empty()) << c.what;
        EXPECT_EQ(world.platform.links.back(), "market://details?id=com.railwright.harbour") << c.what;
    }
}

// The video's sound is off until the player turns it on with the panel's switch; the
// choice is kept for the next start.
TEST_F(MenuPromotion, TheVideoIsSilentUntilItsSwitchIsTurnedOnAndTheChoiceStays) {
    struct HeardWorld : MenuWorld {
        // The runtime belongs to the base class and so exists before this member is built. The
        // device handed over here is a SilentAudioDevice, which is what makes the cast in heard()
        // valid.
        engine::AudioSystem audio{runtime, std::make_unique<engine::SilentAudioDevice>()};
        // The video's track, named after its file, among what the menu sounds.
        bool heard() { return static_cast<engine::SilentAudioDevice&>(audio.device()).isClipPlaying("korvane_gif_ad"); }
        std::string switchShows() {
            return runtime.find("PromoVideoSound")->findChild("Icon")->getComponent<engine::Image>()->sprite();
        }
    };
    // With a clip that had no sound, heard() could not tell the switch on from the switch off.
    const std::string withTone = clip(440);
    {
        HeardWorld world;
        world.platform.files[kVideoUrl] = withTone;
        world.startMenu();
        ASSERT_TRUE(world.shown("PromoVideoSound"));
        EXPECT_FALSE(world.heard());
        EXPECT_EQ(world.switchShows(), menuart::soundIcon(false));
        world.tap("PromoVideoSound");
        world.settle();
        EXPECT_TRUE(world.heard());
        EXPECT_EQ(world.switchShows(), menuart::soundIcon(true));
        EXPECT_TRUE(world.platform.links.empty()) << "the switch is not the store's button";
        EXPECT_EQ(world.prefs.getInt("PromoVideoSound"), 1);
    }
    HeardWorld again;  // the next start, with what the last one stored
    again.prefs.setInt("PromoVideoSound", 1);
    again.platform.files[kVideoUrl] = withTone;
    again.startMenu();
    EXPECT_TRUE(again.heard()) << "on from the start";
    again.tap("PromoVideoSound");
    again.settle();
    EXPECT_FALSE(again.heard());
    EXPECT_EQ(again.prefs.getInt("PromoVideoSound"), 0);
}

// The older ad front's configuration as the studio serves it: a menu ad for one game
// and two games whose install pays coins.
std::string olderFrontDocument() {
    // The ad links to metro and the coin games are harbour and summit, so the link that was opened
    // tells which of the two widgets was tapped. The ampersand in linkto has to stay escaped for
    // the XML to parse.
    return R"(<gameconfigs>
      <gdetails st="1_2" lcaddelay="1" lfaddelay="1" adtoaddelay="3"/>
      <MainMoreGames linkto="Studio"/>
      <moregamepngs FolderLocation="https://studio.example/more/"/>
      <moregame packageID="com.railwright.harbour" downloadcoins="200"/>
      <moregame packageID="com.railwright.summit" downloadcoins="150"/>
      <mg exitport="" exitland=""/>
      <share urlFB="" urlWA="" urlTW="" urlICON=""/>
      <adpref topVideo="0"/>
      <mpad need="true" img1="https://studio.example/more/menu-p.png" img2="https://studio.example/more/menu-l.png"
            version="1" linkto="market://details?id=com.railwright.metro&amp;referrer=menu"/>
    </gameconfigs>)";
}

// In the shipped menu: the older front's menu ad comes over the menu once its
// configuration is read (the back key closes it), and its more-games button pays a
// game's coins once when the player comes back with it installed, then offers the next.
TEST_F(MenuPromotion, TheOlderFrontsMenuAdAndMoreGamesButtonAreInTheMenu) {
    platform.documents[std::string(kServer) + "/config/" + settings.packageId + ".xml"] = olderFrontDocument();
    const std::string picture = pngBytes(data, 40, 30, {9, 90, 9, 255});
    // menu-l.png is the picture of img2; img1 is not served, so the ad must come from img2. The
    // other two are the button's pictures, named after the last part of each package id.
    for (const char* file : {"menu-l.png", "harbour.jpg", "summit.jpg"})
        platform.files[std::string("https://studio.example/more/") + file] = picture;
    startMenu();
    settle();
    ASSERT_TRUE(shown("LegacyMenuAdPicture"));
    tap("LegacyMenuAdPicture");
    EXPECT_EQ(platform.links.back(), "market://details?id=com.railwright.metro&referrer=menu");
    EXPECT_FALSE(shown("LegacyMenuAdPicture")) << "a tap opens the link and closes the ad";
    // The ad must take itself off the stack of pages, or the next back key would go to an ad that
    // is no longer there.
    EXPECT_TRUE(StackManager::Instance->pages.empty());

    ASSERT_TRUE(shown("LegacyMoreGames"));
    auto* label = runtime.find("LegacyMoreGamesLabel")->findChild("Label")->getComponent<engine::Text>();
    EXPECT_EQ(label->text(), "Download & get 200 Coins");
    // The player's coins need not start at 0, so the gain is measured against the amount before
    // the visit.
    const int coins = prefs.getInt("CoinsAvalaibleInGame");
    tap("LegacyMoreGames");
    EXPECT_EQ(platform.links.back(), "market://details?id=com.railwright.harbour");
    native.installed.insert("com.railwright.harbour");
    // The first return pays 200 and moves the button on to summit; the second finds harbour
    // already recorded and summit not installed, so nothing is added.
    for (int visit = 0; visit < 2; ++visit) {  // back from the store, twice
        runtime.pause(true);
        runtime.pause(false);
        settle();
    }
    EXPECT_EQ(prefs.getInt("CoinsAvalaibleInGame"), coins + 200) << "paid once";
    EXPECT_EQ(prefs.getString("DownloadedMoreGames"), "com.railwright.harbour");
    ASSERT_TRUE(shown("LegacyMoreGames"));
    EXPECT_EQ(label->text(), "Download & get 150 Coins") << "the next game";
}

TEST_F(MenuPromotion, TheBackKeyClosesTheOlderFrontsMenuAd) {
    platform.documents[std::string(kServer) + "/config/" + settings.packageId + ".xml"] = olderFrontDocument();
    // Served this time without the button's pictures, as this test needs just the ad.
    platform.files["https://studio.example/more/menu-l.png"] = pngBytes(data, 40, 30, {9, 90, 9, 255});
    startMenu();
    settle();
    ASSERT_TRUE(shown("LegacyMenuAdPicture"));
    key(engine::Key::Back);
    settle();
    EXPECT_FALSE(shown("LegacyMenuAdPicture"));
    EXPECT_FALSE(shown("Exit")) << "the key closed the ad, not the menu";
    EXPECT_EQ(scene(), "MenuScene");
}

}  // namespace
