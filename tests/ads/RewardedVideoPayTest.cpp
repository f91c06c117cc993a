/*
 * Follows a rewarded video from the button on the train page through the scripted network to the
 * stored coins or unlock count. Each test starts with a video loaded, shows it, lets the network
 * report an ending in some order, and reads the result after settle(). Beside the payment they
 * check that time scale, sound, page cover and back key return to what they were, and that another
 * video is ready.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdWorld.h"
#include "services/KorvaneLibHandler_Korvane.h"

namespace {

// The train page with one rewarded video loaded ahead and the sound at 0.8.
struct VideoOnTheTrainPage : AdWorld {
    // The order matters: the configuration must be loaded before a video can be requested, and the
    // volume is set before any show so that there is a distinctive value to restore.
    VideoOnTheTrainPage() {
        start(R"("RewardedAdsShowingType": 1, "RewardVideoAds": [4, 4])");
        openTrainPage();
        audio.setListenerVolume(0.8f);
        ads().RequestRewardedVideoAd();
        run(0.1f);
    }
    // The free-cash video, shown and held up by the network.
    void showFreeCash() {
        // press() also runs a few frames, so the show has reached the network before its placement
        // name is checked.
        press("freeCash");
        ASSERT_EQ(network.rewardedShows.back(), "FreeCashTrainSelection");
    }
    // A close without a reward is not final until the late reward period has passed, so balances
    // are read only after it, with half a second to spare.
    void settle() { run(IronSourceHandler::kLateRewardSeconds + 0.5f); }
};

TEST(RewardedVideoPay, EachShownVideoPaysOnceHoweverTheNetworkReportsIt) {
    struct Case {
        const char* name;
        std::function<void(ScriptedAdNetwork&)> end;
        int paid;
    };
    const Case cases[] = {
        {"watched to the end", [](ScriptedAdNetwork& n) { n.watchToTheEnd(); }, 500},
        {"closed early", [](ScriptedAdNetwork& n) { n.closeEarly(); }, 0},
        {"reward reported twice", [](ScriptedAdNetwork& n) { n.rewardTwice(); }, 500},
        {"reward after the close", [](ScriptedAdNetwork& n) { n.rewardAfterClose(); }, 500},
        {"reward and close from other threads, twice each", [](ScriptedAdNetwork& n) { n.watchFromOtherThreads(); },
         500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoOnTheTrainPage w;
        // The counter is static and may not be zero here, so it is compared with its value before
        // the show.
        const int backKeyTakers = KorvaneLibHandler_Korvane::interfaceBackKeyListeners;
        w.showFreeCash();
        EXPECT_EQ(KorvaneLibHandler_Korvane::interfaceBackKeyListeners, backKeyTakers + 1) << "no exit dialog beneath";
        EXPECT_EQ(w.runtime.clock().timeScale(), 0.0f) << "the game holds still behind the video";
        EXPECT_EQ(w.audio.listenerVolume(), 0.0f);
        EXPECT_TRUE(ClickEventManager::CoveredByOutsidePage());
        c.end(w.network);
        w.settle();
        EXPECT_EQ(w.coins(), c.paid);
        EXPECT_EQ(w.runtime.clock().timeScale(), 1.0f);
        EXPECT_EQ(w.audio.listenerVolume(), 0.8f);
        EXPECT_FALSE(ClickEventManager::CoveredByOutsidePage());
        EXPECT_EQ(KorvaneLibHandler_Korvane::interfaceBackKeyListeners, backKeyTakers);
        EXPECT_EQ(w.ads().LoadedRewardedAd, ADS::IRONSOURCE) << "the next video is loaded ahead";
        // A report that comes later still belongs to no video on screen.
        w.network.events().onRewardedGranted("FreeCashTrainSelection");
        // A grant followed by a close is the sequence that pays for a real video; with none on
        // screen the balance must stay at 500 and not become 1000.
        w.network.events().onRewardedClosed();
        w.settle();
        EXPECT_EQ(w.coins(), c.paid);
        if (c.paid) {
            EXPECT_EQ(w.toast(), "500 Coins added successfully");
        }
    }
}

TEST(RewardedVideoPay, EventsOutOfOrderAreIgnored) {
    VideoOnTheTrainPage w;
    // Before any show.
    w.network.events().onRewardedGranted("FreeCashTrainSelection");
    // None of these may pay, or change the time scale, when nothing has been shown.
    w.network.events().onRewardedClosed();
    w.network.events().onInterstitialClosed();
    w.settle();
    EXPECT_EQ(w.coins(), 0);
    EXPECT_EQ(w.runtime.clock().timeScale(), 1.0f);
    // A second show while one is up is refused; the first still pays once.
    w.showFreeCash();
    w.ads().ShowRewardedVideoAd(RewardType_Korvane::FreeCashTrainSelection);
    // An interstitial is refused too while the video is up.
    w.ads().ShowInterstialAd();
    w.run(0.1f);
    EXPECT_EQ(w.network.rewardedShows.size(), 1u);
    EXPECT_EQ(w.network.interstitialShows, 0);
    w.network.watchToTheEnd();
    w.settle();
    EXPECT_EQ(w.coins(), 500);
}

TEST(RewardedVideoPay, ANetworkThatNeverAnswersTheShowLetsTheGameGoOn) {
    VideoOnTheTrainPage w;
    // The network takes the show call but never reports the video as opened. Once the open timeout
    // has passed the adapter must give up, release the game without paying and have a video ready
    // again.
    w.network.openOnShow = false;
    w.showFreeCash();
    w.run(IronSourceHandler::kOpenTimeOut + 0.5f);
    EXPECT_EQ(w.runtime.clock().timeScale(), 1.0f);
    EXPECT_FALSE(ClickEventManager::CoveredByOutsidePage());
    EXPECT_EQ(w.coins(), 0);
    EXPECT_EQ(w.ads().LoadedRewardedAd, ADS::IRONSOURCE);
}

// A finished video frees a game frozen before it (1 after 0); an early close leaves the
// time scale as it was.
TEST(RewardedVideoPay, AFinishedVideoUnfreezesTheGameAnEarlyCloseDoesNot) {
    struct Case {
        float before;
        bool watched;
        float after;
    };
    // Only a scale of 0 is raised to 1, and only by a watched video: 0.5 comes back as 0.5 even
    // after watching.
    const Case cases[] = {{0.0f, true, 1.0f}, {0.0f, false, 0.0f}, {0.5f, true, 0.5f}, {1.0f, false, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + (c.watched ? " watched" : " closed early"));
        VideoOnTheTrainPage w;
        w.runtime.clock().setTimeScale(c.before);
        w.showFreeCash();
        if (c.watched)
            w.network.watchToTheEnd();
        else
            w.network.closeEarly();
        w.settle();
        EXPECT_EQ(w.runtime.clock().timeScale(), c.after);
    }
}

TEST(RewardedVideoPay, AWatchedUnlockVideoCountsTowardsTheTrainOnShow) {
    VideoOnTheTrainPage w;
    w.press("Next");
    w.run(1.0f);
    w.press("Next");  // train 3, unlocked by videos
    w.run(1.0f);
    w.press("VideoButton");
    ASSERT_EQ(w.network.rewardedShows.back(), "TrainUnlock");
    w.network.watchToTheEnd();
    w.settle();
    // The count is stored under the number of the train on show, so one watched video makes "v_3"
    // 1 and adds no coins.
    EXPECT_EQ(w.prefs.getInt("v_3"), 1);
    EXPECT_EQ(w.coins(), 0);
}

}  // namespace
