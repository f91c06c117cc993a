/*
 * Runs two similar state machines, one for interstitials and one for rewarded videos. Each picks a
 * position in a configured list, asks the adapter to load and waits in LOADING for its callback.
 * Success marks the ad ready, failure moves to the next position and asks again, and showing an ad
 * returns the state to NONE so that the next request is accepted. The configuration is looked up
 * at each use, so requests made before it is there load nothing. The reward for a finished video
 * is paid later, from the main-thread queue.
 */
#include "ads/AdManager.h"

#include <spdlog/spdlog.h>

#include "ads/IronSourceHandler.h"
#include "ads/RewardPayout.h"
#include "engine/core/Runtime.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "services/GameDataHandler.h"
#include "services/MainThread.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"

namespace {

// Entries the adapter serves. The idle networks make no request; so do the
// cross-promotion and the state values, which would otherwise restart the walk.
bool served(ADS entry) { return entry == ADS::IRONSOURCE; }

// LOADING and a ready ad both refuse, which keeps each kind of ad to one request at a time.
bool mayRequest(ADS state) { return state == ADS::NONE || state == ADS::NEWREQUEST; }

bool waitingOrEmpty(ADS state) { return state == ADS::NONE || state == ADS::LOADING || state == ADS::NEWREQUEST; }

int length(const std::vector<ADS>& list) { return static_cast<int>(list.size()); }

}  // namespace

void AdManager::awake() {
    // The hub of a second start scene removes itself; the first manager stays.
    if (Instance) return;
    Instance = this;
    // The adapter must have set its Instance before this runs, because the manager makes itself
    // the client only here.
    if (IronSourceHandler::Instance) IronSourceHandler::Instance->client = this;
    // The positions are static and outlive the object, so they are reset here. The rotation
    // increments before use, so -1 makes the first position 0.
    RotationInterstitialAdsPreference = -1;
    RotationRewardedAdsPreference = -1;
}

void AdManager::onDestroy() {
    // A duplicate that awake turned away must not clear the pointers that belong to the first
    // manager.
    if (Instance != this) return;
    Instance = nullptr;
    if (IronSourceHandler::Instance && IronSourceHandler::Instance->client == this)
        IronSourceHandler::Instance->client = nullptr;
}

// The result points into data held by ServerDataHandler, so callers fetch it again for each call
// instead of storing it.
const BaseData* AdManager::config() const {
    return ServerDataHandler::Instance && ServerDataHandler::Instance->BaseData
               ? &*ServerDataHandler::Instance->BaseData
               : nullptr;
}

bool AdManager::isOnline() const { return PluginManager::Instance && PluginManager::Instance->isInternetAvailable; }

void AdManager::toast(const char* key) const {
    if (PluginManager::Instance) PluginManager::Instance->ShowToast(LanguageHandler::Text(key));
}

// Advances the stored position and wraps it, for BACKUP_ROTATIONAL at the end of the window and
// otherwise at the end of the list. With a window of 2 in a list of 4, requests that succeed use
// 0, 1, 0, 1, while a plain rotation uses 0, 1, 2, 3. An empty list gives 0, which the indexed
// request then turns down.
int AdManager::rotationPosition(int& preference, ADSHOWINGTYPE type, int windowLength, int& countInGame,
                                int listLength) {
    ++preference;
    if (type == ADSHOWINGTYPE::BACKUP_ROTATIONAL) {
        // This request is the first try of a new round.
        countInGame = 1;
        if (preference >= windowLength) preference = 0;
    }
    if (preference >= listLength) preference = 0;
    return preference;
}

// For BACKUP_ROTATIONAL the entries inside the window are tried once each, wrapping within it,
// before those behind it. With a window of 2, a list of 4 and a start at 1, the walk is 1, 0, 2,
// 3, then 0 with the count back at 1. Other types step by one and wrap at the end of the list.
int AdManager::positionAfterFailure(int index, ADSHOWINGTYPE type, int windowLength, int& countInGame, int listLength) {
    int next = index + 1;
    if (type == ADSHOWINGTYPE::BACKUP_ROTATIONAL) {
        if (index + 1 == windowLength && countInGame < windowLength)
            next = 0;
        else if (countInGame == windowLength)
            next = windowLength;
        // The branches above need the count of tries up to the one that just failed, so it moves
        // on only after them.
        countInGame = countInGame == listLength ? 1 : countInGame + 1;
    }
    return next >= listLength ? 0 : next;
}

