#include <gtest/gtest.h>

#include "ads/RewardPayout.h"
#include "selection/TrainPageFixture.h"

namespace {

// The train page asking for videos; the test watches the last one asked for to the
// end, and the ad manager's payout pays it by its placement.
void watchTheLastVideo(const TrainPage& p) {
    ASSERT_FALSE(p.services.videos.empty());
    payRewardedVideo(placementFor(p.services.videos.back()));
}

TEST(RewardedVideoRouting, AWatchedVideoPaysThePageThatAskedAndNothingElse) {
    TrainPage p;
    p.press("freeCash");
    ASSERT_EQ(p.services.videos.size(), 1u);
    EXPECT_EQ(placementFor(p.services.videos[0]), RewardType_Korvane::FreeCashTrainSelection);
    watchTheLastVideo(p);
    EXPECT_EQ(p.prefs.getInt("CoinsAvalaibleInGame"), 500);

    p.press("Next");
    p.press("Next");  // train 3
    p.press("VideoButton");
    EXPECT_EQ(p.prefs.getInt("v_3"), 0);
    EXPECT_EQ(placementFor(p.services.videos.back()), RewardType_Korvane::TrainUnlock);
    watchTheLastVideo(p);
    EXPECT_EQ(p.prefs.getInt("v_3"), 1);
    EXPECT_EQ(p.text(p.page().VideoText), "Watch 9 Videos to Unlock");
    EXPECT_EQ(p.prefs.getInt("CoinsAvalaibleInGame"), 500);
}

}  // namespace
