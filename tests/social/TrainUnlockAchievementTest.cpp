/*
 * Checks that buying trains on the real train page unlocks the all-trains achievement at the tenth
 * train and not at the ninth. The fixture signs a player in to the desktop service, the test buys
 * one train, and the result is read back from the service's own database.
 */
#include <gtest/gtest.h>

#include "platform/desktop/DesktopGameServices.h"
#include "selection/TrainPageFixture.h"
#include "services/FakeStudioPlatform.h"
#include "services/PluginManager.h"
#include "social/GooglePlayGamesHandler.h"
#include "support/TempFolder.h"

namespace {

// The train page with the service hub beside it and the desktop game service
// behind it, a player signed in: what the player earns by buying trains is kept.
struct TrainPageWithServices : TrainPage {
    // Declared before services, so the folder outlives the service whose database file lies in it.
    test_support::TempFolder folder{"train-achievements"};
    FakeStudioPlatform platform;
    std::unique_ptr<DesktopGameServices> services;

    explicit TrainPageWithServices(const std::function<void(engine::Preferences&)>& prepare) : TrainPage(prepare) {
        DesktopGameServices::Setup setup;
        setup.database = folder / "gameservices.sqlite";
        // Answers at once, without a dialog, with the name that unlockedAt() later looks up.
        setup.askPlayerName = [](std::function<void(std::optional<std::string>)> answer) { answer("Ada"); };
        services = std::make_unique<DesktopGameServices>(setup);
        engine::GameObject& hub = runtime.createObject("PluginManager");
        hub.addComponent<PluginManager>(platform);
        hub.addComponent<GooglePlayGamesHandler>(*services);
        PluginManager::Instance->GoogleSignIn();
        run(0.1f);
    }
    ~TrainPageWithServices() {
        // The hub's components were given platform and services, which are destroyed before the
        // base class and its runtime. So the hub goes first, followed by a frame for the runtime.
        runtime.destroy(*runtime.find("PluginManager"));
        runtime.tick(0.02f);
    }

    std::optional<std::int64_t> unlockedAt(const std::string& id) {
        for (const auto& r : services->database().achievements("Ada"))
            if (r.id == id) return r.unlockedAt;
        return std::nullopt;
    }
};

TEST(TrainUnlockAchievements, BuyingTheLastTrainWithCoinsUnlocksTheAllTrainsAchievement) {
    TrainPageWithServices p([](engine::Preferences& prefs) {
        prefs.setInt("CoinsAvalaibleInGame", 250000);
        // Nine of ten trains are owned, and 250000 coins cover the last one at 200000.
        prefs.setString("UnlockedTrainString", "1111111110");
        prefs.setInt("UnlockedTrainCount", 9);
        for (int t = 1; t <= 9; ++t) prefs.setInt("t" + std::to_string(t), 1);
    });
    ASSERT_TRUE(GooglePlayGamesHandler::Instance->isSignIn);
    EXPECT_FALSE(p.unlockedAt("achievement_all_trains"));
    for (int i = 0; i < 9; ++i) p.press("Next");  // train 10: 200000
    p.press("Buy");
    EXPECT_EQ(p.prefs.getInt("UnlockedTrainCount"), 10);
    EXPECT_TRUE(p.unlockedAt("achievement_all_trains"));
}

TEST(TrainUnlockAchievements, NineTrainsBoughtAreNotAllTrains) {
    TrainPageWithServices p([](engine::Preferences& prefs) {
        prefs.setInt("CoinsAvalaibleInGame", 250000);
        prefs.setString("UnlockedTrainString", "1111111100");
        prefs.setInt("UnlockedTrainCount", 8);
    });
    for (int i = 0; i < 8; ++i) p.press("Next");  // train 9: 150000
    // The purchase succeeds and raises the count from 8 to 9, so only the number of trains keeps
    // the achievement locked.
    p.press("Buy");
    EXPECT_EQ(p.prefs.getInt("UnlockedTrainCount"), 9);
    EXPECT_FALSE(p.unlockedAt("achievement_all_trains"));
}

}  // namespace
