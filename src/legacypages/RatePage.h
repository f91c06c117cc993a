#pragma once

#include "legacypages/LegacyResultPrompt.h"

// The older front's rate page after its rate levels, while the game is not rated:
// the store page of the game, the rate bonus once a device, and the next level 1.8 s
// later.
class RatePage : public LegacyResultPrompt {
public:
    static inline RatePage* Instance = nullptr;

    void awake() override;
    void onDestroy() override;

    void RateClick() { Answer(); }

protected:
    bool listed(AdsManager& front, int level) const override;
    const std::string& message(const AdsManager& front) const override;
    int unpaidBonus(const AdsManager& front) const override;
    void answer() override;
};
