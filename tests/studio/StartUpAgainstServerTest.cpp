#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "StudioServer.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "platform/desktop/DesktopStudioPlatform.h"
#include "promotion/MenuAdHandler_Korvane.h"
#include "scenes/StartScene.h"
#include "services/GameDataHandler.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using Fault = StudioServer::Fault;

const char* const kShippedExitGame = "https://files.railwright.example/promo/summit-express-exit.jpg";

// The game's start scene on the desktop's outside world, against a studio server on
// 127.0.0.1 (or none), run in real time until the menu opens. The studio's full-screen
// advert, when one comes up, is closed as a player would.
struct StartUp {
    test_support::TempFolder data{"studio"};
    engine::MemoryPreferences prefs;
    engine::Runtime runtime;
    DesktopStudioPlatform desktop;
    StudioServer server{RAILWRIGHT_STUDIO_SITE};
    bool menuOpened = false;
    bool advertShown = false;

    StartUp() {
        engine::Resources::setSharedRoot(RAILWRIGHT_ASSET_DIR);
        MenuAdHandler_Korvane::isAdLoaded = false;
        runtime.setPreferences(&prefs);
        desktop.reachability = [] { return true; };
        server.clock = [] { return std::string("01-02-2027#03:04:05"); };
    }
    ~StartUp() { desktop.disconnect(); }

    // Starts up with the studio's addresses on `server` (or offline) and runs until
    // the menu opens; returns the wall-clock seconds that took.
    // With `probeAhead` the probe goes out before the start scene, as the window sends it.
    double run(std::optional<std::string> serverUrl, double limitSeconds = 20.0, bool probeAhead = false) {
        StudioStart start;
        start.dataFolder = data.path();
        engine::net::HttpLimits limits;
        limits.connectSeconds = 1.0;
        limits.documentSeconds = 2.0;
        limits.lowSpeedSeconds = 1;
        if (serverUrl) {
            start.settings.pointAt(*serverUrl);
            desktop.connect(std::make_unique<engine::net::HttpClient>(
                                limits, [this](std::function<void()> work) { runtime.post(std::move(work)); }),
                            start.settings.probeUrl);
            if (probeAhead) desktop.probeAhead();
        }
        registerStartScene(runtime.sceneRegistry(), desktop, start);
        registerBaseScene(runtime.sceneRegistry());
        runtime.sceneRegistry().add("MenuScene", [this](engine::SceneBuild&) { menuOpened = true; });
        runtime.loadScene("PluginManager");
        const double seconds = runOn(limitSeconds);
        // The install counter's answer comes after the hand-over.
        if (serverUrl && menuOpened) runOn(1.0, [this] { return prefs.hasKey("CountIncreasedOnInstall"); });
        return seconds;
    }
    // Real time until `done` (by default: the menu is open) or the limit.
    double runOn(double limitSeconds, std::function<bool()> done = {}) {
        if (!done) done = [this] { return menuOpened; };
        const auto began = Clock::now();
        auto last = began;
        while (!done() && Clock::now() - began < std::chrono::duration<double>(limitSeconds)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = Clock::now();
            runtime.tick(std::chrono::duration<float>(now - last).count());
            last = now;
            if (MenuAdHandler_Korvane* advert = MenuAdHandler_Korvane::Instance; advert && advert->isShowing()) {
                advertShown = true;
                advert->Close();
            }
        }
        return std::chrono::duration<double>(Clock::now() - began).count();
    }
    PluginManager& hub() { return *PluginManager::Instance; }
    const BaseData& config() { return *ServerDataHandler::Instance->BaseData; }
    int year() {
        const std::time_t t = std::chrono::system_clock::to_time_t(hub().currentDateTime);
        std::tm tm{};
        localtime_r(&t, &tm);
        return tm.tm_year + 1900;
    }
};

