/*
 * Checks when the older menu ad is downloaded, shown or skipped for the next scene, and when the
 * more-games button pays its coins. A test sets the link, version, preferences or installed games,
 * then calls read(), which feeds a configuration built from the world's values to ReadXML; the ad
 * and the button take their data from there, so ShowMenuAd() and SaveMoreGameDetails() come after
 * it. Frames must then pass for downloads and scene changes to finish. Results show in the panel's
 * visibility, the stored keys, the opened links and the count of next scenes.
 */
#include <gtest/gtest.h>

#include "PromoWorld.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "promotion/KorvaneAdHandler_Korvane.h"
#include "promotion/LegacyMenuAd.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/ReadXML.h"

namespace {

const std::string kAdImage = "https://files.example/harbour-l.png";

// The older ad front on its own: the configuration it read, the cache, the menu ad
// and the more-games button, with the outside world from tables.
struct LegacyWorld {
    test_support::TempFolder data{"legacy"};
    PromoPlatform platform;
    InstalledApps native;
    engine::MemoryPreferences prefs;
    // Declared after the preferences, platform and installed apps, so it is destroyed before them,
    // while the objects it and its components were given still exist.
    engine::Runtime runtime;
    ReadXML* xml = nullptr;
    LegacyMenuAd* menuAd = nullptr;
    MenuAdHandler* panel = nullptr;
    engine::GameObject* panelObject = nullptr;
    int nextScenes = 0;
    // Written in escaped form because read() pastes it straight into an XML attribute; the parsed
    // link has a plain ampersand.
    std::string linkto = "market://details?id=com.railwright.harbour&amp;referrer=menu";
    std::string need = "TRUE", version = "2";

    LegacyWorld() {
        // Both flags are static and survive from world to world, so a new run begins by clearing
        // them.
        LegacyMenuAd::shownThisRun = false;
        MoreGamesPopupHandler::isInstallingMoreGames = false;
        runtime.setPreferences(&prefs);
        platform.reachable = true;
        runtime.sceneRegistry().add("Next", [this](engine::SceneBuild& build) {
            ++nextScenes;
            build.scene().createObject("Next");
        });
        engine::GameObject& services = runtime.createObject("PluginManager");
        // Loading "Next" would otherwise destroy these components, and the tests go on using the
        // pointers xml, menuAd and panel after that.
        runtime.dontDestroyOnLoad(services);
        services.addComponent<KorvaneLibHandler_Korvane>(native, platform);
        services.addComponent<KorvaneAdHandler_Korvane>(platform, data.path());
        xml = &services.addComponent<ReadXML>(platform);
        menuAd = &services.addComponent<LegacyMenuAd>();
        menuAd->xml = xml;
        menuAd->nextSceneName = "Next";
        panelObject = &services.createChild("MenuAdPanel");
        panel = &panelObject->addComponent<MenuAdHandler>();
        panel->panel = panelObject;
        panel->menuAdBg = &panelObject->addComponent<engine::Image>();
        menuAd->handler = panel;
        platform.files[kAdImage] = pngBytes(data, 40, 30, {9, 90, 9, 255});
        runtime.tick(0.02f);
    }
    void read() {
        // A failed ASSERT leaves read() but not the test that called it. The table of files serves
        // img2 alone, so an ad that took img1 would fail to download.
        ASSERT_TRUE(xml->ReadText(R"(<gameconfigs>
              <gdetails st="1_2" lcaddelay="1" lfaddelay="1" adtoaddelay="3"/>
              <MainMoreGames linkto="Studio"/>
              <moregamepngs FolderLocation="https://files.example/more/"/>
              <moregame packageID="com.railwright.harbour" downloadcoins="200"/>
              <moregame packageID="com.railwright.summit" downloadcoins="0"/>
              <mg exitport="" exitland=""/>
              <share urlFB="" urlWA="" urlTW="" urlICON=""/>
              <adpref topVideo="0"/>
              <mpad need=")" + need + R"(" img1="https://files.example/harbour-p.png" img2=")" + kAdImage +
                                     R"(" version=")" + version + R"(" linkto=")" + linkto + R"("/>
            </gameconfigs>)",
                                     "test"));
    }
    void frames(float seconds) {
        // Steps of a twentieth of a second: frames(0.2f) makes about four, as the sum is kept in
        // float.
        for (float t = 0.0f; t < seconds; t += 0.05f) runtime.tick(0.05f);
    }
    bool shown() const { return panelObject->activeInHierarchy(); }
};

