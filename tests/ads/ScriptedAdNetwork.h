#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdNetwork.h"

// An ad network that does what the test says. Loads fill or fail, at once or when
// the test answers them; shows open at once and end as the test plays them out:
// watched (reward, then close), closed early, the reward twice, the reward after the
// close, or from another thread. Every call is written down.
class ScriptedAdNetwork final : public AdNetwork {
public:
    bool fill = true;         // interstitial loads succeed
    bool answerLate = false;  // loads wait for answerLoads()
    bool rewardedAvailable = true;
    bool openOnShow = true;  // a show reports "opened" at once

    std::string appKey;
    int interstitialLoads = 0;
    int interstitialShows = 0;
    std::vector<std::string> rewardedShows;
    std::function<void()> onLoad;  // at every interstitial load, before its answer

    void initialize(const std::string& key, std::shared_ptr<Listener> listener) override {
        appKey = key;
        listener_ = std::move(listener);
    }
    void loadInterstitial() override {
        ++interstitialLoads;
        if (onLoad) onLoad();
        if (answerLate)
            ++pendingLoads_;
        else
            answerLoad();
    }
    bool isInterstitialReady() const override { return ready_; }
    void showInterstitial() override {
        ++interstitialShows;
        ready_ = false;
        if (openOnShow) listener_->onInterstitialOpened();
    }
    bool isRewardedVideoAvailable() const override { return rewardedAvailable; }
    void showRewardedVideo(const std::string& placement) override {
        rewardedShows.push_back(placement);
        if (openOnShow) listener_->onRewardedOpened();
    }

    // Answers the loads held back so far, by `fill` as it is now.
    void answerLoads() {
        for (; pendingLoads_ > 0; --pendingLoads_) answerLoad();
    }
    Listener& events() { return *listener_; }

    // The ways a shown video ends.
    void watchToTheEnd() {
        listener_->onRewardedGranted(rewardedShows.back());
        listener_->onRewardedClosed();
    }
    void closeEarly() { listener_->onRewardedClosed(); }
    void rewardTwice() {
        listener_->onRewardedGranted(rewardedShows.back());
        listener_->onRewardedGranted(rewardedShows.back());
        listener_->onRewardedClosed();
    }
    void rewardAfterClose() {
        listener_->onRewardedClosed();
        listener_->onRewardedGranted(rewardedShows.back());
    }
    // Reward and close from two threads of the network's own at once, each twice.
    void watchFromOtherThreads() {
        const std::string placement = rewardedShows.back();
        std::shared_ptr<Listener> listener = listener_;
        std::thread a([listener, placement] {
            listener->onRewardedGranted(placement);
            listener->onRewardedGranted(placement);
        });
        std::thread b([listener] {
            listener->onRewardedClosed();
            listener->onRewardedClosed();
        });
        a.join();
        b.join();
    }
    void closeInterstitial() { listener_->onInterstitialClosed(); }

private:
    void answerLoad() {
        ready_ = fill;
        if (fill)
            listener_->onInterstitialReady();
        else
            listener_->onInterstitialLoadFailed("no fill");
    }

    std::shared_ptr<Listener> listener_;
    bool ready_ = false;
    int pendingLoads_ = 0;
};
