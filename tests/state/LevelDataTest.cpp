/*
 * Checks how LevelData turns a level's maximum coins and XP into amounts for one, two and three
 * stars: the expected numbers are half, 85 percent and the whole, with fractions rounded up. The
 * sums are tested by a direct call and through an engine Runtime, where waking the component runs
 * them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "state/LevelData.h"

namespace {

struct RewardCase {
    int maximum;
    int oneStar;
    int twoStars;
};

TEST(LevelData, RewardTableRoundsSinglePrecisionSharesUp) {
    // For a maximum of 7 the shares are 3.5 and 5.95, giving 4 and 6. The row for 20 depends on
    // float arithmetic: 20 * 0.85f is exactly 17 in float, but with 0.85f widened to double it
    // lands slightly above 17 and would round up to 18.
    const std::vector<RewardCase> cases{
        {1000, 500, 850}, {7, 4, 6}, {20, 10, 17}, {0, 0, 0}, {1, 1, 1}, {5200, 2600, 4420}, {1910, 955, 1624},
    };
    for (const auto& c : cases) {
        LevelData data;
        data._iMaximumRewards = c.maximum;
        data._iMaximumXPToGainForRewards = c.maximum;
        data.CalculateRewardsForLevel();
        EXPECT_EQ(data.mi_CoinReward1, c.oneStar) << "maximum " << c.maximum;
        EXPECT_EQ(data.mi_CoinReward2, c.twoStars) << "maximum " << c.maximum;
        EXPECT_EQ(data.mi_CoinReward3, c.maximum) << "maximum " << c.maximum;
        EXPECT_EQ(data.mi_XPRequired1, c.oneStar) << "maximum " << c.maximum;
        EXPECT_EQ(data.mi_XPRequired2, c.twoStars) << "maximum " << c.maximum;
        EXPECT_EQ(data.mi_XPRequired3, c.maximum) << "maximum " << c.maximum;
    }
}

TEST(LevelData, CoinAndXpTablesComeFromTheirOwnMaxima) {
    engine::Runtime runtime;
    auto& object = runtime.createObject("LevelData");
    auto& data = object.addComponent<LevelData>(4, 2, std::vector<int>{135, 120}, 1000, 20);
    // Derived as soon as the component wakes, before the level's first frame.
    EXPECT_EQ(data.mi_CoinReward1, 500);
    EXPECT_EQ(data.mi_CoinReward2, 850);
    EXPECT_EQ(data.mi_CoinReward3, 1000);
    EXPECT_EQ(data.mi_XPRequired1, 10);
    EXPECT_EQ(data.mi_XPRequired2, 17);
    EXPECT_EQ(data.mi_XPRequired3, 20);
    EXPECT_EQ(data.mi_Level, 4);
    EXPECT_EQ(data.mi_NoOfStops, 2);
    EXPECT_EQ(data.mf_TimeInSec, (std::vector<int>{135, 120}));
}

TEST(LevelData, FieldsSetOnAnInactiveObjectAreUsedWhenItWakes) {
    engine::Runtime runtime;
    auto& object = runtime.createObject("LevelData");
    object.setActive(false);
    auto& data = object.addComponent<LevelData>();
    data._iMaximumRewards = 7;
    data._iMaximumXPToGainForRewards = 1000;
    // Activation is what derives the tables here, so both maxima must be set before this call.
    object.setActive(true);
    EXPECT_EQ(data.mi_CoinReward2, 6);
    EXPECT_EQ(data.mi_XPRequired2, 850);
}

}  // namespace