TEST(StudioStartUp, OnlineTheServersConfigurationClockAndInstallCounterAreUsed) {
    StartUp s;
    ASSERT_GT(s.server.start(), 0);
    const double seconds = s.run(s.server.baseUrl());
    ASSERT_TRUE(s.menuOpened);
    EXPECT_LT(seconds, 5.0);
    EXPECT_TRUE(s.advertShown) << "the sample site promotes a game";
    EXPECT_TRUE(s.hub().isInternetAvailable);
    EXPECT_EQ(s.hub().startupState(), PluginManager::Startup::HandedOver);
    EXPECT_EQ(s.config().ExitGame.gameLink, s.server.baseUrl() + "/files/summit-express-landscape.png");
    EXPECT_EQ(s.config().InterstitialAds, std::vector<ADS>(3, ADS::IRONSOURCE));
    EXPECT_EQ(s.year(), 2027);
    EXPECT_EQ(s.server.installs("com.railwright.game"), 1);
    EXPECT_EQ(s.prefs.getString("CountIncreasedOnInstall"), "Increased");
    EXPECT_TRUE(std::filesystem::exists(s.data / "GameData.dat"));
}

// Whatever the server does wrong, start-up reaches the menu within the probe's and
// the requests' bounds, on the shipped copies and the device's clock.
TEST(StudioStartUp, EveryServerFaultEndsInTheMenuOnTheShippedCopies) {
    for (Fault fault : {Fault::Slow, Fault::ServerError, Fault::NotJson, Fault::Huge, Fault::CutOff}) {
        StartUp s;
        s.server.slowSeconds = 10.0;
        s.server.setFault(fault);
        ASSERT_GT(s.server.start(), 0);
        const double seconds = s.run(s.server.baseUrl());
        ASSERT_TRUE(s.menuOpened) << static_cast<int>(fault);
        EXPECT_LT(seconds, 8.0) << static_cast<int>(fault);
        EXPECT_TRUE(s.hub().isInternetAvailable) << "the probe page still answers";
        EXPECT_EQ(s.config().ExitGame.gameLink, kShippedExitGame) << static_cast<int>(fault);
        ASSERT_TRUE(ServerDataHandler::Instance->CommonData);
        EXPECT_EQ(ServerDataHandler::Instance->CommonData->MoreGames, "Railwright Studio");
        EXPECT_NE(s.year(), 2027) << "the device's clock";
        // Only a 2xx answer counts the install; otherwise the next start tries again.
        EXPECT_EQ(s.prefs.hasKey("CountIncreasedOnInstall"), fault == Fault::NotJson) << static_cast<int>(fault);
    }
}

TEST(StudioStartUp, HostileDocumentsAreCleanedAndTheClockOutOfRangeIsIgnored) {
    StartUp s;
    s.server.setFault(Fault::Hostile);
    ASSERT_GT(s.server.start(), 0);
    // Its version differs from the game's: start-up waits on the update dialog until
    // the player answers it.
    s.run(s.server.baseUrl(), 3.0);
    EXPECT_FALSE(s.menuOpened);
    EXPECT_EQ(s.hub().startupState(), PluginManager::Startup::UpdateDialog);
    s.runtime.sendMessage("PluginManager", "AlertCallback", "no");
    s.runOn(2.0);
    ASSERT_TRUE(s.menuOpened);
    const auto& ads = s.config().InterstitialAds;
    EXPECT_FALSE(ads.empty());
    EXPECT_LE(ads.size(), serverdata::kMaxListEntries);
    EXPECT_EQ(std::count(ads.begin(), ads.end(), ADS::IRONSOURCE), static_cast<long>(ads.size()));
    EXPECT_EQ(s.config().ExitGame.gameLink, "");
    EXPECT_EQ(s.config().ExitGame.gamePackage, "ab");
    EXPECT_EQ(s.config().InterstitialAdsShowingType, ADSHOWINGTYPE::ROTATIONAL);
    const CommonData& common = *ServerDataHandler::Instance->CommonData;
    EXPECT_EQ(common.MenuAd.KorvaneAd.Landscape_Link, "");
    EXPECT_EQ(common.MenuAd.KorvaneAd.PackageName, "....x");
    EXPECT_LE(common.MiniMoreGames.miniGamesPkg.size(), serverdata::kMaxListEntries);
    EXPECT_NE(s.year(), 2027);
    EXPECT_EQ(s.hub().startupState(), PluginManager::Startup::HandedOver);
}

