#include "state/LevelData.h"

#include <cmath>
#include <utility>

namespace {

// Single precision on purpose, so every build books the same figures: 1000 × 0.85f
// comes out at exactly 850 and 7 × 0.85f rounds up to 6.
int ceilOfShare(int maximum, float share) {
    const float product = static_cast<float>(maximum) * share;
    return static_cast<int>(std::ceil(product));
}

}  // namespace

LevelData::LevelData(int level, int noOfStops, std::vector<int> timeInSec, int maximumRewards, int maximumXP)
    : mi_Level(level),
      mi_NoOfStops(noOfStops),
      mf_TimeInSec(std::move(timeInSec)),
      _iMaximumRewards(maximumRewards),
      _iMaximumXPToGainForRewards(maximumXP) {}

void LevelData::awake() { CalculateRewardsForLevel(); }

void LevelData::CalculateRewardsForLevel() {
    mi_CoinReward1 = ceilOfShare(_iMaximumRewards, 0.5f);
    mi_CoinReward2 = ceilOfShare(_iMaximumRewards, 0.85f);
    mi_CoinReward3 = _iMaximumRewards;
    mi_XPRequired1 = ceilOfShare(_iMaximumXPToGainForRewards, 0.5f);
    mi_XPRequired2 = ceilOfShare(_iMaximumXPToGainForRewards, 0.85f);
    mi_XPRequired3 = _iMaximumXPToGainForRewards;
}
