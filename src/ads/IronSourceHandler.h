#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdPause.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "platform/AdNetwork.h"

// The adapter between the ad manager and the ad network, on the hub's object. Every
// event of the network, whatever thread it comes from, is handed to the main thread
// through the main-thread queue before it touches the game. While an ad is up the
// game is held still (AdPause) and released when it closes, however it closes.
//
// One show is one session: events that belong to no session (a close with nothing
// shown, a reward without a show, an event after the session was settled) are
// logged and ignored, and a second show while one is up is refused. A rewarded
// session is settled exactly once: paid when the network granted the reward, before
// the close or at most `kLateRewardSeconds` after it (some networks report the reward
// after the close); otherwise closed early, never paid.
class IronSourceHandler : public engine::Component {
public:
    // Who hears what the network did: the ad manager.
    class Client {
    public:
        virtual ~Client() = default;
        virtual bool isOnline() const = 0;
        virtual void OnInterstitialLoaded() = 0;
        virtual void OnInterstitialLoadFailed() = 0;
        virtual void OnRewardedVideoAvailable() = 0;
        virtual void OnRewardedVideoNotAvailable() = 0;
        virtual void OnRewardedVideoFinished() = 0;
        virtual void OnRewardVideoMiddleClosed() = 0;
    };

    explicit IronSourceHandler(AdNetwork& network) : network_(network) {}

    static inline IronSourceHandler* Instance = nullptr;
    Client* client = nullptr;
    // The network's key for this app: a build setting.
    std::string App_ID = "railwright-desktop";
    bool isInitialized = false;
    // The network granted the reward of the video being shown.
    bool isRewardAvailable = false;

    static constexpr float kLateRewardSeconds = 1.0f;
    // A show the network neither opens nor closes within this time is given up.
    static constexpr float kOpenTimeOut = 10.0f;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    void Initialize();
    // Waits a frame, then takes a ready interstitial or asks the network for one.
    void RequestInterstitial();
    bool IsInterstitialLoaded() const;
    // False (logged) when an ad is up already.
    bool ShowInterstitial();
    // Waits a frame, then tells the manager whether a video is available.
    void RequestRewardedVideo();
    bool IsRewardedVideoAvailable() const;
    // False (logged) when an ad is up already or no video is available.
    bool ShowRewardedVideo(const std::string& placement);
    bool isShowing() const { return show_.kind != Kind::None; }
    // How the game's pages are told that an ad covers them.
    void setPageCover(std::function<void(bool)> cover) { pause_.coverPages = std::move(cover); }

    // The network's events, on the main thread.
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const std::string& reason);
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void InterstitialAdShowFailedEvent(const std::string& reason);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdShowFailedEvent(const std::string& reason);
    void RewardedVideoAvailabilityChangedEvent(bool available);

private:
    enum class Kind { None, Interstitial, Rewarded };
    struct Show {
        Kind kind = Kind::None;
        std::uint64_t id = 0;
        bool opened = false;
        bool closed = false;
    };
    class Forwarder;

    bool beginShow(Kind kind, const char* what);
    // Ends the session: releases the game, and for a video pays or not.
    void settle(bool paid);
    bool inSession(Kind kind, const char* event) const;
    engine::Routine requestInterstitialRoutine();
    engine::Routine requestRewardedRoutine();
    engine::Routine lateRewardWait(std::uint64_t id);
    engine::Routine openWatch(std::uint64_t id);

    AdNetwork& network_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    std::shared_ptr<Forwarder> forwarder_;
    AdPause pause_;
    Show show_;
    std::uint64_t nextShow_ = 1;
};
