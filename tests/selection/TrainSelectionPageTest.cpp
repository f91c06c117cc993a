/*
 * Drives the train selection page with button presses, touches and simulated time, then checks its
 * texts, the stored preferences and what reached the services double. A TrainPage can take a
 * callback that sets preferences before the page opens, so the page finds them on its first read.
 * The selected index counts from 0 while the stored keys count from 1: index 2 is train 3 with the
 * key t3. The double only records a request for a video, so a test calls the page's reward method
 * itself to stand for a watched one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "selection/TrainPageFixture.h"
#include "selection/TrainSelectionCamera.h"

namespace {

TEST(TrainSelectionPage, AFreshPlayerSeesTheFirstTrainPlayableAndTheRestOnOffer) {
    TrainPage p;
    // This test seeds no preferences, yet the first train is already marked in both places: its
    // own flag and position 0 of the ten-character string, one character per train.
    EXPECT_EQ(p.prefs.getInt("t1"), 1);
    EXPECT_EQ(p.prefs.getString("UnlockedTrainString"), "1000000000");
    EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::TrainSelection);
    EXPECT_EQ(p.text(p.page().Train_name_txt), "Royal Chugger");
    EXPECT_EQ(p.text(p.page().Train_pOut_txt), "750KW");
    EXPECT_TRUE(p.pressable("Play"));
    EXPECT_FALSE(p.shown("Buy"));
    EXPECT_FALSE(p.shown("VideoButton"));
    EXPECT_FALSE(p.shown("ShareToUnlock"));
    EXPECT_FALSE(p.shown("Prev"));
    EXPECT_EQ(p.text(p.page()._tAvaliableCoinCount), "0");

    // The second train can only be had by sharing, so it has neither a price nor a video offer and
    // its cost text stays empty.
    p.press("Next");
    EXPECT_EQ(p.text(p.page().Train_name_txt), "Speedy Blaze");
    EXPECT_TRUE(p.shown("ShareToUnlock"));
    EXPECT_FALSE(p.shown("Buy"));
    EXPECT_FALSE(p.shown("VideoButton"));
    EXPECT_FALSE(p.pressable("Play"));
    EXPECT_EQ(p.text(p.page()._tTrainCost), "");

    // Both tables start at train 3, the first one on sale. Prices are grouped in the Indian way,
    // with three digits at the end and pairs before them, so 100000 reads 1,00,000.
    const int videos[] = {10, 15, 20, 25, 30, 35, 40, 50};
    const char* costs[] = {"25,000", "30,000", "50,000", "75,000", "1,00,000", "1,25,000", "1,50,000", "2,00,000"};
    // The page stands at index 1 here, so press i arrives at index i + 2 and the eighth press ends
    // at index 9, the last train.
    for (int i = 0; i < 8; ++i) {
        p.press("Next");
        SCOPED_TRACE("train " + std::to_string(i + 3));
        EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, i + 2);
        EXPECT_TRUE(p.pressable("Buy"));
        EXPECT_FALSE(p.pressable("Play"));
        EXPECT_FALSE(p.shown("ShareToUnlock"));
        EXPECT_EQ(p.text(p.page()._tTrainCost), costs[i]);
        EXPECT_EQ(p.text(p.page().VideoText), "Watch " + std::to_string(videos[i]) + " Videos to Unlock");
    }
    EXPECT_FALSE(p.shown("Next"));
    EXPECT_EQ(p.text(p.page().Train_name_txt), "Classic Trot");
    // A name that still arrives at the last train leaves it where it is.
    p.page().OnButtonClick("NextStore");
    EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 9);
}

// Calling OnButtonClick directly hands the name to the page whatever state its buttons are in, so
// the page itself has to drop names that come at the wrong time.
TEST(TrainSelectionPage, ButtonsWaitForThePageAndForEveryTrainChange) {
    TrainPage p({}, false);
    p.runtime.tick(1.0f / 60.0f);
    p.page().OnButtonClick("Next");  // the page has not come in yet
    EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 0);
    p.run(1.0f);
    // No frame passes between these two clicks. The first starts the change to index 1 and the
    // second falls into it, so the result is 1 and not 2.
    p.page().OnButtonClick("Next");
    p.page().OnButtonClick("Next");  // during the change
    p.run(1.0f);
    EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 1);
}

// A train can be unlocked without being bought. Videos set only the train's flag t3, while the
// string and UnlockedTrainCount record purchases and must stay as they were.
TEST(TrainSelectionPage, VideosUnlockATrainWithoutTouchingCoinsOrPurchases) {
    TrainPage p([](engine::Preferences& prefs) { prefs.setInt("CoinsAvalaibleInGame", 1234); });
    p.press("Next");
    p.press("Next");  // train 3: 10 videos
    p.press("VideoButton");
    // Pressing the button asks for one video and counts nothing by itself; progress comes from
    // checkVideoUnlockButtons below.
    ASSERT_EQ(p.services.videos, std::vector<LevelServices::RewardKind>{LevelServices::RewardKind::TrainUnlock});
    // Nine of the ten videos leave one to watch and the train locked; the tenth call, further
    // down, unlocks it and takes both offers away.
    for (int i = 0; i < 9; ++i) p.page().checkVideoUnlockButtons();
    EXPECT_EQ(p.text(p.page().VideoText), "Watch 1 Videos to Unlock");
    EXPECT_FALSE(p.pressable("Play"));
    p.page().checkVideoUnlockButtons();
    EXPECT_TRUE(p.pressable("Play"));
    EXPECT_FALSE(p.shown("VideoButton"));
    EXPECT_FALSE(p.shown("Buy"));
    EXPECT_EQ(p.prefs.getInt("t3"), 1);
    EXPECT_EQ(p.prefs.getInt("CoinsAvalaibleInGame"), 1234);
    EXPECT_EQ(p.prefs.getString("UnlockedTrainString"), "1000000000");
    EXPECT_EQ(p.prefs.getInt("UnlockedTrainCount"), 0);
}

TEST(TrainSelectionPage, BuyingWithCoinsUnlocksAndPaysTheTrainsAchievement) {
    TrainPage p([](engine::Preferences& prefs) { prefs.setInt("CoinsAvalaibleInGame", 40000); });
    for (int i = 0; i < 3; ++i) p.press("Next");  // train 4: 30000
    p.press("Buy");
    // 40000 - 30000 = 10000. The purse text below shows the number without separators, unlike the
    // prices.
    EXPECT_EQ(p.prefs.getInt("CoinsAvalaibleInGame"), 10000);
    EXPECT_EQ(p.text(p.page()._tAvaliableCoinCount), "10000");
    EXPECT_TRUE(p.pressable("Play"));
    EXPECT_FALSE(p.shown("Buy"));
    EXPECT_EQ(p.prefs.getInt("UnlockedTrainCount"), 1);
    EXPECT_EQ(p.services.achievements, std::vector<std::string>{TrainSelectionHandler::AchievementBuyTrain4});

    // The 10000 coins left do not cover 50000, so the purchase must leave both the purse and the
    // lock unchanged.
    p.press("Next");  // train 5: 50000, too dear
    p.press("Buy");
    EXPECT_EQ(p.prefs.getInt("CoinsAvalaibleInGame"), 10000);
    EXPECT_FALSE(p.pressable("Play"));
}

TEST(TrainSelectionPage, TheShareGrantsTheSecondTrainTwoSecondsLaterWhateverTheShareDid) {
    TrainPage p;
    p.press("Next");
    ASSERT_TRUE(p.ui.clickObject("ShareToUnlock").ok);
    // 1.9 seconds is just short of the two-second wait, and the 0.2 added below passes it at 2.1,
    // so the two checks of t2 enclose the moment of the grant.
    p.run(1.9f);  // the share double answers nothing, as a cancelled share would
    EXPECT_EQ(p.services.shares, std::vector<LevelServices::ShareKind>{LevelServices::ShareKind::FACEBOOK});
    EXPECT_EQ(p.prefs.getInt("t2"), 0);
    p.run(0.2f);
    EXPECT_EQ(p.prefs.getInt("t2"), 1);
    EXPECT_TRUE(p.pressable("Play"));
    EXPECT_FALSE(p.shown("ShareToUnlock"));
    EXPECT_EQ(p.services.achievements, std::vector<std::string>{TrainSelectionHandler::AchievementShareTrain});
    // A shared train is no purchase either: t2 is set, but position 1 of the string stays 0.
    EXPECT_EQ(p.prefs.getString("UnlockedTrainString"), "1000000000");
}

TEST(TrainSelectionPage, FreeCashIsAVideoWorthFiveHundredCoinsAndAToast) {
    TrainPage p([](engine::Preferences& prefs) { prefs.setInt("CoinsAvalaibleInGame", 20); });
    p.press("freeCash");
    ASSERT_EQ(p.services.videos,
              std::vector<LevelServices::RewardKind>{LevelServices::RewardKind::FreeCashTrainSelection});
    EXPECT_EQ(p.prefs.getInt("CoinsAvalaibleInGame"), 20);  // nothing before the video was watched
    // Stands for the end of the video: 20 + 500 = 520, stored and shown at once.
    p.page().GiveMoneyForRewardVideo();
    EXPECT_EQ(p.prefs.getInt("CoinsAvalaibleInGame"), 520);
    EXPECT_EQ(p.text(p.page()._tAvaliableCoinCount), "520");
    EXPECT_EQ(p.services.toasts, std::vector<std::string>{"500 Coins added successfully"});
}

TEST(TrainSelectionPage, PlayLeavesForTheLevelOnlyWithAnUnlockedTrain) {
    TrainPage p;
    p.press("Next");
    p.press("Next");
    // The page is at index 2, a locked train, so the scene must not change. Two steps back reach
    // index 0, which is playable.
    p.page().OnButtonClick("Play");  // locked: ignored
    EXPECT_EQ(p.scene(), "TrainSelection");
    p.press("Prev");
    p.press("Prev");
    p.press("Play");
    EXPECT_EQ(p.scene(), "LoadingScene");
    // The level is not loaded directly: LoadingScene comes first, and the name of the scene to
    // follow is left in sSceneToBeLoaded.
    EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "GreenIland_theme");
    EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 0);
}

TEST(TrainSelectionPage, BackAndTheBackKeyReturnToTheMenuHalfASecondLater) {
    for (const char* name : {"Back", "OvlenBackButton"}) {
        // A new page for each name starts the wait afresh. After 0.4 seconds the page is still
        // there; at 0.6 the half second is over.
        TrainPage p;
        p.page().OnButtonClick(name);
        p.page().OnButtonClick("Next");  // the page is on its way out
        p.run(0.4f);
        EXPECT_EQ(p.scene(), "TrainSelection") << name;
        p.run(0.2f);
        EXPECT_EQ(p.scene(), "LoadingScene") << name;
        EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "MenuScene") << name;
        EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 0) << name;
    }
}

// Count and string disagree here, ten against five marks. The count wins and the string is filled
// up to match it.
TEST(TrainSelectionPage, AllTrainsCountedFillsTheStringWhenThePageOpens) {
    TrainPage p([](engine::Preferences& prefs) {
        prefs.setInt("UnlockedTrainCount", 10);
        prefs.setString("UnlockedTrainString", "1111100000");
    });
    EXPECT_EQ(p.prefs.getString("UnlockedTrainString"), "1111111111");
}

TEST(TrainSelectionPage, DraggingMovesTheCameraOnlyFromTheMiddleOfTheScreen) {
    struct Case {
        glm::vec2 from;
        bool moves;
    };
    // 1280 x 720: the drag area is x 160 to 1120, y 72 to 648.
    const Case cases[] = {{{640.0f, 360.0f}, true},
                          {{100.0f, 360.0f}, false},
                          {{1200.0f, 360.0f}, false},
                          {{640.0f, 40.0f}, false},
                          {{640.0f, 700.0f}, false}};
    // Where the finger goes down decides, not where it moves. The touch from (640, 40) ends at
    // (690, 90), inside the area, and still must not move the camera.
    for (const Case& c : cases) {
        TrainPage p;
        TrainSelectionCamera& camera = *p.page()._cameraScr;
        ASSERT_NE(camera._Target, nullptr);
        const glm::vec3 before = camera._Target->transform().localPosition();
        // The three phases share the id 7 so that they belong to one finger, and a frame runs
        // after each so that the page meets them one at a time.
        p.ui.feedTouch({7, engine::UiTouch::Phase::Began, c.from});
        p.runtime.tick(1.0f / 60.0f);
        p.ui.feedTouch({7, engine::UiTouch::Phase::Moved, c.from + glm::vec2(50.0f, 50.0f)});
        p.runtime.tick(1.0f / 60.0f);
        p.ui.feedTouch({7, engine::UiTouch::Phase::Ended, c.from + glm::vec2(50.0f, 50.0f)});
        p.runtime.tick(1.0f / 60.0f);
        const glm::vec3 after = camera._Target->transform().localPosition();
        if (c.moves) {
            // 50 pixels right and up: one unit right, one unit down.
            EXPECT_NEAR(after.x - before.x, 1.0f, 1e-4f);
            EXPECT_NEAR(after.y - before.y, -1.0f, 1e-4f);
        } else {
            // Compared exactly, without a tolerance, because a refused drag must not shift the
            // target at all.
            EXPECT_EQ(after, before) << c.from.x << "," << c.from.y;
        }
    }
}

}  // namespace