struct LegacyFront : ::testing::Test, LegacyWorld {};

TEST_F(LegacyFront, TheMenuAdFollowsItsVersionAndDayRules) {
    const std::string today = KorvaneAdHandler_Korvane::Instance->today();
    struct Case {
        const char* what;
        std::string need, storedVersion, storedDay;
        bool cached, installed;
        int downloads;
        bool shown;
    };
    // The configured version is "2" in each row. A download is skipped when the version matches,
    // the stored day is today and the picture is cached; another day or the stored version "1"
    // brings one. The word true is accepted as TRUE, true or True, while "yes" counts as no.
    const Case cases[] = {
        {"first time", "TRUE", "", "", false, false, 1, true},
        {"same version, cached today", "true", "2", today, true, false, 0, true},
        {"same version, cached another day", "True", "2", "01/02/2020 00:00:00", true, false, 1, true},
        {"a new version", "true", "1", today, true, false, 1, true},
        {"not needed", "false", "", "", false, false, 0, false},
        {"needed in other words", "yes", "", "", false, false, 0, false},
        {"the promoted game installed", "true", "", "", false, true, 0, false},
    };
    for (const Case& c : cases) {
        LegacyWorld world;
        world.need = c.need;
        if (!c.storedVersion.empty()) world.prefs.setString(LegacyMenuAd::kVersionKey, c.storedVersion);
        if (!c.storedDay.empty()) world.prefs.setString(LegacyMenuAd::kDayKey, c.storedDay);
        // The cache name is the last part of the package id in the link: com.railwright.harbour
        // gives harbour.jpg.
        if (c.cached) world.data.write("harbour.jpg", pngBytes(world.data, 8, 8, {1, 1, 1, 255}));
        if (c.installed) world.native.installed.insert("com.railwright.harbour");
        world.read();
        world.menuAd->ShowMenuAd();
        world.frames(0.2f);
        EXPECT_EQ(static_cast<int>(world.platform.downloads.size()), c.downloads) << c.what;
        EXPECT_EQ(world.shown(), c.shown) << c.what;
        if (c.downloads) {
            EXPECT_EQ(world.prefs.getString(LegacyMenuAd::kDayKey), today) << c.what;
            EXPECT_EQ(world.prefs.getString(LegacyMenuAd::kVersionKey), "2") << c.what;
        }
        // No row closes its ad, so a shown ad holds the count at 0, while a skipped one lets the
        // next scene in by now.
        world.frames(0.5f);
        EXPECT_EQ(world.nextScenes, c.shown ? 0 : 1) << c.what << ": the next scene waits for the ad";
    }
}

TEST_F(LegacyFront, OnlyMenuAdPicturesItWroteAreDeleted) {
    for (const char* name : {"korvane_ad.jpg", "AD0.jpg", "holiday.jpg", "summit.jpg"})
        data.write(name, pngBytes(data, 8, 8, {1, 1, 1, 255}));
    prefs.setString(LegacyMenuAd::kWrittenKey, "summit.jpg");  // the menu ad of an earlier promotion
    read();
    menuAd->ShowMenuAd();
    frames(0.2f);
    // Of the four pictures written above, summit.jpg alone is gone, as it was the one recorded
    // under kWrittenKey. The test does not write picture.png by name, but pngBytes is handed this
    // folder.
    EXPECT_EQ(data.entries(), (std::vector<std::string>{"AD0.jpg", "harbour.jpg", "holiday.jpg", "korvane_ad.jpg",
                                                        "picture.png"}));
    EXPECT_EQ(prefs.getString(LegacyMenuAd::kWrittenKey), "harbour.jpg");
}

TEST_F(LegacyFront, TheLinksPackageIdEndsAtTheAmpersandOrTheEnd) {
    // The id runs from id= to the ampersand or the end, and its last part names the picture:
    // com.b.trains&hl=fr gives com.b.trains and then trains.jpg.
    for (const auto& [link, picture] : {std::pair{"market://details?id=com.a.promo&amp;referrer=x", "promo.jpg"},
                                        std::pair{"market://details?id=com.a.promo", "promo.jpg"},
                                        std::pair{"https://store.example/app?id=com.b.trains&amp;hl=fr", "trains.jpg"}}) {
        LegacyWorld world;
        world.linkto = link;
        world.read();
        EXPECT_EQ(world.menuAd->imageName(), picture) << link;
    }
}