// Interstitials.

void AdManager::RequestInterstitial() {
    const BaseData* data = config();
    // Ignored while one is loading or loaded: the rotation moves only for a request made.
    if (!data || !mayRequest(LoadedAd)) return;
    // Retries after a failure call the indexed overload directly and so keep the count; only a
    // request from outside or a successful load clears it.
    interstitialFailuresInARow_ = 0;
    if (data->InterstitialAdsShowingType == ADSHOWINGTYPE::NORMAL)
        RequestInterstitial(0);
    else
        RequestRotationInterstitialAd();
}

void AdManager::RequestRotationInterstitialAd() {
    const BaseData* data = config();
    if (!data) return;
    RequestInterstitial(rotationPosition(RotationInterstitialAdsPreference, data->InterstitialAdsShowingType,
                                         data->BackupRotationalInterstitialAdsCount,
                                         BackupRotationalInterstitialAdsCountInGame, length(data->InterstitialAds)));
}

void AdManager::RequestInterstitial(int index) {
    if (!mayRequest(LoadedAd)) return;
    const BaseData* data = config();
    // Set before the adapter is called, so that a callback arriving during that call finds a
    // request under way.
    LoadedAd = ADS::LOADING;
    if (!data || index < 0 || index >= length(data->InterstitialAds)) {
        LoadedAd = ADS::NONE;
        return;
    }
    RequestInterstitialIndex = index;
    const ADS entry = data->InterstitialAds[static_cast<std::size_t>(index)];
    if (!served(entry)) {
        spdlog::debug("ads: interstitial position {} names a network that serves nothing here", index);
        return;
    }
    if (IronSourceHandler::Instance) IronSourceHandler::Instance->RequestInterstitial();
}

void AdManager::OnInterstitialLoaded() {
    interstitialFailuresInARow_ = 0;
    LoadedAd = ADS::IRONSOURCE;
}

void AdManager::OnInterstitialLoadFailed() {
    const BaseData* data = config();
    if (LoadedAd != ADS::LOADING || !data) {
        spdlog::info("ads: an interstitial load failed with no request under way; ignored");
        return;
    }
    const int listLength = length(data->InterstitialAds);
    // This has to come before the retry, which is refused while the state is LOADING.
    LoadedAd = ADS::NEWREQUEST;
    RequestInterstitialIndex = positionAfterFailure(RequestInterstitialIndex, data->InterstitialAdsShowingType,
                                                    data->BackupRotationalInterstitialAdsCount,
                                                    BackupRotationalInterstitialAdsCountInGame, listLength);
    // The next rotation counts on from here: with 2 stored, a plain rotation over four entries
    // picks 3.
    RotationInterstitialAdsPreference = RequestInterstitialIndex;
    // With three entries, the first two failures in a row retry at once and the third stops. The
    // state stays NEWREQUEST, so a later RequestInterstitial is accepted.
    if (++interstitialFailuresInARow_ >= listLength) {
        spdlog::info("ads: no interstitial at any of the {} positions; the next level start asks again", listLength);
        return;
    }
    RequestInterstitial(RequestInterstitialIndex);
}

void AdManager::ShowInterstialAd() {
    if (!isOnline() || !GameDataHandler::Instance) return;
    if (LoadedAd == ADS::IRONSOURCE && IronSourceHandler::Instance &&
        IronSourceHandler::Instance->IsInterstitialLoaded())
        IronSourceHandler::Instance->ShowInterstitial();
    // A load under way keeps its state, since its failure callback is ignored in any other.
    // Otherwise the state is cleared even if nothing was shown, which lets the next request
    // through.
    if (LoadedAd != ADS::LOADING) LoadedAd = ADS::NONE;
}

// Rewarded videos.

void AdManager::RequestRewardedVideoAd() {
    const BaseData* data = config();
    // Checked before the rotation runs, so a call made offline or while a video is loading does
    // not move the position.
    if (!data || !isOnline() || !mayRequest(LoadedRewardedAd)) return;
    if (data->RewardedAdsShowingType == ADSHOWINGTYPE::NORMAL)
        RequestRewardedVideoAd(0);
    else
        RequestRotationRewardedAd();
}

