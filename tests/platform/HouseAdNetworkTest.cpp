/*
 * Drives a HouseAdNetwork inside a running engine and checks the order of the events its listener
 * hears. The fixture joins a runtime, a temporary folder and a configuration that the network
 * reads through a callback, so a test picks its advert by setting the configuration before it
 * loads or shows. An interstitial's load is answered from a worker thread and is awaited in real
 * time, while countdowns move with the simulated frames that the test ticks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/desktop/HouseAdNetwork.h"
#include "support/TempFolder.h"

namespace {

// Writes down every event and the thread it came from.
struct RecordingListener : AdNetwork::Listener {
    // Guards the list and the thread flag, because the worker may report an event while the test's
    // thread is reading.
    std::mutex lock;
    std::vector<std::string> events;
    bool offMainThread = false;
    // Taken when the listener is constructed, so the listener has to be built on the thread that
    // ticks the runtime.
    std::thread::id mainThread = std::this_thread::get_id();

    void note(const std::string& e) {
        std::lock_guard guard(lock);
        events.push_back(e);
        // Stays true once a single event has come from another thread.
        offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
    }
    // Returns a copy made under the lock, so a caller can compare it while more events arrive.
    std::vector<std::string> seen() {
        std::lock_guard guard(lock);
        return events;
    }
    void onInterstitialReady() override { note("ready"); }
    void onInterstitialLoadFailed(const std::string&) override { note("load failed"); }
    void onInterstitialOpened() override { note("opened"); }
    void onInterstitialClosed() override { note("closed"); }
    void onInterstitialShowFailed(const std::string&) override { note("show failed"); }
    // Rewarded and interstitial shows write the same words. A test tells them apart by which show
    // it called.
    void onRewardedOpened() override { note("opened"); }
    void onRewardedClosed() override { note("closed"); }
    void onRewardedGranted(const std::string& placement) override { note("granted " + placement); }
    void onRewardedShowFailed(const std::string&) override { note("show failed"); }
    // Left out of the record, so the expected lists hold only the course of the advert.
    void onRewardedAvailabilityChanged(bool) override {}
};

// The runtime comes first because the members below are built on it and must be destroyed before
// it. The configuration likewise precedes the network whose callback reads it.
struct HouseAds {
    engine::Runtime runtime;
    engine::InputSystem input{runtime};
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    test_support::TempFolder folder{"house-ads"};
    std::optional<HouseAd> configured;
    // The callback returns the configuration as it stands when called, so configure() takes effect
    // although the network already exists.
    HouseAdNetwork network{runtime, [this] { return configured; }};
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();

    HouseAds() {
        runtime.sceneRegistry().add("Scene", [](engine::SceneBuild& b) { b.scene().createObject("Ground"); });
        runtime.loadScene("Scene");
        network.initialize("key", listener);
    }
    void configure(const std::string& picture = {}, const std::string& video = {}) {
        // Joining the folder with an empty name would give the folder's own path, so an absent
        // picture or video is passed on as an empty string.
        configured = HouseAd{"Harbour Shunter", picture.empty() ? "" : (folder / picture).string(),
                             video.empty() ? "" : (folder / video).string()};
    }
    void run(float seconds) {
        // Ticks in steps of a sixtieth of a second without sleeping. The sum of floats can end a
        // frame late, so 0.1 s is six or seven ticks.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) runtime.tick(1.0f / 60.0f);
    }
    // Waits (in real time, at most seconds) for the worker's answer.
    std::vector<std::string> awaitEvents(std::size_t count) {
        // 500 naps of 10 ms make five seconds at most. On a timeout the events so far are
        // returned, and the caller's comparison fails instead of hanging.
        for (int i = 0; i < 500 && listener->seen().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return listener->seen();
    }
    // The flag includes switched-off objects, which the check on the still inactive close button
    // needs.
    engine::GameObject* object(const std::string& name) const { return runtime.find(name, true); }
    std::string text(const std::string& name) const {
        auto* o = object(name);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    void click(const std::string& name) {
        const auto tap = ui.clickObject(name);
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(tap.ok) << tap.message;
        run(0.1f);
    }
};

TEST(HouseAdNetwork, WithoutAConfigurationThereIsNoFill) {
    HouseAds h;
    h.network.loadInterstitial();
    EXPECT_FALSE(h.network.isRewardedVideoAvailable());
    h.network.showRewardedVideo("XRward");
    // The order counts: the load's failure must be recorded before the show's.
    EXPECT_EQ(h.awaitEvents(2), (std::vector<std::string>{"load failed", "show failed"}));
    EXPECT_FALSE(h.network.isInterstitialReady());
    EXPECT_EQ(h.object(HouseAdPanel::kPanelName), nullptr);
}

// The picture is decoded off the main thread; one that is missing or broken gives way
// to a card naming the game. Either way the ad can be closed only after three seconds.
TEST(HouseAdNetwork, AnInterstitialShowsThePromotionAndClosesAfterThreeSeconds) {
    struct Case {
        const char* name;
        // An empty string means that no file is written at all.
        const char* content;  // null: a real picture
        bool picture;
    };
    const Case cases[] = {{"picture", nullptr, true}, {"broken file", "not a picture", false}, {"missing", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HouseAds h;
        // A binary PPM of 64 by 36 pixels at three bytes each, so 6912 bytes must follow the
        // header.
        if (!c.content)
            h.folder.write("promo.ppm", "P6\n64 36\n255\n" + std::string(64 * 36 * 3, '\x7f'));
        else if (*c.content)
            h.folder.write("promo.ppm", c.content);
        // The path is configured in the missing case too, and the load must still report "ready".
        h.configure("promo.ppm");
        h.network.loadInterstitial();
        ASSERT_EQ(h.awaitEvents(1), std::vector<std::string>{"ready"});
        EXPECT_TRUE(h.listener->offMainThread) << "loaded on a worker thread";
        ASSERT_TRUE(h.network.isInterstitialReady());
        h.network.showInterstitial();
        // Showing uses up the loaded interstitial.
        EXPECT_FALSE(h.network.isInterstitialReady());
        EXPECT_EQ(h.text("AdLabel"), "Advert");
        const auto* content = h.object("AdContent")->getComponent<engine::Image>();
        // A texture of 0 means that no picture was decoded, and only then does the card carry a
        // title.
        EXPECT_EQ(content->texture() != 0, c.picture);
        EXPECT_EQ(h.text("AdTitle"), c.picture ? "<none>" : "Harbour Shunter");
        // 2.8 s and then 3.2 s in total lie on either side of the three-second limit, with room
        // for a frame of rounding.
        h.run(2.8f);
        EXPECT_FALSE(h.object(HouseAdPanel::kCloseButton)->activeSelf());
        h.run(0.4f);
        h.click(HouseAdPanel::kCloseButton);
        EXPECT_EQ(h.listener->seen(), (std::vector<std::string>{"ready", "opened", "closed"}));
        EXPECT_EQ(h.object(HouseAdPanel::kPanelName), nullptr);
    }
}

TEST(HouseAdNetwork, ARewardedCardRewardsOnlyWhenItRanToTheEnd) {
    HouseAds h;
    h.configure();
    ASSERT_TRUE(h.network.isRewardedVideoAvailable());
    h.network.showRewardedVideo("XRward");
    EXPECT_FALSE(h.network.isRewardedVideoAvailable()) << "one at a time";
    EXPECT_EQ(h.text("AdLabel"), "Advert");
    // Read before any frame has run, so the count is still the full five seconds.
    EXPECT_EQ(h.text("AdCountdown"), "Reward in 5");
    h.run(2.0f);
    EXPECT_EQ(h.text("Label"), "Skip");
    h.click(HouseAdPanel::kCloseButton);
    // Closed after two of the five seconds, so no "granted" lies between the two events.
    EXPECT_EQ(h.listener->seen(), (std::vector<std::string>{"opened", "closed"}));

    h.network.showRewardedVideo("XRward");
    h.run(HouseAdNetwork::kCardSeconds + 0.1f);
    EXPECT_EQ(h.text("Label"), "Close");
    EXPECT_EQ(h.text("AdCountdown"), "Reward earned");
    h.click(HouseAdPanel::kCloseButton);
    // The list runs on from the first show. The grant comes before the close.
    EXPECT_EQ(h.listener->seen(), (std::vector<std::string>{"opened", "closed", "opened", "granted XRward", "closed"}));
}

// With the promotion video cached and a player for it, the video sets the length.
TEST(HouseAdNetwork, ThePromotionVideoRunsForItsOwnLength) {
    HouseAds h;
    // The content need not be a real video, since the player below never opens the file.
    h.folder.write("promo.mp4", "video bytes");
    h.configure({}, "promo.mp4");
    std::string played;
    h.network.setVideoPlayer([&](engine::GameObject& area, const std::string& path) {
        played = path;
        EXPECT_EQ(area.name(), "AdContent");
        // The returned length in seconds replaces the card's five, so 2.1 s of frames is enough
        // for the reward.
        return 2.0f;
    });
    h.network.showRewardedVideo("TrainUnlock");
    EXPECT_EQ(played, (h.folder / "promo.mp4").string());
    h.run(2.1f);
    // The reward comes when the video ends. Nobody pressed the button, so there is no "closed"
    // yet.
    EXPECT_EQ(h.listener->seen(), (std::vector<std::string>{"opened", "granted TrainUnlock"}));
}

}  // namespace