TEST_F(LegacyFront, AFailedDownloadGoesOnToTheNextSceneAndATapOpensTheLinkUnchanged) {
    platform.files.erase(kAdImage);
    read();
    menuAd->ShowMenuAd();
    frames(0.8f);
    EXPECT_FALSE(shown());
    EXPECT_EQ(nextScenes, 1);
    EXPECT_FALSE(std::filesystem::exists(data / "harbour.jpg"));

    // A new world also clears shownThisRun, without which the first half's call could count as the
    // run's one ad.
    LegacyWorld world;
    world.read();
    world.menuAd->ShowMenuAd();
    world.frames(0.2f);
    ASSERT_TRUE(world.shown());
    world.panel->ClickOnAd();
    EXPECT_EQ(world.platform.links,
              (std::vector<std::string>{"market://details?id=com.railwright.harbour&referrer=menu"}));
    EXPECT_FALSE(world.shown());
    world.frames(0.8f);
    EXPECT_EQ(world.nextScenes, 1);
    world.menuAd->ShowMenuAd();  // once a run
    world.frames(0.8f);
    EXPECT_EQ(world.platform.downloads.size(), 1u);
}

TEST_F(LegacyFront, InstallingThePromotedGamePaysItsCoinsOnce) {
    platform.files["https://files.example/more/harbour.jpg"] = pngBytes(data, 20, 20, {1, 1, 1, 255});
    platform.files["https://files.example/more/summit.jpg"] = pngBytes(data, 20, 20, {2, 2, 2, 255});
    read();
    engine::GameObject& button = runtime.createObject("MoreGameButton");
    auto& more = button.addComponent<MoreGamesPopupHandler>();
    more.xml = xml;
    more.MoreGameButton = &button;
    more.buttonImage = &button.addComponent<engine::Image>();
    std::string label;
    // These callbacks refer to locals of the test, so they are valid just until its body ends.
    more.setLabel = [&](const std::string& text) { label = text; };
    std::vector<int> credited;
    more.addCoins = [&](int coins) { credited.push_back(coins); };
    runtime.tick(0.02f);
    more.SaveMoreGameDetails();
    EXPECT_EQ(more.currentPackageMoreGame, "com.railwright.harbour");
    EXPECT_TRUE(button.activeInHierarchy());
    EXPECT_EQ(label, "Download & get 200 Coins");

    more.OpenGame();
    EXPECT_EQ(platform.links.back(), "market://details?id=com.railwright.harbour");
    // The installed games are looked at again on the return from the background; opening the store
    // pays nothing by itself.
    runtime.pause(true);
    runtime.pause(false);  // back without installing: nothing
    EXPECT_TRUE(credited.empty());
    more.OpenGame();
    native.installed.insert("com.railwright.harbour");
    runtime.pause(true);
    runtime.pause(false);
    EXPECT_EQ(credited, std::vector<int>{200});
    EXPECT_EQ(prefs.getString(MoreGamesPopupHandler::kPaidKey), "com.railwright.harbour");
    EXPECT_EQ(more.currentPackageMoreGame, "com.railwright.summit") << "the next game is offered";
    // The button now stands for summit, which is not installed, and harbour is recorded as paid,
    // so this return finds nothing to pay.
    runtime.pause(true);
    runtime.pause(false);  // coming back again pays nothing
    EXPECT_EQ(credited, std::vector<int>{200});

    // The next game pays nothing: no coins line; once it is installed too, nothing is left.
    more.OpenGame();
    native.installed.insert("com.railwright.summit");
    runtime.pause(true);
    runtime.pause(false);
    // addCoins is called even for a game worth 0, so the list gains a 0, and the game's id joins
    // the paid record after a #.
    EXPECT_EQ(credited, (std::vector<int>{200, 0}));
    EXPECT_EQ(prefs.getString(MoreGamesPopupHandler::kPaidKey), "com.railwright.harbour#com.railwright.summit");
    EXPECT_TRUE(more.currentPackageMoreGame.empty());
    EXPECT_FALSE(button.activeInHierarchy());
}

}  // namespace
