#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/StandInServices.h"
#include "platform/ScriptedRewardedVideo.h"
#include "selection/TrainPageFixture.h"

namespace {

// The train page with the desktop's services: videos from a video the test plays out.
struct PageWithVideos {
    TrainPage p;
    ScriptedRewardedVideo video;
    std::unique_ptr<StandInServices> services;
    PageWithVideos() {
        LevelServices::Instance = nullptr;
        services = std::make_unique<StandInServices>(video);
    }
};

TEST(RewardedVideoRouting, AWatchedVideoPaysThePageThatAskedAndNothingElse) {
    PageWithVideos w;
    w.p.press("freeCash");
    ASSERT_EQ(w.video.placements, std::vector<std::string>{"FreeCashTrainSelection"});
    w.video.watchToTheEnd();
    EXPECT_EQ(w.p.prefs.getInt("CoinsAvalaibleInGame"), 500);

    w.p.press("Next");
    w.p.press("Next");  // train 3
    w.p.press("VideoButton");
    w.video.closeEarly();
    EXPECT_EQ(w.p.prefs.getInt("v_3"), 0);
    w.p.press("VideoButton");
    w.video.watchToTheEnd();
    EXPECT_EQ(w.p.prefs.getInt("v_3"), 1);
    EXPECT_EQ(w.p.text(w.p.page().VideoText), "Watch 9 Videos to Unlock");
    EXPECT_EQ(w.p.prefs.getInt("CoinsAvalaibleInGame"), 500);
    EXPECT_EQ(w.video.placements, (std::vector<std::string>{"FreeCashTrainSelection", "TrainUnlock", "TrainUnlock"}));
}

TEST(RewardedVideoRouting, ThePageTakesNoButtonsWhileAVideoIsUp) {
    PageWithVideos w;
    w.p.press("freeCash");
    w.p.press("Next");
    EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 0);
    w.video.closeEarly();
    w.p.press("Next");
    EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 1);
}

}  // namespace
