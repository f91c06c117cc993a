/*
 * Checks what happens once a level ends: the stored progress, the payout, the counted-up figures,
 * the achievements and the share and rate prompts. Tests seed preferences through withStored, end
 * the level by calling the controller directly, and compare the store, the globals and the
 * recorded service calls. Completion itself does the bookkeeping and shows the page, so values a
 * test wants to influence must be in place before that call. A prompt hides the page, and closing
 * it brings the page back without repeating the bookkeeping.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/ui/Button.h"
#include "level/BridgeManager_Korvane.h"

namespace {

// The keys are captured by copy because prepare runs later, inside the LevelWorld constructor,
// when this function's parameter no longer exists.
LevelOptions withStored(std::vector<std::pair<std::string, int>> keys) {
    LevelOptions o;
    o.prepare = [keys](engine::Preferences& prefs) {
        for (auto& [k, v] : keys) prefs.setInt(k, v);
    };
    return o;
}

TEST(ResultPage, HiddenUntilTheLevelEnds) {
    LevelWorld w;
    EXPECT_EQ(LevelCompletePage::Instance, w.page);
    EXPECT_FALSE(w.pageObj->activeSelf());
}

TEST(ResultPage, TheLevelSequenceAdvancesAndWrapsAfterTheLastLayout) {
    // With three layouts, 3 wraps to 1, and so does 7, a stored value beyond the last layout.
    for (auto [stored, next] : {std::pair{1, 2}, {2, 3}, {3, 1}, {7, 1}}) {
        LevelWorld w(withStored({{"levelsequence", stored}}));
        w.gm->OnLevelCompleted();
        EXPECT_EQ(w.prefs.getInt("levelsequence"), next) << stored;
    }
}

TEST(ResultPage, FinishingALevelOpensTheNextAndTheOpenedCountNeverShrinks) {
    struct Case {
        int sequence, openedBefore, openedAfter;
    };
    // Three layouts in the test world: the last one opens nothing new.
    for (const Case c : {Case{1, 0, 2}, {2, 2, 3}, {3, 3, 3}, {1, 3, 3}, {2, 0, 3}}) {
        // Finishing layout n opens n + 1, capped at three, and the larger of that and the stored
        // count is kept: {1, 0} gives 2, while {1, 3} stays at 3.
        LevelWorld w(withStored({{"levelsequence", c.sequence}, {"UnloackedLevelsCount", c.openedBefore}}));
        w.gm->OnLevelCompleted();
        EXPECT_EQ(w.prefs.getInt("UnloackedLevelsCount"), c.openedAfter) << c.sequence << " " << c.openedBefore;
    }
    LevelWorld lost(withStored({{"levelsequence", 2}}));
    lost.gm->OnLevelFailed();
    EXPECT_FALSE(lost.prefs.hasKey("UnloackedLevelsCount")) << "a lost level opens nothing";
}

TEST(ResultPage, TheFirstPageEverStartsTheCounters) {
    LevelWorld w;
    GlobalVariables::bonusCash = 0;
    w.gm->OnLevelCompleted();
    EXPECT_EQ(w.prefs.getInt("RateAndShareCount"), 1);
    EXPECT_EQ(w.page->count, 1);
    EXPECT_EQ(w.prefs.getInt("LevelIncrementing"), 2);
    EXPECT_EQ(w.prefs.getInt("leaderboardsScore"), 1000);
    EXPECT_EQ(w.services.scores, std::vector<int>{1000});
    EXPECT_EQ(w.services.ratePrompts, std::vector<int>{1});
    EXPECT_TRUE(w.services.achievements.empty());
    EXPECT_TRUE(w.services.toasts.empty());
}

TEST(ResultPage, CompletionMilestones) {
    struct Case {
        int before;
        std::vector<std::string> unlocked;
    };
    const auto& S = LevelServices::AchievementMoreThan2;
    const auto& F = LevelServices::AchievementMoreThan5;
    const auto& T = LevelServices::AchievementMoreThan10;
    const auto& W = LevelServices::AchievementMoreThan20;
    // Completion first adds one to the stored count, so 2 becomes 3 and passes "more than 2",
    // while 1 becomes 2 and does not. Lower milestones are reported again along with the new one:
    // a stored 20 unlocks four.
    const Case cases[] = {{1, {}}, {2, {S}}, {5, {S, F}}, {10, {S, F, T}}, {20, {S, F, T, W}}, {4, {S}}};
    for (const auto& c : cases) {
        LevelWorld w(withStored({{"LevelIncrementing", c.before}}));
        w.gm->OnLevelCompleted();
        EXPECT_EQ(w.services.achievements, c.unlocked) << c.before;
    }
}

TEST(ResultPage, PaysTheBonusOnceAndCountsUpTheFigures) {
    LevelWorld w(withStored({{"CoinsAvalaibleInGame", 1000}}));
    GlobalVariables::bonusCash = 150;
    std::vector<int> raised;
    // The event outlives this test and the listener holds a reference to a local vector, so it has
    // to be removed by its id before the function returns.
    const int id = BridgeManager_Korvane::CoinsAddedEvent.addListener([&](int total) { raised.push_back(total); });
    auto& damage = w.pageObj->createChild("Damage").addComponent<engine::Text>();
    auto& bonus = w.pageObj->createChild("DamageCash").addComponent<engine::Text>();
    auto& total = w.pageObj->createChild("TotalCash").addComponent<engine::Text>();
    w.page->Damage = &damage;
    w.page->DamageCash = &bonus;
    w.page->TotalCash = &total;
    w.gm->OnLevelCompleted();
    // Level reward (0 stars: nothing) plus the crash bonus, without a toast.
    EXPECT_EQ(w.prefs.getInt("CoinsAvalaibleInGame"), 1150);
    EXPECT_EQ(raised, std::vector<int>{1150});
    EXPECT_TRUE(w.services.toasts.empty());
    EXPECT_EQ(w.page->TotalCoins->text(), "1150");
    // The figures count up one after another: damage has settled by 2.1 s, the bonus by 3.6 s and
    // the total by 5.1 s. Reading one earlier could catch it halfway.
    w.run(2.1f);
    // stoi stops at the space, so "93 %" gives 93. The test accepts a range from 80 to 99 and then
    // rebuilds the text to check its format.
    const int d = std::stoi(damage.text());
    EXPECT_GE(d, 80);
    EXPECT_LE(d, 99);
    EXPECT_EQ(damage.text(), std::to_string(d) + " %");
    w.run(1.5f);
    EXPECT_EQ(bonus.text(), "150");
    w.run(1.5f);
    EXPECT_EQ(total.text(), "1150");
    BridgeManager_Korvane::CoinsAddedEvent.removeListener(id);
}

TEST(ResultPage, RewardedVideosCreditWithAToast) {
    for (int bonus : {0, 150}) {
        LevelWorld w;
        auto& x = w.pageObj->createChild("XButton");
        auto& button = x.addComponent<engine::Button>();
        w.page->XButton = &x;
        GlobalVariables::bonusCash = bonus;
        w.gm->OnLevelCompleted();
        w.page->GiveRewardAmount();
        EXPECT_FALSE(button.interactable());
        // Completion pays the bonus once and the reward pays it again: 150 becomes 300, and the
        // free cash below raises that to 800. With no bonus the reward adds nothing and shows no
        // toast.
        EXPECT_EQ(w.prefs.getInt("CoinsAvalaibleInGame"), 2 * bonus);
        if (bonus == 0) {
            EXPECT_TRUE(w.services.toasts.empty());
        } else {
            EXPECT_EQ(w.services.toasts, std::vector<std::string>{"150 Coins added successfully"});
        }
        w.page->GiveFreeCashAmount();
        EXPECT_EQ(w.prefs.getInt("CoinsAvalaibleInGame"), 2 * bonus + 500);
        EXPECT_EQ(w.page->TotalCoins->text(), std::to_string(2 * bonus + 500));
    }
}

TEST(Prompts, ShareOnShareLevelsOnlyWhenNotARateLevel) {
    struct Case {
        int level;
        bool prompt;
    };
    for (const Case c : {Case{7, false}, Case{9, true}, Case{34, true}, Case{35, false}, Case{3, false}}) {
        LevelWorld w;
        w.gm->OnLevelCompleted();
        // Set after completion, so the level number affects just the explicit check that follows.
        // Levels 9 and 34 bring up the share prompt and hide the page; 7, 35 and 3 leave it
        // showing.
        GlobalVariables::iCurrentLevel = c.level;
        w.gm->CheckForRateOrSharePopUp();
        EXPECT_EQ(GlobalVariables::mGameState, c.prompt ? eGAME_STATE::Share : eGAME_STATE::LevelComplete) << c.level;
        EXPECT_EQ(w.pageObj->activeSelf(), !c.prompt);
    }
}

TEST(Prompts, ClosingAPromptShowsThePageAgainWithoutReopeningIt) {
    LevelWorld w;
    w.gm->OnLevelCompleted();
    GlobalVariables::iCurrentLevel = 9;
    w.gm->CheckForRateOrSharePopUp();
    w.click("Cancel");
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
    EXPECT_TRUE(w.pageObj->activeSelf());
    // These are the values the first showing left behind. If reopening the page ran the
    // bookkeeping again, the count would be 2, the sequence 3 and a second score would be sent.
    EXPECT_EQ(w.prefs.getInt("RateAndShareCount"), 1);
    EXPECT_EQ(w.prefs.getInt("levelsequence"), 2);
    EXPECT_EQ(w.services.scores.size(), 1u);
}

TEST(Prompts, RateNeverReturnsOnceRatedOrCancelled) {
    for (const char* choice : {"Rate", "Cancel", "Later"}) {
        // A new world per choice gives an empty store, so an answer remembered from the previous
        // round cannot block the prompt.
        LevelWorld w;
        w.gm->OnLevelCompleted();
        w.gm->OnShowRatePopUp();
        ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::Rate);
        EXPECT_FALSE(w.pageObj->activeSelf());
        w.click(choice);
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
        EXPECT_TRUE(w.pageObj->activeSelf());
        w.gm->OnShowRatePopUp();
        // "Later" is the one answer that lets the prompt return; "Rate" and "Cancel" both settle
        // it, and "Rate" also opens the store page once.
        const bool again = std::string(choice) == "Later";
        EXPECT_EQ(GlobalVariables::mGameState, again ? eGAME_STATE::Rate : eGAME_STATE::LevelComplete) << choice;
        EXPECT_EQ(w.services.storePages, std::string(choice) == "Rate" ? 1 : 0);
    }
}

TEST(ResultPage, ButtonsLeadOnward) {
    LevelWorld w;
    w.gm->OnLevelCompleted();
    w.page->NextClick();
    EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "TrainSelection");
    w.page->Retry();
    // This flag makes the enabler pick the last played layout again instead of the advanced
    // sequence.
    EXPECT_TRUE(GlobalVariables::LoadSameLevel);
}

}  // namespace
