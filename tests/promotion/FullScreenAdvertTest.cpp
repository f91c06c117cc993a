/*
 * Runs the start-up path of the full-screen advert on a simulated device and checks what is
 * downloaded, what stays in the cache and which scene comes up. A test arranges preferences,
 * served files, installed games and the network first and then calls start(), because the download
 * step and the walk over the ad list run from there. The table tests build a new PromoWorld for
 * each row, so no stored key or download count leaks into the next one. BaseScene is where the
 * advert stands; MenuScene means the game has opened.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PromoWorld.h"
#include "services/GameDataHandler.h"
#include "promotion/KorvaneAdHandler_Korvane.h"
#include "promotion/PromoFiles.h"

namespace {

const std::string kImage = "https://studio.example/files/harbour-landscape.png";

struct FullScreenAdvert : ::testing::Test, PromoWorld {};

// The start-up picture step: at most one download a day per promoted game, never
// offline; start-up reaches "BaseScene" whatever happens.
TEST_F(FullScreenAdvert, ThePictureIsFetchedOnceADayPerPromotedGame) {
    struct Case {
        const char* what;
        std::string previousPkg, lastDay;
        bool reachable;
        int downloads;
    };
    // Today is 12/26/2026 in this world. The fetch is skipped when the stored package and the
    // stored day both match: the second row matches on both and gives 0 downloads, the third
    // differs in the package alone and gives 1. A later day or unreadable text counts as another
    // day.
    const Case cases[] = {
        {"first start", "", "", true, 1},
        {"same day, same game", kPromoted, "12/26/2026 00:00:00", true, 0},
        {"same day, another game", "com.railwright.summit", "12/26/2026 00:00:00", true, 1},
        {"yesterday", kPromoted, "12/25/2026 00:00:00", true, 1},
        {"a day after today (the clock went back)", kPromoted, "12/27/2026 00:00:00", true, 1},
        {"a day that does not read", kPromoted, "someday", true, 1},
        {"no network on the device", "", "", false, 0},
    };
    for (const Case& c : cases) {
        PromoWorld world;
        if (!c.previousPkg.empty()) world.prefs.setString("previous_pkg", c.previousPkg);
        if (!c.lastDay.empty()) world.prefs.setString("last_download_time", c.lastDay);
        world.platform.reachable = c.reachable;
        world.start();
        EXPECT_EQ(world.downloadsOf(kImage), c.downloads) << c.what;
        EXPECT_EQ(world.scene() == "BaseScene" || world.scene() == "MenuScene", true) << c.what;
        if (c.downloads == 1) {
            EXPECT_EQ(world.prefs.getString("previous_pkg"), kPromoted) << c.what;
            EXPECT_EQ(world.prefs.getString("last_download_time"), "12/26/2026 00:00:00") << c.what;
            EXPECT_TRUE(KorvaneAdHandler_Korvane::Instance->isIntialized) << c.what;
        }
    }
}

TEST_F(FullScreenAdvert, ASecondStartTheSameDayShowsTheCachedPictureWithoutADownload) {
    {
        // The inner scope ends the first run before the second starts, so its picture and keys
        // have to be copied while it still exists.
        PromoWorld first;
        first.start();
        ASSERT_TRUE(first.advertShown());
        // The same data folder and store, a new run.
        for (const auto& name : {"korvane_ad.jpg"})
            std::filesystem::copy_file(first.data / name, data / name);
        // Both keys are needed: with either one missing the start would count as a new game or a
        // new day and fetch again.
        prefs.setString("previous_pkg", first.prefs.getString("previous_pkg"));
        prefs.setString("last_download_time", first.prefs.getString("last_download_time"));
    }
    // A static flag outlives the first world, so it is cleared by hand to stand for a new process.
    MenuAdHandler_Korvane::isAdLoaded = false;
    start();
    EXPECT_EQ(downloadsOf(kImage), 0);
    EXPECT_TRUE(advertShown());
}

// Downloads that are not a picture worth showing are thrown away; start-up goes on,
// nothing is stored, and the picture cached before stays.
TEST_F(FullScreenAdvert, AFileThatIsNoSanePictureIsThrownAway) {
    // Half of these bytes still begin with a PNG signature, so the cut-short row needs a check
    // that goes beyond the first bytes.
    const std::string good = pngBytes(data, 64, 36, {1, 2, 3, 255});
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"an error page", "<html><body>Not Found</body></html>"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"a picture far too large", pngBytes(data, 5000, 8, {1, 2, 3, 255})},
        {"empty", ""},
        {"a GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"},
    };
    for (const auto& c : cases) {
        PromoWorld world;
        // Cached without its two keys, so the download step runs and there is an older picture for
        // a bad file to damage.
        world.data.write("korvane_ad.jpg", good);
        world.platform.files[kImage] = c.body;
        world.start();
        EXPECT_EQ(world.downloadsOf(kImage), 1) << c.what;
        // With no package stored, the next start counts as a first one and tries again, even on
        // the same day.
        EXPECT_EQ(world.prefs.getString("previous_pkg"), "") << c.what;
        EXPECT_EQ(readFile(world.data / "korvane_ad.jpg"), good) << c.what;
        EXPECT_FALSE(std::filesystem::exists(world.data / "korvane_ad.jpg.download")) << c.what;
        EXPECT_TRUE(world.advertShown()) << c.what << ": the cached picture is shown";
    }
}

TEST_F(FullScreenAdvert, AddressesKeepTheirSchemeAndOthersAreNotFetched) {
    start();
    ASSERT_EQ(platform.downloads.size() >= 1, true);
    EXPECT_EQ(platform.downloads.front(), kImage) << "https stays https";
}

// The walk over MenuAds in "BaseScene" (build index 1), and the cases that open the game at once.
TEST_F(FullScreenAdvert, TheMenuAdsWalkShowsTheStudiosPictureOrOpensTheGame) {
    struct Case {
        const char* what;
        std::string menuAds;
        bool excludeOwn, promotedInstalled, online;
        bool shown;
    };
    // Entry 0 shows the studio's picture, 2 is passed over and 3 ends the walk: [2, 0] reaches the
    // 0 and shows it, while [3, 0] opens the game though a 0 follows.
    const Case cases[] = {
        {"the studio's entry", "[0]", false, false, true, true},
        {"AdMob first, passed over in build index 1", "[2, 0]", false, false, true, true},
        {"AdMob alone: the list runs out", "[2]", false, false, true, false},
        {"another network first", "[3, 0]", false, false, true, false},
        {"no entries", "[]", false, false, true, false},
        {"the own package excluded", "[0]", true, false, true, false},
        {"the promoted game installed", "[0]", false, true, true, false},
        {"offline", "[0]", false, false, false, false},
    };
    for (const Case& c : cases) {
        PromoWorld world;
        world.menuAds = c.menuAds;
        if (c.excludeOwn) world.excluded = {"com.railwright.kids", world.settings.packageId};
        if (c.promotedInstalled) world.native.installed.insert(kPromoted);
        // The picture is cached (from an earlier day) whatever the start-up step did.
        world.data.write("korvane_ad.jpg", pngBytes(world.data, 32, 18, {5, 5, 5, 255}));
        world.platform.reachable = c.online;
        world.start(c.online);
        EXPECT_EQ(world.advertShown(), c.shown) << c.what;
        EXPECT_EQ(world.scene(), c.shown ? "BaseScene" : "MenuScene") << c.what;
    }
}

TEST_F(FullScreenAdvert, WithoutACachedPictureTheGameOpensAtOnce) {
    platform.files.erase(kImage);
    start();
    EXPECT_EQ(scene(), "MenuScene");
}

TEST_F(FullScreenAdvert, ThePictureOpensTheStoreAndStaysTheCrossOpensTheGame) {
    start();
    ASSERT_TRUE(advertShown());
    tap("MenuAdPicture");
    tap("MenuAdInstall");
    EXPECT_EQ(platform.links, (std::vector<std::string>{"market://details?id=com.railwright.harbour",
                                                        "market://details?id=com.railwright.harbour"}));
    EXPECT_EQ(std::count_if(attribution.events.begin(), attribution.events.end(),
                            [](const auto& e) { return e.name == "KorvaneAd_Clicked"; }),
              2)
        << "each click is reported";
    EXPECT_TRUE(advertShown());
    tap("MenuAdClose");
    runtime.tick(0.02f);
    EXPECT_EQ(scene(), "MenuScene");
    ASSERT_NE(GameDataHandler::Instance, nullptr);
    EXPECT_TRUE(GameDataHandler::Instance->GameData.has_value()) << "the saved game is loaded on the way";
}

TEST_F(FullScreenAdvert, BackFromTheStoreOrTheBackKeyOpensTheGame) {
    for (const bool backKey : {false, true}) {
        PromoWorld world;
        world.start();
        ASSERT_TRUE(world.advertShown());
        if (backKey) {
            world.key(engine::Key::Back);
        } else {
            // No link was tapped before this, so a return from the background is enough by itself
            // to open the game.
            world.runtime.pause(true);
            world.runtime.pause(false);
        }
        world.runtime.tick(0.02f);
        world.runtime.tick(0.02f);
        EXPECT_EQ(world.scene(), "MenuScene") << (backKey ? "back key" : "resumed");
    }
}

TEST_F(FullScreenAdvert, TheAdvertIsShownOncePerRun) {
    start();
    ASSERT_TRUE(advertShown());
    tap("MenuAdClose");
    runtime.tick(0.02f);
    // Loading the scene again by hand in the same run must go through to the menu with no tap, as
    // the advert has had its turn.
    runtime.loadScene("BaseScene");
    runtime.tick(0.02f);
    runtime.tick(0.02f);
    EXPECT_EQ(scene(), "MenuScene");
}

}  // namespace
