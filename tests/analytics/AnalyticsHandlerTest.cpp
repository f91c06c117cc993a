/*
 * Checks which events the hub's page reports and advert requests produce at the social network's
 * client and the attribution client. The fixture loads a scene holding the hub and its handlers
 * over recording clients and runs one frame, so tests start with working singletons. A report
 * enters through the hub, passes the analytics handler and ends in the clients' event lists. The
 * tests of the start sequence answer the platform's first probe by hand and then run frames,
 * because the hand-over to the next scene and the social client's start take place over later
 * ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AnalyticsHandler_Korvane.h"
#include "analytics/AppsFlyerHandler.h"
#include "analytics/EventNames.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "facebook/FacebookHandler_Korvane.h"
#include "services/FakeStudioPlatform.h"
#include "services/MainThread.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "support/RecordingAnalyticsClients.h"

namespace {

using Page = AnalyticsHandler_Korvane::Page;
using test_support::RecordingAttributionClient;
using test_support::RecordingFacebookClient;

const std::string kServer = "https://studio.example";

// The start scene's hub object with the configuration reader, the social network's
// handler, the attribution handler and the analytics handler, over recording clients.
struct TrackingWorld : ::testing::Test {
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    FakeStudioPlatform platform;
    RecordingFacebookClient facebook;
    RecordingAttributionClient attribution;

    TrackingWorld() {
        // The count is static and would carry over from one test to the next, so each fixture
        // starts it at zero.
        PluginManager::LevelFailCount = 0;
        // Reports reach the social client only while this is true; tests of the unstarted client
        // turn it off again.
        facebook.initialised = true;
        runtime.setPreferences(&prefs);
        // The lambda runs when the scene is loaded below, and it captures the fixture because the
        // components keep working with the platform and the clients declared above.
        runtime.sceneRegistry().add("PluginManager", [this](engine::SceneBuild& build) {
            engine::GameObject& object = build.scene().createObject("PluginManager");
            auto& hub = object.addComponent<PluginManager>(platform);
            StudioSettings settings = StudioSettings::builtIn();
            // The settings point at the same address that the tests use as the key prefix in
            // platform.documents; a differing address would leave the configuration document
            // unfound.
            settings.pointAt(kServer);
            hub.useSettings(settings);
            object.addComponent<ServerDataHandler>(platform);
            object.addComponent<MainThread>();
            object.addComponent<FacebookHandler_Korvane>(facebook, FacebookHandler_Korvane::Hub{});
            object.addComponent<AnalyticsHandler_Korvane>();
            auto& flyer = object.addComponent<AppsFlyerHandler>(attribution);
            // Key and package are filled in after the component has been added, so the attribution
            // client has to be started later than addComponent() for it to receive them.
            flyer.AppFlyersID = "developer-key";
            flyer.packageId = "com.railwright.game";
        });
        // The hand-over loads this scene by name, so it has to be registered even though it holds
        // only one bare object.
        runtime.sceneRegistry().add("BaseScene", [](engine::SceneBuild& build) { build.scene().createObject("Advert"); });
        runtime.loadScene("PluginManager");
        runtime.tick(0.02f);
    }
    PluginManager& hub() { return *PluginManager::Instance; }
    void frames(float seconds) {
        // Time moves in steps of 0.1 s: frames(0.2f) makes two ticks and frames(0.5f) makes five.
        for (float t = 0.0f; t < seconds; t += 0.1f) runtime.tick(0.1f);
    }
    std::vector<std::string> facebookNames() const {
        std::vector<std::string> names;
        for (const auto& e : facebook.events) names.push_back(e.name);
        return names;
    }
    std::vector<std::string> attributionNames() const {
        std::vector<std::string> names;
        for (const auto& e : attribution.events) names.push_back(e.name);
        return names;
    }
};

TEST(EventNames, PagesAreSentUnderTheirEnumeratorsOwnNames) {
    const std::vector<std::pair<Page, std::string>> table = {
        {Page::Menu_Page, "Menu_Page"},
        {Page::Game_Page, "Game_Page"},
        {Page::LC_page, "LC_page"},
        {Page::LF_page, "LF_page"},
        {Page::Pause_To_Home, "Pause_To_Home"},
        {Page::Revive_Clicked, "Revive_Clicked"},
        {Page::Revive_Success, "Revive_Success"},
        {Page::KorvaneAd_Clicked, "KorvaneAd_Clicked"},
        {Page::Level_Completed, "Level_Completed"},
        {Page::Level_Failed, "Level_Failed"},
        {Page::None, "None"},
    };
    // Comparing the sizes first catches a page added to the name table but not here, and the
    // assertion ends the test before the loop relies on the table.
    ASSERT_EQ(table.size(), eventnames::kPages.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The enumerator's value has to equal its row, Menu_Page 0 up to None 10, so inserting or
        // reordering pages fails here.
        EXPECT_EQ(static_cast<std::size_t>(table[i].first), i) << table[i].second;
        EXPECT_EQ(AnalyticsHandler_Korvane::PageName(table[i].first), table[i].second);
    }
}

TEST_F(TrackingWorld, TheAttributionServiceStartsWithTheBuildsKeyAndPackage) {
    EXPECT_EQ(attribution.key, "developer-key");
    EXPECT_EQ(attribution.appId, "com.railwright.game");
    EXPECT_EQ(attribution.starts, 1);
}

TEST_F(TrackingWorld, EveryNameReachesBothServicesOnceWithAndWithoutItsLevel) {
    std::vector<std::string> names(eventnames::kPages.begin(), eventnames::kPages.end());
    names.insert(names.end(), eventnames::kRatingPopup.begin(), eventnames::kRatingPopup.end());
    for (const auto& name : names) {
        // Both lists are emptied for each name, so index 0 is the report without a level and index
        // 1 the one with level 17.
        facebook.events.clear();
        attribution.events.clear();
        hub().SetReachedPage(name);
        hub().SetReachedPage(name, 17);
        ASSERT_EQ(facebook.events.size(), 2u) << name;
        ASSERT_EQ(attribution.events.size(), 2u) << name;
        EXPECT_EQ(facebook.events[0].name, name);
        EXPECT_EQ(facebook.events[0].valueToSum, 1.0);
        EXPECT_TRUE(facebook.events[0].parameters.empty()) << name;
        EXPECT_EQ(facebook.events[1].name, name);
        EXPECT_EQ(facebook.events[1].valueToSum, 1.0);
        // The social client gets the level as the number 17 under the event's own name, while the
        // attribution client gets the text "17". The outer parentheses keep the commas inside the
        // braces from splitting the macro's arguments.
        EXPECT_EQ(facebook.events[1].parameters, (FacebookClient::Parameters{{name, 17}}));
        EXPECT_EQ(attribution.events[0].name, name);
        // Without a level the attribution event still carries one value, the fixed word "Korvane",
        // whereas the social event has no parameters.
        EXPECT_EQ(attribution.events[0].values, (AttributionClient::Values{{name, "Korvane"}}));
        EXPECT_EQ(attribution.events[1].name, name);
        EXPECT_EQ(attribution.events[1].values, (AttributionClient::Values{{name, "17"}}));
    }
    // The enumerated overloads send the same names.
    facebook.events.clear();
    hub().SetReachedPage(Page::Level_Failed, 3);
    ASSERT_EQ(facebook.events.size(), 1u);
    EXPECT_EQ(facebook.events[0].parameters, (FacebookClient::Parameters{{"Level_Failed", 3}}));
}

TEST_F(TrackingWorld, WithoutAStartedSocialClientOnlyTheAttributionServiceHearsIt) {
    facebook.initialised = false;
    hub().SetReachedPage(std::string(eventnames::kLaterButton));
    // The handler drops the social half of the report, and the attribution half must not depend on
    // it.
    EXPECT_TRUE(facebook.events.empty());
    ASSERT_EQ(attribution.events.size(), 1u);
    EXPECT_EQ(attribution.events[0].values,
              (AttributionClient::Values{{"New_RatePop_later_Button_Clicked", "Korvane"}}));
}

TEST_F(TrackingWorld, TheInterstitialRequestsSendTheirPagesOnceAndAtOnce) {
    hub().ShowLevelCompletedInterstitialAd();
    // No frame runs between request and check, so the page has to be sent within the call itself.
    // The whole list is compared, which also rules out a second copy.
    EXPECT_EQ(facebookNames(), std::vector<std::string>{"LC_page"});
    EXPECT_EQ(attributionNames(), std::vector<std::string>{"LC_page"});
    hub().ShowPauseToHomeInterstitalAd();
    EXPECT_EQ(attributionNames(), (std::vector<std::string>{"LC_page", "Pause_To_Home"}));
    hub().ShowLevelFailedInterstitialAd();
    EXPECT_EQ(facebookNames(), (std::vector<std::string>{"LC_page", "Pause_To_Home", "LF_page"}));
}

TEST_F(TrackingWorld, AlternatingFailureAdsSendTheFailurePageOnlyWhenTheyAskForAnAd) {
    // The key is the server address followed by the path built from the package name; the flag in
    // this document turns the alternation on.
    platform.documents[kServer + "/config/com.railwright.game.json"] =
        R"({"version": {"armv7": "0.1.0"}, "isalterAds": true})";
    // Answering the probe lets the start go on, and the two frames after it give the configuration
    // time to be read. at(0) throws if no probe was asked for.
    platform.probes.at(0)(true);
    frames(0.2f);
    attribution.events.clear();
    for (int i = 0; i < 3; ++i) hub().ShowLevelFailedInterstitialAd();
    // Three failures give two reports, which fits an alternation that asks for an advert at the
    // first and third call and skips the second. Had it skipped the first, there would be one
    // report.
    EXPECT_EQ(attributionNames(), (std::vector<std::string>{"LF_page", "LF_page"}));
}

TEST_F(TrackingWorld, WithoutTheAnalyticsHandlerAReportIsDropped) {
    AnalyticsHandler_Korvane* handler = AnalyticsHandler_Korvane::Instance;
    // destroy() below dereferences the pointer, so the test has to end here if the handler was
    // never created.
    ASSERT_NE(handler, nullptr);
    runtime.destroy(*handler);
    runtime.tick(0.02f);
    EXPECT_EQ(AnalyticsHandler_Korvane::Instance, nullptr);
    hub().ShowLevelCompletedInterstitialAd();
    EXPECT_TRUE(facebook.events.empty());
    // The attribution handler is still in the scene, yet it hears nothing: the hub reaches both
    // services through the analytics handler alone.
    EXPECT_TRUE(attribution.events.empty());
}

TEST_F(TrackingWorld, TheHandOverStartsTheSocialClientOnlyWhenTheDeviceHasANetwork) {
    facebook.initialised = false;
    platform.reachable = false;
    platform.probes.at(0)(false);
    frames(0.5f);
    // The scene change must go ahead without a network; only the social client's start is left
    // out.
    EXPECT_EQ(runtime.scene().name(), "BaseScene");
    EXPECT_EQ(facebook.initCalls, 0);
    EXPECT_FALSE(FacebookHandler_Korvane::Instance->isInitialized);
}

TEST_F(TrackingWorld, TheHandOverStartsTheSocialClientThroughTheMainThreadQueue) {
    facebook.initialised = false;
    platform.reachable = true;
    platform.probes.at(0)(true);
    frames(0.5f);
    ASSERT_EQ(facebook.initCalls, 1);
    EXPECT_FALSE(FacebookHandler_Korvane::Instance->isInitialized) << "until the client says it is done";
    // Runs the completion callback the client stored when it was initialised. Only then does the
    // handler count itself as initialised and activate the app, once.
    facebook.inits.at(0)();
    EXPECT_TRUE(FacebookHandler_Korvane::Instance->isInitialized);
    EXPECT_EQ(facebook.activations, 1);
}

}  // namespace
