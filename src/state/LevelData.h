#pragma once

#include <vector>

#include "engine/core/Component.h"

// A level's configuration as level play uses it: placed on the scene object named
// "LevelData" of every level scene. The scene sets the first five fields; the six
// reward fields are derived from the maxima when the component wakes, so the values
// must be in place by then (construct with them, or add the component to an inactive
// object and activate it after filling the fields).
class LevelData : public engine::Component {
public:
    LevelData() = default;
    LevelData(int level, int noOfStops, std::vector<int> timeInSec, int maximumRewards, int maximumXP);

    void awake() override;

    // Fills the reward table: 50 %, 85 % and 100 % of the coin and XP maxima, the
    // products taken in single precision and rounded up.
    void CalculateRewardsForLevel();

    int mi_Level = 0;
    int mi_NoOfStops = 0;
    // Entry k is the clock budget, in whole seconds, loaded when the train leaves its
    // k-th stop.
    std::vector<int> mf_TimeInSec;
    int _iMaximumRewards = 0;
    int _iMaximumXPToGainForRewards = 0;

    int mi_CoinReward1 = 0;
    int mi_CoinReward2 = 0;
    int mi_CoinReward3 = 0;
    int mi_XPRequired1 = 0;
    int mi_XPRequired2 = 0;
    int mi_XPRequired3 = 0;
};
