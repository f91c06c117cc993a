#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

// The older ad front's network adapters. None of them reaches an ad network: they
// keep their state and answer as they always did (the show calls say no, the
// requests change nothing but the front's own flag), so their callers keep working.
// Each registers itself when created and is otherwise looked up on first use.

class AdmobHandler : public engine::Component {
public:
    static inline AdmobHandler* _instance = nullptr;
    static AdmobHandler* Instance(engine::Runtime& runtime);
    // Never raised: no video ever loads.
    static inline engine::UiEvent<bool> VideoAdLoadStatusEvent;

    bool isLoading = false;
    bool showOnLoad = false;

    void awake() override { _instance = this; }
    void onDestroy() override;

    void Init() {}
    // Only takes the front's permission to ask for another ad.
    void RequestInterstitial();
    void interstitialOnLoad(const std::string& data);
    bool ShowIntersitial() { return false; }
    void RequestRewardBasedVideo() {}
    void rewardBasedVideoOnLoad() {}
};

class EngineVideoAdHandler : public engine::Component {
public:
    static inline EngineVideoAdHandler* _instance = nullptr;
    static EngineVideoAdHandler* Instance(engine::Runtime& runtime);

    std::string zoneID = "rewardedVideo";

    void awake() override { _instance = this; }
    void onDestroy() override;

    void Init() {}
    bool ShowRewardedAd() { return false; }
    bool ShowNormalVideodAd() { return false; }
    bool ShowSkippableAd() { return false; }
};

class VungleAdsHandler : public engine::Component {
public:
    static inline VungleAdsHandler* _instance = nullptr;

    // What a video would be shown with; nothing reads them.
    std::map<std::string, bool> options, optionsSkippable;

    void awake() override { _instance = this; }
    void start() override { Init(); }
    void onDestroy() override;

    void Init();
};