void AdManager::RequestRotationRewardedAd() {
    const BaseData* data = config();
    if (!data) return;
    RequestRewardedVideoAd(rotationPosition(RotationRewardedAdsPreference, data->RewardedAdsShowingType,
                                            data->BackupRotationalRewardedAdsCount,
                                            BackupRotationalRewardedAdsCountInGame, length(data->RewardVideoAds)));
}

void AdManager::RequestRewardedVideoAd(int index) {
    if (!isOnline() || !mayRequest(LoadedRewardedAd)) return;
    const BaseData* data = config();
    LoadedRewardedAd = ADS::LOADING;
    if (!data || index < 0 || index >= length(data->RewardVideoAds)) {
        LoadedRewardedAd = ADS::NONE;
        return;
    }
    RewardedVideoAdIndex = index;
    if (served(data->RewardVideoAds[static_cast<std::size_t>(index)]) && IronSourceHandler::Instance)
        IronSourceHandler::Instance->RequestRewardedVideo();
}

void AdManager::OnRewardedVideoAvailable() {
    // Availability reported outside a request is ignored, so it cannot mark a video as ready after
    // the state was cleared.
    if (LoadedRewardedAd == ADS::LOADING) LoadedRewardedAd = ADS::IRONSOURCE;
}

void AdManager::OnRewardedVideoNotAvailable() {
    const BaseData* data = config();
    if (LoadedRewardedAd != ADS::LOADING || !data) return;
    // If the connection is gone, the retry below returns early and this state remains, so a later
    // request can still start.
    LoadedRewardedAd = ADS::NEWREQUEST;
    RewardedVideoAdIndex =
        positionAfterFailure(RewardedVideoAdIndex, data->RewardedAdsShowingType, data->BackupRotationalRewardedAdsCount,
                             BackupRotationalRewardedAdsCountInGame, length(data->RewardVideoAds));
    RotationRewardedAdsPreference = RewardedVideoAdIndex;
    // Asked again from the adapter's next frame: the poll goes on until a video comes.
    RequestRewardedVideoAd(RewardedVideoAdIndex);
}

void AdManager::ShowRewardedVideoAd(RewardType_Korvane placement) {
    if (!isOnline()) {
        toast(servicetext::network_not_available);
        return;
    }
    if (waitingOrEmpty(LoadedRewardedAd)) {
        toast(servicetext::please_wait_ad_loading);
        return;
    }
    const BaseData* data = config();
    const int count = data ? length(data->RewardVideoAds) : 0;
    RewardPlacement = placement;
    RewardedVideoAdsCount = count;
    // Without a configuration the count is 0, so the index test returns before data is
    // dereferenced.
    if (RewardedVideoAdIndex >= count || !served(data->RewardVideoAds[static_cast<std::size_t>(RewardedVideoAdIndex)]))
        return;
    IronSourceHandler* adapter = IronSourceHandler::Instance;
    if (!adapter || !adapter->ShowRewardedVideo(placementName(placement))) {
        // One is up already (its end asks for the next), or the video went away.
        if (adapter && adapter->isShowing()) return;
        // The ready state would make the request below return without doing anything.
        LoadedRewardedAd = ADS::NONE;
        RequestRewardedVideoAd();
        return;
    }
    // The callbacks at the end of the video request the next one, and that request is refused
    // while the state still says an ad is ready.
    if (LoadedRewardedAd != ADS::LOADING) LoadedRewardedAd = ADS::NONE;
}

void AdManager::OnRewardedVideoFinished() {
    // The placement is copied now, so showing another video before the queue runs cannot change
    // what is paid. The lifetime token and Instance are checked when the call runs, because the
    // runtime or the manager may be gone by then.
    MainThread::Call([alive = runtime().lifetime(), placement = RewardPlacement] {
        if (alive.expired() || !Instance) return;
        Instance->RewardPlacement = placement;
        Instance->MainThreadOnRewardedFinished();
    });
}

void AdManager::MainThreadOnRewardedFinished() {
    // Only a fully stopped clock is restarted; any other time scale is left as it is.
    if (runtime().clock().timeScale() == 0.0f) runtime().clock().setTimeScale(1.0f);
    RequestRewardedVideoAd();
    payRewardedVideo(RewardPlacement);
}

void AdManager::OnRewardVideoMiddleClosed() { RequestRewardedVideoAd(); }
