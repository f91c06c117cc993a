#pragma once

#include "services/RewardType_Korvane.h"

// What the hub forwards its ad calls to: the ad manager on the hub's object (ads/).
// Without one the hub's ad calls do nothing.
class AdMediation {
public:
    virtual ~AdMediation() = default;
    virtual void RequestInterstitial() = 0;
    virtual void ShowInterstialAd() = 0;
    virtual void RequestRewardedVideoAd() = 0;
    virtual void ShowRewardedVideoAd(RewardType_Korvane placement) = 0;
};
