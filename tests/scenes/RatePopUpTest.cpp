/*
 * Exercises the star-rating popup from the decision to open it through star taps to the button
 * that closes it. A fixture loads a hub scene holding the service components, then a level scene
 * holding the popup, with recording fakes standing in for the platform, the native side and the
 * event client. Tests change the hub's shared configuration and saved game data directly, ask the
 * handler to open the popup for a level number, and then read back the scene objects, the rated
 * flag, the opened links and the tracked events. The hub must be loaded first, since both the
 * setup and the tests reach it through static instances.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsHandler_Korvane.h"
#include "analytics/EventNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Button.h"
#include "facebook/FacebookHandler_Korvane.h"
#include "frontend/ClickEventManager.h"
#include "scenes/RatePopUpInterface.h"
#include "services/FakeStudioPlatform.h"
#include "services/GameDataHandler.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/PluginManager.h"
#include "services/RatePopHandler.h"
#include "services/RatePopUp_Korvane.h"
#include "services/ServerDataHandler.h"
#include "support/RecordingAnalyticsClients.h"
#include "support/RecordingNativeSide.h"

namespace {

// The hub's object with its configuration (set by hand) and game data, and a level
// scene holding the star-rating popup as the level's builder lays it out.
struct RateWorld : ::testing::Test {
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    FakeStudioPlatform platform;
    RecordingNativeSide native;
    test_support::RecordingFacebookClient facebook;

    RateWorld() {
        facebook.initialised = true;
        ClickEventManager::ClearPages();
        runtime.setPreferences(&prefs);
        // The builder only runs at loadScene, so the fakes it captures through this must outlive
        // that load.
        runtime.sceneRegistry().add("PluginManager", [this](engine::SceneBuild& build) {
            engine::GameObject& o = build.scene().createObject("PluginManager");
            o.addComponent<PluginManager>(platform);
            o.addComponent<ServerDataHandler>(platform).BaseData.emplace();
            o.addComponent<GameDataHandler>();
            o.addComponent<KorvaneLibHandler_Korvane>(native, platform);
            o.addComponent<FacebookHandler_Korvane>(facebook, FacebookHandler_Korvane::Hub{});
            o.addComponent<AnalyticsHandler_Korvane>();
        });
        runtime.sceneRegistry().add("Level", [](engine::SceneBuild& build) { buildRatePopUp(build.scene()); });
        runtime.loadScene("PluginManager");
        runtime.tick(0.02f);
        PluginManager::Instance->isInternetAvailable = true;
        auto& rate = ServerDataHandler::Instance->BaseData->RatePopUp;
        rate.isEnabled = true;
        // Levels 3 and 7 are the listed ones in every test; 4 serves as the unlisted level.
        rate.levelNumbers = {3, 7};
        runtime.loadScene("Level");
        runtime.tick(0.02f);
        // Drops whatever start-up recorded, so that a test can compare the links with an exact
        // list or count.
        native.calls.clear();
        platform.links.clear();
    }
    // The covered flag is static and outlives the fixture. A test that ends with the popup still
    // open would otherwise hand a covered page to the next one.
    ~RateWorld() override { ClickEventManager::SetCoveredByOutsidePage(false); }

    RatePopUp_Korvane& popUp() { return *RatePopUp_Korvane::Instance; }
    bool shown(const char* name) {
        // A name that finds nothing counts as not shown, so an expected absence also passes when
        // the object doesn't exist.
        engine::GameObject* o = runtime.find(name);
        return o && o->activeInHierarchy();
    }
    bool up() { return shown("RatePopUp"); }
    // The stars are objects named "0" to "4", so index i stands for i + 1 stars. The star must
    // exist, as the lookup is dereferenced unchecked.
    void tapStar(int i) { popUp().StarClicked(*runtime.find(std::to_string(i))); }
    void press(const char* name) {
        // Invokes the click handlers directly, without a touch, so it doesn't test whether the
        // button is visible or reachable; tests check that with shown().
        runtime.find(name)->getComponent<engine::Button>()->onClick().invoke();
        runtime.tick(0.02f);
    }
    int filled() {
        int n = 0;
        // Counts each star's first child by its own active flag, which doesn't depend on whether
        // the popup above it is showing.
        for (int i = 0; i < 5; ++i) n += runtime.find(std::to_string(i))->child(0).activeSelf();
        return n;
    }
    bool rated() { return GameDataHandler::Instance->GameData->isRated; }
    // The rating popup's answers the event tracking received, in order.
    std::vector<std::string_view> answersTracked() const {
        std::vector<std::string_view> out;
        // Events form the outer loop, which keeps the order they were sent in; names outside the
        // rating table are skipped.
        for (const auto& e : facebook.events)
            for (std::string_view name : eventnames::kRatingPopup)
                if (e.name == name) out.push_back(name);
        return out;
    }
};

TEST_F(RateWorld, OpensOnlyAfterAListedLevelWhileUnrated) {
    // Each refusal breaks one condition alone: an unlisted level, then the popup disabled, then a
    // player who has already rated. Each is restored before the next, so the final opening shows
    // that nothing else was holding it back.
    EXPECT_FALSE(RatePopHandler::Instance->ShowRatePopUp(4));
    EXPECT_FALSE(up());
    ServerDataHandler::Instance->BaseData->RatePopUp.isEnabled = false;
    EXPECT_FALSE(RatePopHandler::Instance->ShowRatePopUp(3));
    ServerDataHandler::Instance->BaseData->RatePopUp.isEnabled = true;
    GameDataHandler::Instance->GameData->isRated = true;
    EXPECT_FALSE(RatePopHandler::Instance->ShowRatePopUp(3));
    GameDataHandler::Instance->GameData->isRated = false;
    EXPECT_TRUE(RatePopHandler::Instance->ShowRatePopUp(3));
    EXPECT_TRUE(up());
    EXPECT_TRUE(ClickEventManager::CoveredByOutsidePage()) << "the result page beneath holds still";
    EXPECT_FALSE(shown("LaterButton")) << "the configuration leaves 'later' out";
}

TEST_F(RateWorld, StarTapsFillTheStarsAndChooseTheAnswer) {
    RatePopHandler::Instance->ShowRatePopUp(3);
    EXPECT_FALSE(shown("RateButton"));
    EXPECT_FALSE(shown("ThankYouButton"));
    struct Tap {
        int star;
        int stars;
        bool rate;  // the rate button, else the thank-you one
    };
    // The taps go up and down (3, 4, 1, 5, 2 stars), so a lower choice must also clear stars
    // filled earlier. Four or five stars bring up the rate button, three or fewer the thank-you
    // one, and the two swap on every tap.
    for (const Tap& t : {Tap{2, 3, false}, Tap{3, 4, true}, Tap{0, 1, false}, Tap{4, 5, true}, Tap{1, 2, false}}) {
        tapStar(t.star);
        EXPECT_EQ(popUp().selectedStars, t.stars) << "star " << t.star;
        EXPECT_EQ(filled(), t.stars) << "star " << t.star;
        EXPECT_EQ(shown("RateButton"), t.rate) << "star " << t.star;
        EXPECT_EQ(shown("ThankYouButton"), !t.rate) << "star " << t.star;
    }
}

TEST_F(RateWorld, RateOpensTheStoreAndThankYouKeepsFeedbackBothMarkRated) {
    RatePopHandler::Instance->ShowRatePopUp(7);
    tapStar(4);
    press("RateButton");
    EXPECT_FALSE(up());
    EXPECT_FALSE(ClickEventManager::CoveredByOutsidePage());
    EXPECT_TRUE(rated());
    EXPECT_EQ(platform.links, (std::vector<std::string>{"market://details?id=com.railwright.game"}));
    EXPECT_FALSE(RatePopHandler::Instance->ShowRatePopUp(7)) << "never again once rated";

    // Clears the flag that the first answer set, as the popup would otherwise refuse to open a
    // second time.
    GameDataHandler::Instance->GameData->isRated = false;
    RatePopHandler::Instance->ShowRatePopUp(7);
    EXPECT_EQ(filled(), 0) << "every opening starts with no stars";
    tapStar(1);
    press("ThankYouButton");
    EXPECT_TRUE(rated());
    // The one link is still that of the earlier rate press.
    EXPECT_EQ(platform.links.size(), 1u) << "feedback does not go to the store";
    EXPECT_EQ(answersTracked(), (std::vector<std::string_view>{eventnames::kRateButton, eventnames::kThankYouButton}));
}

TEST_F(RateWorld, LaterAndNoThanksLeaveThePlayerUnrated) {
    // Must be set before the popup opens for this test to see the button.
    ServerDataHandler::Instance->BaseData->RatePopUp.isNotNowButton = true;
    RatePopHandler::Instance->ShowRatePopUp(3);
    ASSERT_TRUE(shown("LaterButton"));
    press("LaterButton");
    EXPECT_FALSE(up());
    EXPECT_FALSE(rated());
    EXPECT_TRUE(RatePopHandler::Instance->ShowRatePopUp(7)) << "the next listed level asks again";
    press("RateNoThanks");
    EXPECT_FALSE(up());
    EXPECT_FALSE(rated());
    // Closing with no thanks adds no name from the rating table, so the earlier answer stands
    // alone.
    EXPECT_EQ(answersTracked(), (std::vector<std::string_view>{eventnames::kLaterButton}));
}

}  // namespace