TEST(StudioStartUp, WithoutNetworkOrWithTheServerGoneTheGameStartsOffline) {
    {
        StartUp s;
        s.desktop.reachability = [] { return false; };
        s.run(std::nullopt);
        ASSERT_TRUE(s.menuOpened);
        EXPECT_FALSE(s.hub().isInternetAvailable);
        EXPECT_EQ(s.config().ExitGame.gameLink, kShippedExitGame);
        EXPECT_FALSE(s.prefs.hasKey("CountIncreasedOnInstall"));
        EXPECT_TRUE(std::filesystem::exists(s.data / "GameData.dat"));
    }
    StartUp s;
    ASSERT_GT(s.server.start(), 0);
    const std::string gone = s.server.baseUrl();
    s.server.stop();
    const double seconds = s.run(gone);
    ASSERT_TRUE(s.menuOpened);
    EXPECT_LT(seconds, 3.0);
    EXPECT_FALSE(s.hub().isInternetAvailable);
}

// The probe sent before the start scene changes nothing the hub sees: the same answer
// and the same way into the menu, with the server up or gone. (That it is the hub's
// one probe, whichever comes first, is the next test.)
TEST(StudioStartUp, AProbeSentAheadIsTheHubsProbe) {
    for (const bool serverUp : {true, false}) {
        for (const bool ahead : {false, true}) {
            StartUp s;
            ASSERT_GT(s.server.start(), 0);
            const std::string url = s.server.baseUrl();
            if (!serverUp) s.server.stop();
            s.run(url, 20.0, ahead);
            ASSERT_TRUE(s.menuOpened) << serverUp << ahead;
            EXPECT_EQ(s.hub().isInternetAvailable, serverUp) << ahead;
            EXPECT_EQ(s.hub().startupState(), PluginManager::Startup::HandedOver) << ahead;
            EXPECT_EQ(s.advertShown, serverUp) << "the sample site's advert, online only; ahead: " << ahead;
            if (serverUp) {
                EXPECT_EQ(s.server.installs("com.railwright.game"), 1) << ahead;
            }
        }
    }
}

TEST(StudioStartUp, TheProbeSentAheadAnswersOnceWhicheverComesFirst) {
    for (const bool answeredFirst : {true, false}) {
        StartUp s;
        ASSERT_GT(s.server.start(), 0);
        s.desktop.connect(std::make_unique<engine::net::HttpClient>(
                              engine::net::HttpLimits{}, [&s](std::function<void()> work) { s.runtime.post(std::move(work)); }),
                          s.server.baseUrl() + "/");
        s.desktop.probeAhead();
        if (answeredFirst) s.runOn(5.0, [&s] { return !s.desktop.awaitingNetwork(); });
        std::vector<bool> answers;
        s.desktop.probeConnection([&answers](bool up) { answers.push_back(up); });
        EXPECT_EQ(answers.size(), answeredFirst ? 1u : 0u) << "an answer already in is given at once";
        s.runOn(5.0, [&answers] { return !answers.empty(); });
        s.runOn(0.1, [] { return false; });
        EXPECT_EQ(answers, std::vector<bool>{true}) << answeredFirst;
        EXPECT_EQ(s.server.requests(), 1) << answeredFirst;
        // Asked again, the probe goes out afresh.
        s.desktop.probeConnection([&answers](bool up) { answers.push_back(up); });
        s.runOn(5.0, [&answers] { return answers.size() == 2; });
        EXPECT_EQ(answers.size(), 2u);
        EXPECT_EQ(s.server.requests(), 2);
    }
}

}  // namespace
