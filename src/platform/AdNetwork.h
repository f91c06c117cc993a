#pragma once

#include <memory>
#include <string>

// An ad network as the game's adapter drives it: interstitials are loaded on request
// and shown when ready; rewarded videos become available by themselves and are shown
// for a placement. The network answers through its listener, from any thread and at
// any time later, sometimes out of order or twice: the adapter sorts that out.
class AdNetwork {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onInterstitialReady() = 0;
        virtual void onInterstitialLoadFailed(const std::string& reason) = 0;
        virtual void onInterstitialOpened() = 0;
        virtual void onInterstitialClosed() = 0;
        virtual void onInterstitialShowFailed(const std::string& reason) = 0;
        virtual void onRewardedOpened() = 0;
        virtual void onRewardedClosed() = 0;
        // The video earned its reward (watched far enough for the network to pay).
        virtual void onRewardedGranted(const std::string& placement) = 0;
        virtual void onRewardedShowFailed(const std::string& reason) = 0;
        virtual void onRewardedAvailabilityChanged(bool available) = 0;
    };

    virtual ~AdNetwork() = default;

    // Starts the network with the app's key; events go to `listener` from then on.
    // The listener is shared so that a late answer never reaches a destroyed one.
    virtual void initialize(const std::string& appKey, std::shared_ptr<Listener> listener) = 0;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo(const std::string& placement) = 0;
    // The app went to the background (true) or came back (false).
    virtual void setPaused(bool /*paused*/) {}
};

// A build without ads: nothing ever loads, and every load fails at once.
class NoAdNetwork final : public AdNetwork {
public:
    void initialize(const std::string&, std::shared_ptr<Listener> listener) override {
        listener_ = std::move(listener);
    }
    void loadInterstitial() override {
        if (listener_) listener_->onInterstitialLoadFailed("no ad network in this build");
    }
    bool isInterstitialReady() const override { return false; }
    void showInterstitial() override {
        if (listener_) listener_->onInterstitialShowFailed("no ad network in this build");
    }
    bool isRewardedVideoAvailable() const override { return false; }
    void showRewardedVideo(const std::string&) override {
        if (listener_) listener_->onRewardedShowFailed("no ad network in this build");
    }

private:
    std::shared_ptr<Listener> listener_;
};
