/*
 * Runs the hub's start-up against a fake platform and then uses its ads, links and toasts.
 * Start-up waits for the network probe, whose callback the tests call by hand; online it goes on
 * to the configuration and the version check, and it ends with the loading of "BaseScene".
 * Requests, dialogs, links and toasts collect in lists on the platform, and scene changes show
 * only after further ticks. What a test serves or configures therefore has to be in place before
 * the step that reads it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Text.h"
#include "services/FakeStudioPlatform.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "services/ToastPopupScript.h"

namespace {

const std::string kServer = "https://studio.example";

// A runtime whose start scene carries the hub and the configuration reader (on the
// studio server kServer, packed copies from the shipped assets), and a "BaseScene"
// that counts its visits.
struct HubWorld {
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    FakeStudioPlatform platform;
    int baseSceneLoads = 0;
    // Runs while the start scene is being built, so it must be assigned before start(); it would
    // run again if the scene were loaded again. The default does nothing, which lets the builder
    // call it unconditionally.
    std::function<void(PluginManager&)> configure = [](PluginManager&) {};

    HubWorld() {
        // The count is static and would otherwise carry over from an earlier test in the same
        // process.
        PluginManager::LevelFailCount = 0;
        runtime.setPreferences(&prefs);
        runtime.sceneRegistry().add("PluginManager", [this](engine::SceneBuild& build) {
            engine::GameObject& object = build.scene().createObject("PluginManager");
            auto& hub = object.addComponent<PluginManager>(platform);
            StudioSettings settings = StudioSettings::builtIn();
            settings.pointAt(kServer);
            // Comes before configure(hub), so that a test's own changes to Settings are not
            // overwritten by these.
            hub.useSettings(settings);
            object.addComponent<ServerDataHandler>(platform);
            configure(hub);
        });
        runtime.sceneRegistry().add("BaseScene", [this](engine::SceneBuild& build) {
            ++baseSceneLoads;
            build.scene().createObject("Advert");
        });
    }
    // Leaves the hub waiting for its probe: nothing moves on until a test calls platform.probes[0]
    // or lets the waiting time run out.
    void start() {
        runtime.loadScene("PluginManager");
        runtime.tick(0.02f);
    }
    // Advances in whole steps of 0.1 s, so 0.2 gives two ticks. Adding up floats can make a long
    // span one step longer, which is why the tests keep some distance from a deadline.
    void frames(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f) runtime.tick(0.1f);
    }
    PluginManager& hub() { return *PluginManager::Instance; }
    // Serves this game's document with the given members over the defaults.
    void serveBaseData(const std::string& members) {
        platform.documents[kServer + "/config/com.railwright.game.json"] = "{" + members + "}";
    }
};

// Tests use the members of HubWorld directly, while a table-driven test can still create a
// separate HubWorld for each row.
struct HubFixture : ::testing::Test, HubWorld {};

TEST_F(HubFixture, OfflineStartUpReachesBaseSceneAndTheHubSurvives) {
    platform.reachable = false;
    start();
    ASSERT_EQ(platform.probes.size(), 1u);
    EXPECT_EQ(runtime.scene().name(), "PluginManager") << "waits for the probe";
    platform.probes[0](false);
    runtime.tick(0.02f);
    EXPECT_EQ(runtime.scene().name(), "BaseScene");
    EXPECT_EQ(baseSceneLoads, 1);
    EXPECT_EQ(hub().startupState(), PluginManager::Startup::HandedOver);
    EXPECT_FALSE(hub().isInternetAvailable);
    EXPECT_TRUE(platform.fetched.empty()) << "no clock, no install count without network";
    EXPECT_TRUE(platform.dialogs.empty()) << "no version check offline";
    // The same object is found after the scene change, so the hub was carried over and not built
    // anew.
    EXPECT_EQ(runtime.find("PluginManager"), &hub().gameObject());
}

TEST_F(HubFixture, AProbeWithoutAnswerCountsAsOfflineAfterTenSeconds) {
    start();
    // With the tick in start() this makes about 9.8 s, just short of the limit; the next half
    // second passes it at about 10.3 s.
    frames(9.8f);
    EXPECT_EQ(runtime.scene().name(), "PluginManager");
    frames(0.5f);
    EXPECT_EQ(runtime.scene().name(), "BaseScene");
    // The late answer changes nothing.
    platform.probes[0](true);
    frames(0.2f);
    EXPECT_FALSE(hub().isInternetAvailable);
    EXPECT_EQ(baseSceneLoads, 1);
}

TEST_F(HubFixture, OnlineTheServerClockIsReadAndTheInstallCountedOnce) {
    platform.reachable = true;
    // Day, month and year, then the time after "#". The day comes first, so this is 1 February and
    // not 2 January.
    platform.documents["https://studio.example/time.php"] = "01-02-2027#03:04:05";
    const std::string counter = "https://studio.example/gamedownload/installcount.php?gamesid=com.railwright.game";
    platform.documents[counter] = "ok";
    serveBaseData(R"("version": {"armv7": "0.1.0"})");
    start();
    platform.probes[0](true);
    runtime.tick(0.02f);
    runtime.tick(0.02f);
    EXPECT_EQ(runtime.scene().name(), "BaseScene");
    const std::time_t t = std::chrono::system_clock::to_time_t(hub().currentDateTime);
    std::tm tm{};
    localtime_r(&t, &tm);
    EXPECT_EQ(tm.tm_year, 2027 - 1900);
    // tm_mon counts from 0, so 1 is February, just as tm_year counts from 1900.
    EXPECT_EQ(tm.tm_mon, 1);
    EXPECT_GE(hub().CurrentDateTime(), hub().currentDateTime);
    // This stored text marks the install as counted; it is written only when the request succeeds,
    // as the next test shows from the other side.
    EXPECT_EQ(prefs.getString("CountIncreasedOnInstall"), "Increased");
}

// No document is served for the counter, so that request fails. Start-up must reach "BaseScene"
// all the same, and the key stays unset so that the count is tried again next time.
TEST_F(HubFixture, AFailedInstallCountLeavesTheKeyForTheNextStart) {
    platform.reachable = true;
    serveBaseData(R"("version": {"armv7": "0.1.0"})");
    start();
    platform.probes[0](true);
    frames(0.2f);
    EXPECT_EQ(runtime.scene().name(), "BaseScene");
    EXPECT_EQ(platform.fetched.back(), kServer + "/gamedownload/installcount.php?gamesid=com.railwright.game");
    EXPECT_FALSE(prefs.hasKey("CountIncreasedOnInstall"));
}

// The versions are compared as plain text, with no trimming and no ordering: a trailing blank or a
// leading "V" is enough to ask. The "x86" entry equals the game's version in each row, so the
// asking rows also show that "armv7" is the one used.
TEST_F(HubFixture, OnlyAVersionThatDiffersAsksForTheUpdate) {
    struct Case {
        const char* configured;
        bool asks;
    };
    for (Case c : {Case{"1.4.0", false}, Case{"1.4.1", true}, Case{"1.4.0 ", true}, Case{"V1.4.0", true}}) {
        // A separate world per row, because start-up runs only once for each hub; the fixture's
        // own world is not started here.
        HubWorld f;
        f.configure = [&](PluginManager& h) { h.Settings.version = "1.4.0"; };
        f.serveBaseData(std::string(R"("version": {"armv7": ")") + c.configured + R"(", "x86": "1.4.0"})");
        f.start();
        f.platform.probes[0](true);
        f.frames(0.2f);
        EXPECT_EQ(f.platform.dialogs.size(), c.asks ? 1u : 0u) << c.configured;
        EXPECT_EQ(f.runtime.scene().name(), c.asks ? "PluginManager" : "BaseScene") << c.configured;
    }
}

TEST_F(HubFixture, BackFromTheStorePageStartUpGoesOnExactlyOnce) {
    configure = [](PluginManager& h) { h.Settings.version = "1.0"; };
    serveBaseData(R"("version": {"armv7": "1.1"})");
    start();
    platform.probes[0](true);
    runtime.tick(0.02f);
    ASSERT_EQ(platform.dialogAnswers.size(), 1u);
    EXPECT_EQ(platform.dialogs[0], "Please Update The Game To Latest Version!!!");
    // Accepting opens the store page but does not finish start-up; that waits for the pause and
    // resume below.
    platform.dialogAnswers[0](true);
    ASSERT_EQ(platform.links.size(), 1u);
    EXPECT_EQ(platform.links[0], "market://details?id=com.railwright.game");
    runtime.tick(0.02f);
    EXPECT_EQ(runtime.scene().name(), "PluginManager") << "waits while the store page is up";
    runtime.pause(true);
    runtime.pause(false);
    runtime.tick(0.02f);
    EXPECT_EQ(runtime.scene().name(), "BaseScene");
    // A second round trip, now with start-up finished, must not load the scene again.
    runtime.pause(true);
    runtime.pause(false);
    runtime.tick(0.02f);
    EXPECT_EQ(baseSceneLoads, 1);
}

// A configuration whose menu ads start with the studio's own passes through the
// cross-promotion step; each start-up state is left once, whatever comes late.
TEST_F(HubFixture, TheStudiosOwnMenuAdPassesThroughTheCrossPromotionStepOnce) {
    serveBaseData(R"("version": {"armv7": "0.1.0"}, "MenuAds": [0, 2])");
    start();
    platform.probes[0](true);
    frames(0.2f);
    EXPECT_EQ(hub().startupState(), PluginManager::Startup::HandedOver);
    // Each of these four calls could push start-up on by a step if it came at its own time. After
    // HandedOver they must do nothing: one visit to "BaseScene" and one request for the common
    // data.
    hub().OnServerDataLoaded();
    hub().OnKorvaneAdLoaded();
    hub().OnUpdateVersionCancel();
    hub().LoadNextScene();
    frames(0.2f);
    EXPECT_EQ(baseSceneLoads, 1);
    EXPECT_EQ(std::count(platform.fetched.begin(), platform.fetched.end(), kServer + "/config/CommonData.json"), 1);
}

// The start scene builds another object with a hub each time it is loaded. The later one has to
// give way, leaving Instance unchanged and sending no second probe.
TEST_F(HubFixture, ASecondStartSceneLeavesOneHub) {
    start();
    platform.probes[0](false);
    runtime.tick(0.02f);
    PluginManager* first = &hub();
    runtime.loadScene("PluginManager");
    frames(0.3f);
    EXPECT_EQ(PluginManager::Instance, first);
    int hubs = 0;
    // The surviving hub is in the persistent scene and a leftover one would be in the current
    // scene, so both are counted.
    runtime.persistentScene().forEachObject(
        [&](engine::GameObject& o) { hubs += o.getComponent<PluginManager>() != nullptr; });
    runtime.scene().forEachObject([&](engine::GameObject& o) { hubs += o.getComponent<PluginManager>() != nullptr; });
    EXPECT_EQ(hubs, 1);
    EXPECT_EQ(platform.probes.size(), 1u) << "start-up runs once";
}

TEST_F(HubFixture, AlternatingAdsAskAtTheFirstAndThirdFailure) {
    // The ad manager's side is counted here; its own tests are in tests/ads.
    struct CountingAds : AdMediation {
        int shows = 0;
        void RequestInterstitial() override {}
        void ShowInterstialAd() override { ++shows; }
        void RequestRewardedVideoAd() override {}
        void ShowRewardedVideoAd(RewardType_Korvane) override {}
    } ads;
    // The delay of 0.5 s is shorter than the second that passes after each failure below, so a
    // delayed ad comes due before the next failure is reported.
    serveBaseData(R"("version": {"armv7": "0.1.0"}, "isalterAds": true, "AdsDelay": {"LevelFailedDelay": 0.5})");
    start();
    // Set after start(), as the hub does not exist before the scene is loaded.
    hub().adMediation = &ads;
    platform.probes[0](true);
    frames(0.2f);
    for (int i = 0; i < 3; ++i) {
        hub().ShowLevelFailedInterstitialAd();
        frames(1.0f);
    }
    // With alternating ads, failures 1 and 3 show one and failure 2 does not, though it is still
    // counted: two shows, a count of 3.
    EXPECT_EQ(ads.shows, 2);
    EXPECT_EQ(PluginManager::LevelFailCount, 3);
}

// Text in the form of a package id opens that game's page; the other text goes into a publisher
// search unchanged, blank included.
TEST_F(HubFixture, MoreGamesOpensADetailsPageOrAPublisherSearch) {
    start();
    hub().MoreGames("com.studio.othergame");
    hub().MoreGames("Studio Games");
    ASSERT_EQ(platform.links.size(), 2u);
    EXPECT_EQ(platform.links[0], "market://details?id=com.studio.othergame");
    EXPECT_EQ(platform.links[1], "market://search?q=pub:Studio Games");
}

// Without an argument, MoreGames() takes its target from the common data, while RateUS() links to
// the package id in Settings, here changed from the built-in one.
TEST_F(HubFixture, TheConfiguredMoreGamesAndTheStoreLinkUseTheSettings) {
    platform.documents[kServer + "/config/CommonData.json"] = R"({"MoreGames": "com.railwright.summit"})";
    serveBaseData(R"("version": {"armv7": "0.1.0"})");
    configure = [](PluginManager& h) { h.Settings.packageId = "com.railwright.test"; };
    start();
    platform.probes[0](true);
    frames(0.2f);
    hub().MoreGames();
    hub().RateUS();
    EXPECT_EQ(platform.links, (std::vector<std::string>{"market://details?id=com.railwright.summit",
                                                        "market://details?id=com.railwright.test"}));
}

// With a toast panel the message rises into view and drops away again, on real time,
// so also while the game is frozen behind a panel; without one it goes to the platform.
TEST_F(HubFixture, ToastsUseThePanelWhenThereIsOne) {
    start();
    hub().ShowToast("no panel yet");
    ASSERT_EQ(platform.toasts.size(), 1u);

    engine::GameObject& root = runtime.createObject("ToastCanvas");
    auto& toast = root.addComponent<ToastPopupScript>();
    engine::GameObject& panel = root.createChild("ToastPopUp");
    // The panel starts at the hidden height, which the first check after the message relies on.
    panel.transform().setLocalPosition({0.0f, ToastPopupScript::kHidden, 0.0f});
    toast._panel = &panel;
    toast.ToastContent = &panel.addComponent<engine::Text>();
    hub().toastPopUp = &toast;
    // Game time stands still from here on, so movement of the panel can come only from real time.
    runtime.clock().setTimeScale(0.0f);

    hub().ShowToast("500 Coins added successfully");
    EXPECT_EQ(toast.ToastContent->text(), "500 Coins added successfully");
    // The three checks fall about 0.4, 1.6 and 3.1 s after the message: still down, fully up, and
    // down again. Changing the toast's timing means moving these spans as well.
    frames(0.4f);
    EXPECT_FLOAT_EQ(panel.transform().localPosition().y, ToastPopupScript::kHidden);
    frames(1.2f);
    EXPECT_NEAR(panel.transform().localPosition().y, ToastPopupScript::kShown, 0.01f);
    frames(1.5f);
    EXPECT_NEAR(panel.transform().localPosition().y, ToastPopupScript::kHidden, 0.01f);
    // Still the one toast from before the panel was set, so the second message did not go to the
    // platform too.
    EXPECT_EQ(platform.toasts.size(), 1u);
    // The canvas has to be in the persistent scene, or the next scene change would take the panel
    // away from the hub.
    EXPECT_NE(runtime.persistentScene().find("ToastCanvas"), nullptr);
}

}  // namespace
