/*
 * Runs the game's ad manager inside AdWorld and checks which list entry it asks for, how often it
 * loads and what state it ends in. A test describes the ad lists, starts the game once, then
 * alternates requests with frames, because answers are read only after the runtime has ticked.
 * ScriptedAdNetwork plays the other side: its switches decide whether a load fills, fails or
 * waits, and its counters show what reached it. The manager exists only once start() has loaded
 * the scene, so ads() must not be called earlier.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdWorld.h"

namespace {

// Returns bare JSON members without braces, since AdWorld::start() puts them after the version
// block. The type is pasted unquoted and so must be a JSON number. All entries are alike, which
// leaves the index as the only way to tell positions apart: a length of 3 gives [4, 4, 4].
std::string interstitials(const char* type, int window, int length) {
    std::string entries;
    for (int i = 0; i < length; ++i) entries += i ? ", 4" : "4";
    return std::string("\"InterstitialAdsShowingType\": ") + type +
           ", \"BackupRotationalInterstitialAdsCount\": " + std::to_string(window) + ", \"InterstitialAds\": [" +
           entries + "]";
}

// The rewarded counterpart, with its own three member names. The comma is written before every
// entry but the first, so a length of 0 still gives a valid empty list.
std::string rewardedVideos(const char* type, int window, int length) {
    std::string entries;
    for (int i = 0; i < length; ++i) entries += i ? ", 4" : "4";
    return std::string("\"RewardedAdsShowingType\": ") + type +
           ", \"BackupRotationalRewardedAdsCount\": " + std::to_string(window) + ", \"RewardVideoAds\": [" + entries +
           "]";
}

// Each level start asks for an interstitial; it loads, is shown and closed.
TEST(AdManager, InterstitialRequestsWalkTheListByTheShowingType) {
    struct Case {
        const char* type;
        int window, length;
        // The index expected after each request; the number of values also sets how many load,
        // show and close cycles the case runs.
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"0", 0, 3, {0, 0, 0, 0}},  // NORMAL: always the first
        {"1", 0, 3, {0, 1, 2, 0}},  // ROTATIONAL: the first call moves -1 to 0
        {"2", 2, 3, {0, 1, 0, 1}},  // BACKUP_ROTATIONAL: within its window of two
        {"1", 0, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("type ") + c.type + ", length " + std::to_string(c.length));
        AdWorld w;
        w.start(interstitials(c.type, c.window, c.length));
        std::vector<int> walked;
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            w.ads().RequestInterstitial();
            // The load is answered within these frames; the index is read afterwards, while the ad
            // is still waiting to be shown.
            w.run(0.1f);
            walked.push_back(w.ads().RequestInterstitialIndex);
            ASSERT_EQ(w.ads().LoadedAd, ADS::IRONSOURCE) << "one loaded ahead";
            w.ads().RequestInterstitial();  // a request with one loaded is ignored
            w.ads().ShowInterstialAd();
            // Showing uses up the loaded ad at once, before the network reports the close.
            EXPECT_EQ(w.ads().LoadedAd, ADS::NONE);
            w.network.closeInterstitial();
            w.run(0.1f);
        }
        EXPECT_EQ(walked, c.positions);
        // RequestInterstitial() ran twice a cycle, eight times in all, yet four loads are
        // expected: this is what proves that the second request of a cycle was ignored.
        EXPECT_EQ(w.network.interstitialLoads, static_cast<int>(c.positions.size()));
        EXPECT_EQ(w.network.interstitialShows, static_cast<int>(c.positions.size()));
    }
}

// Without fill each failure moves on at once, one round of the list at most; the next
// level start begins the next round.
TEST(AdManager, FailedInterstitialLoadsRotateOnceRoundThenWait) {
    struct Case {
        const char* type;
        int window, length;
        std::vector<int> positions;  // of two rounds
    };
    // Both rounds stand back to back, and each visits every position once. With type 1 and three
    // entries the first round loads at 0, 1, 2 and the second at 1, 2, 0, so it does not restart
    // at the front. With type 2 position 2 is reached although the window is two: failures may
    // leave the window.
    const Case cases[] = {
        {"0", 0, 2, {0, 1, 0, 1}},
        {"1", 0, 3, {0, 1, 2, 1, 2, 0}},
        {"2", 2, 3, {0, 1, 2, 1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("type ") + c.type);
        AdWorld w;
        w.network.fill = false;
        std::vector<int> walked;
        // A whole round passes within one run(), so the index has to be sampled at each load;
        // reading it afterwards would show only the last position.
        w.network.onLoad = [&] { walked.push_back(w.ads().RequestInterstitialIndex); };
        w.start(interstitials(c.type, c.window, c.length));
        for (int round = 0; round < 2; ++round) {
            w.ads().RequestInterstitial();
            w.run(1.0f);
            // A spent round must end in NEWREQUEST rather than LOADING, because a request made
            // while loading is ignored and the second round would never begin.
            EXPECT_EQ(w.ads().LoadedAd, ADS::NEWREQUEST);
        }
        EXPECT_EQ(walked, c.positions);
        w.ads().ShowInterstialAd();
        EXPECT_EQ(w.network.interstitialShows, 0);
    }
}

TEST(AdManager, ALateAnswerIsAwaitedAndAStrayFailureIgnored) {
    AdWorld w;
    w.network.answerLate = true;
    w.start(interstitials("1", 0, 3));
    w.ads().RequestInterstitial();
    w.run(0.1f);
    // The first load is still unanswered here, so this call must leave both the state and the load
    // count alone.
    w.ads().RequestInterstitial();
    w.run(0.1f);
    EXPECT_EQ(w.ads().LoadedAd, ADS::LOADING);
    EXPECT_EQ(w.network.interstitialLoads, 1) << "a request under way takes no second";
    w.network.answerLoads();
    w.run(0.1f);
    EXPECT_EQ(w.ads().LoadedAd, ADS::IRONSOURCE);
    // A failure normally moves on to the next entry. With an ad already loaded it must neither
    // discard that ad nor start another load, hence the count of 1 below.
    w.network.events().onInterstitialLoadFailed("stale");
    w.run(0.1f);
    EXPECT_EQ(w.ads().LoadedAd, ADS::IRONSOURCE);
    EXPECT_EQ(w.network.interstitialLoads, 1);
}

// Lists that serve nothing: no request goes round without end, nothing fills, and the
// player's video button answers with the loading toast.
TEST(AdManager, ListsThatServeNothingMakeNoRequestLoop) {
    // The state and the load count are those expected of the interstitial side after four seconds.
    struct Case {
        const char* name;
        std::vector<ADS> list;
        ADS state;
        int loads;
    };
    // The longest list tried: each entry fails once, so the loads must equal its length and then
    // stop.
    const std::vector<ADS> huge(serverdata::kMaxListEntries, ADS::IRONSOURCE);
    const Case cases[] = {
        {"empty", {}, ADS::NONE, 0},
        {"cross-promotion", {ADS::KORVANE, ADS::KORVANE}, ADS::LOADING, 0},
        {"state values", {ADS::NONE, ADS::LOADING, ADS::NEWREQUEST}, ADS::LOADING, 0},
        {"idle networks", {ADS::ADMOB, ADS::VUNGLE, ADS::ENGINEVIDEO}, ADS::LOADING, 0},
        {"huge, no fill", huge, ADS::NEWREQUEST, static_cast<int>(huge.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld w;
        w.network.fill = false;
        w.network.rewardedAvailable = false;
        w.start("");
        // The lists are set as enum values after start-up, bypassing the JSON, and both ad kinds
        // get the same one. This has to come before the requests, which read them.
        w.config().InterstitialAds = w.config().RewardVideoAds = c.list;
        w.ads().RequestInterstitial();
        w.ads().RequestRewardedVideoAd();
        w.run(4.0f);
        EXPECT_EQ(w.ads().LoadedAd, c.state);
        EXPECT_EQ(w.network.interstitialLoads, c.loads);
        EXPECT_NE(w.ads().LoadedRewardedAd, ADS::IRONSOURCE);
        w.openTrainPage();
        w.press("freeCash");
        EXPECT_EQ(w.toast(), "Please Wait Ad Loading");
        EXPECT_TRUE(w.network.rewardedShows.empty());
    }
}

// While no video is available the check repeats every frame, walking the list.
TEST(AdManager, ARewardedVideoIsPolledForEveryFrameUntilOneIsAvailable) {
    AdWorld w;
    w.network.rewardedAvailable = false;
    w.start(rewardedVideos("1", 0, 2));
    w.ads().RequestRewardedVideoAd();
    std::vector<int> walked;
    for (int frame = 0; frame < 4; ++frame) {
        // Single ticks instead of run(), so that each frame's step is seen: with two entries the
        // index alternates 1, 0, 1, 0.
        w.runtime.tick(AdWorld::kFrame);
        walked.push_back(w.ads().RewardedVideoAdIndex);
        EXPECT_EQ(w.ads().LoadedRewardedAd, ADS::LOADING);
    }
    EXPECT_EQ(walked, (std::vector<int>{1, 0, 1, 0}));
    w.network.rewardedAvailable = true;
    // One frame is enough, as the poll asks again on every tick.
    w.runtime.tick(AdWorld::kFrame);
    EXPECT_EQ(w.ads().LoadedRewardedAd, ADS::IRONSOURCE);
}

TEST(AdManager, AVideoAskedForTooEarlyOrOfflineSaysWhy) {
    struct Case {
        bool online, loaded;
        const char* toast;
    };
    // The offline row has a video available, so its toast shows that the missing connection is the
    // reason given even then.
    const Case cases[] = {
        {false, true, "Network Not Available"},
        {true, false, "Please Wait Ad Loading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        AdWorld w;
        w.network.rewardedAvailable = c.loaded;
        w.start(rewardedVideos("1", 0, 1), c.online);
        w.ads().RequestRewardedVideoAd();
        w.openTrainPage();
        w.press("freeCash");
        w.run(0.6f);
        EXPECT_EQ(w.toast(), c.toast);
        EXPECT_TRUE(w.network.rewardedShows.empty());
        EXPECT_EQ(w.coins(), 0);
    }
}

}  // namespace
