#pragma once

#include <vector>

#include "ads/IronSourceHandler.h"
#include "engine/core/Component.h"
#include "services/AdMediation.h"
#include "services/RewardType_Korvane.h"
#include "services/ServerData.h"

// The ad manager on the hub's object: it walks the configuration's ad lists
// (`BaseData.InterstitialAds`, `BaseData.RewardVideoAds`) by their showing type,
// keeps one interstitial and one rewarded video loaded ahead through the adapter
// (IronSourceHandler), rotates on a failed load, and routes the reward of a watched
// video to the screen that asked for it.
//
// Loaded states: NONE (may request), LOADING (a request under way), NEWREQUEST (the
// last request failed, may request again), or IRONSOURCE (an ad is ready).
//
// Entries the adapter does not serve (the idle networks, and the cross-promotion or
// state values that would restart the walk at the start) make no request and leave
// LOADING, so no list can make the requests run round without end; nor can a network
// that never fills: after one failed load for every entry of the list in a row the
// interstitial walk waits for the next level start.
class AdManager : public engine::Component, public AdMediation, public IronSourceHandler::Client {
public:
    static inline AdManager* Instance = nullptr;

    ADS LoadedAd = ADS::NONE;
    ADS LoadedRewardedAd = ADS::NONE;
    // Last list positions chosen by the rotations; -1 at every start of the game.
    static inline int RotationInterstitialAdsPreference = -1;
    static inline int RotationRewardedAdsPreference = -1;
    int RequestInterstitialIndex = 0;
    int RewardedVideoAdIndex = 0;
    int BackupRotationalInterstitialAdsCountInGame = 0;
    int BackupRotationalRewardedAdsCountInGame = 0;
    int RewardedVideoAdsCount = 0;
    RewardType_Korvane RewardPlacement = RewardType_Korvane::Revive;

    void awake() override;
    void onDestroy() override;

    // The hub's ad calls.
    void RequestInterstitial() override;
    void ShowInterstialAd() override;
    void RequestRewardedVideoAd() override;
    void ShowRewardedVideoAd(RewardType_Korvane placement) override;

    void RequestInterstitial(int index);
    void RequestRotationInterstitialAd();
    void RequestRewardedVideoAd(int index);
    void RequestRotationRewardedAd();

    // From the adapter, on the main thread.
    bool isOnline() const override;
    void OnInterstitialLoaded() override;
    void OnInterstitialLoadFailed() override;
    void OnRewardedVideoAvailable() override;
    void OnRewardedVideoNotAvailable() override;
    // A video watched to its reward: the payment is queued on the main-thread queue.
    void OnRewardedVideoFinished() override;
    // A video closed before its reward: nothing is paid; the next one is requested.
    void OnRewardVideoMiddleClosed() override;
    // Runs from the queue: frees a frozen game, requests the next video, pays.
    void MainThreadOnRewardedFinished();

private:
    const BaseData* config() const;
    void toast(const char* key) const;
    // The position after a failed load at `index`, by the showing type.
    static int positionAfterFailure(int index, ADSHOWINGTYPE type, int windowLength, int& countInGame, int listLength);
    static int rotationPosition(int& preference, ADSHOWINGTYPE type, int windowLength, int& countInGame,
                                int listLength);

    int interstitialFailuresInARow_ = 0;
};
