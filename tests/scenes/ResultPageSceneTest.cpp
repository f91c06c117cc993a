#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <string>
#include <vector>

#include "LevelSceneRun.h"
#include "ads/RewardPayout.h"
#include "engine/ui/Button.h"
#include "level/GameTimerHandler.h"
#include "level/LevelCompletePage.h"
#include "simulation/TrainCollisionHandler.h"
#include "state/LevelData.h"

namespace {

// What the page asks of the studio's layer, recorded; a rewarded video the test
// watches to the end is paid by its placement as the ad manager pays it.
struct Services : LevelServices {
    std::vector<std::string> videos;
    std::vector<std::string> achievements;
    std::vector<int> scores;
    int moreGames = 0, shares = 0;
    Services() { Instance = this; }
    ~Services() override {
        if (Instance == this) Instance = nullptr;
    }
    void ShowRewardedVideo(RewardKind kind) override {
        videos.push_back(placementName(placementFor(kind)));
        last = kind;
    }
    void watchToTheEnd() const { payRewardedVideo(placementFor(last)); }
    RewardKind last = RewardKind::XRward;
    void UnlockAchievement(const std::string& id) override { achievements.push_back(id); }
    void SubmitScore(const std::string&, int value) override { scores.push_back(value); }
    void ShowMoreGames() override { ++moreGames; }
    void NativeShare(ShareKind) override { ++shares; }
};

int stored(LevelSceneRun& run, const std::string& key) { return run.prefs.getInt(key); }

// Every station served: the last stop of the level, and the page's count-ups run out.
void completeWithXp(LevelSceneRun& run, int xp) {
    GamePlayManager& level = run.level();
    level.mi_XPPoint = xp;
    level._scrLevelData->mi_NoOfStops = 1;
    level.OnStationStop();
    run.run(6.5f + 5.2f);
}

TEST(ResultPageScene, ACompletedLevelShowsWhatItEarned) {
    Services services;
    LevelSceneRun run(4, [](engine::Preferences& p) { p.setInt("CoinsAvalaibleInGame", 100); });
    ASSERT_TRUE(run.playing());
    GlobalVariables::bonusCash = 250;  // two road vehicles blasted on the way
    const LevelData& data = *run.level()._scrLevelData;
    const int reward3 = data.mi_CoinReward3, xp = data.mi_XPRequired3 + 40;
    completeWithXp(run, xp);

    EXPECT_EQ(run.text("LF_LevelNo"), "LEVEL 4");
    EXPECT_EQ(run.text("LF_Title"), "LEVEL COMPLETE");
    for (const char* star : {"ResultStar1", "ResultStar2", "ResultStar3"}) EXPECT_TRUE(run.seen(star)) << star;
    EXPECT_EQ(run.text("XpText"), std::to_string(xp));
    EXPECT_EQ(run.text("StarReward"), std::to_string(reward3));
    EXPECT_EQ(run.text("DamageCash"), "250");
    EXPECT_TRUE(std::regex_match(run.text("Damage"), std::regex("(8|9)[0-9] %"))) << run.text("Damage");
    const int coins = 100 + reward3 + 250;
    EXPECT_EQ(stored(run, "CoinsAvalaibleInGame"), coins);
    EXPECT_EQ(run.text("TotalCash"), std::to_string(coins));
    EXPECT_EQ(run.text("TotalCoins"), std::to_string(coins));
    for (const char* b : {"Retry", "Home", "NextLevel", "Share", "MoreGames", "XReward", "FreeCash"})
        EXPECT_TRUE(run.seen(b)) << b;
    EXPECT_EQ(stored(run, "StarsGainedInEachLevel4"), 3);
    EXPECT_EQ(stored(run, "levelsequence"), 5);

    // More games and share leave for the studio's pages.
    run.touch("MoreGames");
    run.touch("Share");
    EXPECT_EQ(services.moreGames, 1);
    EXPECT_EQ(services.shares, 1);
}

// The stars pop in one after another (past full size, then settling), and the coin
// balance counts up from 0 to the stored balance without ever going back.
TEST(ResultPageScene, TheStarsPopInOneByOneAndTheCoinsCountUp) {
    Services services;
    LevelSceneRun run(4, [](engine::Preferences& p) { p.setInt("CoinsAvalaibleInGame", 100); });
    ASSERT_TRUE(run.playing());
    GamePlayManager& level = run.level();
    level.mi_XPPoint = level._scrLevelData->mi_XPRequired3 + 40;
    level._scrLevelData->mi_NoOfStops = 1;
    level.OnStationStop();
    ASSERT_TRUE(run.runUntil([] { return GlobalVariables::mGameState == eGAME_STATE::LevelComplete; }, 8.0f));

    std::array<float, 3> firstSeen{-1.0f, -1.0f, -1.0f}, largest{0.0f, 0.0f, 0.0f};
    std::vector<int> balance;
    for (float t = 0.0f; t < 5.5f; t += LevelSceneRun::kFrame) {
        for (std::size_t i = 0; i < 3; ++i) {
            engine::GameObject* star = run.shown("ResultStar" + std::to_string(i + 1));
            const float size = star ? star->transform().localScale().x : 0.0f;
            if (size > 0.05f && firstSeen[i] < 0.0f) firstSeen[i] = t;
            largest[i] = std::max(largest[i], size);
        }
        balance.push_back(std::stoi(run.text("TotalCash")));
        run.tick();
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GE(firstSeen[i], 0.0f) << "star " << i + 1 << " never showed";
        EXPECT_GT(largest[i], 1.05f) << "star " << i + 1 << " did not pop";
        EXPECT_FLOAT_EQ(run.shown("ResultStar" + std::to_string(i + 1))->transform().localScale().x, 1.0f);
        if (i > 0) {
            EXPECT_GT(firstSeen[i], firstSeen[i - 1] + 0.2f) << "stars " << i << " and " << i + 1 << " together";
        }
    }
    EXPECT_EQ(balance.front(), 0);
    EXPECT_TRUE(std::is_sorted(balance.begin(), balance.end())) << "the count-up went back";
    EXPECT_GT(std::count_if(balance.begin(), balance.end(), [&](int v) { return v > 0 && v < balance.back(); }), 3)
        << "the balance jumped instead of counting up";
    EXPECT_EQ(balance.back(), stored(run, "CoinsAvalaibleInGame"));
}

// A level that ends in the middle of a lesson (the first level's lesson on the controls
// is up from the start) takes the lesson away with it.
TEST(ResultPageScene, TheEndOfTheLevelClearsALessonCutShort) {
    LevelSceneRun run(1);
    ASSERT_TRUE(run.playing());
    engine::GameObject* lesson = run.runtime.find("InsBG");
    ASSERT_NE(lesson, nullptr) << "the lesson is up";
    completeWithXp(run, 0);
    EXPECT_FALSE(lesson->activeInHierarchy());
    EXPECT_FALSE(run.level().IsInstructionAvlaiable);
    EXPECT_TRUE(run.seen("NextLevel"));
}

// The double bonus and the free coins are rewarded videos; watched to the end, they pay.
TEST(ResultPageScene, TheVideoOffersPayWhenWatchedToTheEnd) {
    Services services;
    LevelSceneRun run(4);
    ASSERT_TRUE(run.playing());
    GlobalVariables::bonusCash = 500;
    completeWithXp(run, 0);
    const int before = stored(run, "CoinsAvalaibleInGame");

    run.touch("XReward");
    ASSERT_EQ(services.videos, std::vector<std::string>{"XRward"});
    services.watchToTheEnd();
    run.tick();
    EXPECT_EQ(stored(run, "CoinsAvalaibleInGame"), before + 500);
    EXPECT_FALSE(run.shown("XReward")->getComponent<engine::Button>()->interactable()) << "one double bonus a level";

    run.touch("FreeCash");
    services.watchToTheEnd();
    run.tick();
    EXPECT_EQ(services.videos, (std::vector<std::string>{"XRward", "FreeCashLevelComplete"}));
    EXPECT_EQ(stored(run, "CoinsAvalaibleInGame"), before + 1000);
    EXPECT_EQ(run.text("TotalCoins"), std::to_string(before + 1000));
}

// A lost level, by the clock or by a crash: its page says so, pays the bonus collected,
// counts nothing towards progress and offers the level again or home, not the next.
TEST(ResultPageScene, ALostLevelPaysTheBonusButCountsNothing) {
    struct Case {
        const char* how;
        const char* title;
    };
    for (const Case c : {Case{"clock", "Time Out !"}, Case{"crash", "Crashed !"}}) {
        SCOPED_TRACE(c.how);
        Services services;
        LevelSceneRun run(4, [](engine::Preferences& p) {
            p.setInt("LevelIncrementing", 5);
            p.setInt("leaderboardsScore", 3000);
            p.setInt("CoinsAvalaibleInGame", 100);
        });
        ASSERT_TRUE(run.playing());
        GlobalVariables::bonusCash = 250;
        run.level().mi_XPPoint = 10000;
        if (std::string(c.how) == "clock") {
            GameTimerHandler::Instance->mf_LevelCompleteTimer = 0.05f;
        } else {
            TrainCollisionHandler* handler = nullptr;
            run.runtime.scene().forEachObject([&](engine::GameObject& o) {
                if (!handler) handler = o.getComponent<TrainCollisionHandler>();
            });
            ASSERT_NE(handler, nullptr);
            handler->lFailCall();
        }
        run.run(6.0f);
        EXPECT_EQ(run.text("LF_Title"), c.title);
        EXPECT_EQ(run.text("LF_LevelNo"), "LEVEL 4");
        for (const char* b : {"Retry", "Home"}) EXPECT_TRUE(run.seen(b)) << b;
        for (const char* b : {"NextLevel", "Share", "ResultStar1"}) EXPECT_FALSE(run.seen(b)) << b;
        EXPECT_EQ(run.text("DamageCash"), "250");
        EXPECT_EQ(run.text("StarReward"), "0");
        EXPECT_EQ(stored(run, "CoinsAvalaibleInGame"), 350) << "the bonus is paid, no star reward";
        EXPECT_EQ(stored(run, "levelsequence"), 4);
        EXPECT_EQ(stored(run, "LevelIncrementing"), 5);
        EXPECT_EQ(stored(run, "leaderboardsScore"), 3000);
        EXPECT_EQ(stored(run, "StarsGainedInEachLevel4"), 0);
        EXPECT_TRUE(services.achievements.empty());
        EXPECT_TRUE(services.scores.empty());

        // RETRY plays the level that was lost.
        run.touch("Retry");
        run.tick();
        ASSERT_EQ(run.runtime.scene().name(), "GreenIland_theme");
        ASSERT_TRUE(run.playing());
        EXPECT_EQ(GlobalVariables::iCurrentLevel, 4);
        EXPECT_FALSE(LevelCompletePage::Instance->opened());
    }
}

// Back on a result page opens the quit panel over it; playing on gives the page back,
// and its buttons work again.
TEST(ResultPageScene, TheQuitPanelOpensOverTheResultPage) {
    for (const bool lost : {true, false}) {
        SCOPED_TRACE(lost ? "lost" : "completed");
        Services services;
        LevelSceneRun run(4);
        ASSERT_TRUE(run.playing());
        if (lost)
            GameTimerHandler::Instance->mf_LevelCompleteTimer = 0.05f;
        else
            completeWithXp(run, 0);
        run.run(1.0f);
        ClickEventManager::CheckGUIClick(std::string("OvlenBackButton"));
        run.tick();
        EXPECT_TRUE(run.seen("PlayOn")) << "the quit panel is on top";
        EXPECT_TRUE(run.seen("Exit"));
        run.touch("PlayOn");
        EXPECT_FALSE(run.seen("PlayOn"));
        ASSERT_TRUE(run.seen("Retry"));
        run.touch("Retry");
        run.tick();
        EXPECT_TRUE(run.playing()) << "the page's RETRY played the level again";
        EXPECT_FALSE(LevelCompletePage::Instance->opened());
    }
}

// A completed rate level asks for a rating, a share level for a share (level 7 is both:
// rate), once the page has counted up; closing the prompt gives the page back.
TEST(ResultPageScene, ThePromptsFollowTheCountUp) {
    struct Case {
        int level;
        const char* prompt;
        const char* close;
    };
    for (const Case c : {Case{3, "RateCanvas", "Later"}, Case{9, "ShareCanvas", "Cancel"},
                         Case{7, "RateCanvas", "Later"}, Case{4, nullptr, nullptr}}) {
        SCOPED_TRACE(c.level);
        Services services;
        LevelSceneRun run(c.level);
        ASSERT_TRUE(run.playing());
        GamePlayManager& level = run.level();
        level._scrLevelData->mi_NoOfStops = 1;
        level.OnStationStop();
        run.run(6.5f + 4.0f);
        EXPECT_TRUE(run.seen("NextLevel")) << "no prompt while the page counts up";
        run.run(2.0f);
        if (!c.prompt) {
            EXPECT_TRUE(run.seen("NextLevel"));
            continue;
        }
        ASSERT_TRUE(run.seen(c.close)) << "the prompt is up";
        EXPECT_FALSE(run.seen("NextLevel"));
        run.touch(c.close);
        EXPECT_FALSE(run.seen(c.close));
        EXPECT_TRUE(run.seen("NextLevel")) << "the page is back";
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelComplete);
    }
}

}  // namespace
