/*
 * Checks that ad reports raised on foreign threads reach the adapter's client on the main thread,
 * once for each video, and not at all after the adapter is destroyed. The adapter hands reports
 * over through the MainThread component, so nothing is counted until the runtime ticks.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ScriptedAdNetwork.h"
#include "ads/IronSourceHandler.h"
#include "engine/core/Runtime.h"
#include "services/MainThread.h"

// Small on purpose: scripts/test also builds it under ThreadSanitizer. Networks that
// report from threads of their own, all at once and twice over, still settle each video
// once, on the main thread.
namespace {

// Must be constructed on the thread that ticks the runtime, since that thread's id is what
// callbacks are compared with. The counters are plain ints and rely on callbacks arriving on that
// one thread.
struct CountingClient : IronSourceHandler::Client {
    std::thread::id mainThread = std::this_thread::get_id();
    int finished = 0, closedEarly = 0, offThread = 0;
    bool isOnline() const override { return true; }
    void OnInterstitialLoaded() override {}
    void OnInterstitialLoadFailed() override {}
    void OnRewardedVideoAvailable() override {}
    void OnRewardedVideoNotAvailable() override {}
    void OnRewardedVideoFinished() override { count(finished); }
    void OnRewardVideoMiddleClosed() override { count(closedEarly); }
    void count(int& n) {
        ++n;
        if (std::this_thread::get_id() != mainThread) ++offThread;
    }
};

TEST(AdapterThreads, ReportsFromOtherThreadsSettleEachVideoOnceOnTheMainThread) {
    engine::Runtime runtime;
    ScriptedAdNetwork network;
    CountingClient client;
    engine::GameObject& hub = runtime.createObject("PluginManager");
    hub.addComponent<MainThread>();
    auto& adapter = hub.addComponent<IronSourceHandler>(network);
    adapter.client = &client;
    runtime.tick(0.02f);
    constexpr int kVideos = 20;
    for (int i = 0; i < kVideos; ++i) {
        // A show is refused while another video is up, so this also proves that the previous round
        // was fully settled.
        ASSERT_TRUE(adapter.ShowRewardedVideo("XRward"));
        network.watchFromOtherThreads();
        for (int f = 0; f < 5; ++f) runtime.tick(0.02f);
    }
    // Doubled reports for 20 videos must give 20, not 40.
    EXPECT_EQ(client.finished, kVideos);
    EXPECT_EQ(client.closedEarly, 0);
    EXPECT_EQ(client.offThread, 0);
    EXPECT_FALSE(adapter.isShowing());
}

// The adapter can go while a network still answers: its late reports are dropped.
TEST(AdapterThreads, ReportsAfterTheAdapterIsGoneAreDropped) {
    engine::Runtime runtime;
    ScriptedAdNetwork network;
    CountingClient client;
    engine::GameObject& hub = runtime.createObject("PluginManager");
    hub.addComponent<MainThread>();
    // The adapter sits on an object of its own, so destroying it leaves MainThread alive on the
    // hub to run whatever the late reports post.
    engine::GameObject& ads = runtime.createObject("Ads");
    auto& adapter = ads.addComponent<IronSourceHandler>(network);
    adapter.client = &client;
    runtime.tick(0.02f);
    ASSERT_TRUE(adapter.ShowRewardedVideo("XRward"));
    runtime.destroy(ads);
    runtime.tick(0.02f);
    network.watchFromOtherThreads();
    for (int f = 0; f < 5; ++f) runtime.tick(0.02f);
    EXPECT_EQ(client.finished, 0);
    EXPECT_EQ(IronSourceHandler::Instance, nullptr);
}

}  // namespace
