/*
 * Drives the level controller of a LevelWorld directly and checks how a score becomes stars, coins
 * and stored totals. Speed within the limit adds to mi_XPPoint, the star evaluation compares that
 * value with three thresholds, and completing the level picks a reward by the star count and
 * writes the results to the preferences. Tests that start in the middle of this path set
 * mi_XPPoint by hand. The last two cover the display: the counters that run up to the result, and
 * the coin.
 */
#include <gtest/gtest.h>

#include <limits>

#include "LevelTestSupport.h"

namespace {

TEST(DrivingXP, AwardedEachSecondWithinTheLimitAboveTen) {
    struct Case {
        float speed;
        int limit;
        int xp;
    };
    // A little over two seconds of driving at each speed.
    for (const Case c : {Case{25, 25, 10}, Case{10, 25, 0}, Case{11, 25, 10}, Case{26, 25, 0}}) {
        LevelOptions o;
        o.withTrain = true;
        LevelWorld w(o);
        auto* train = w.gm->Train();
        ASSERT_NE(train, nullptr);
        train->m_iSpeedLimiterValue = c.limit;
        w.gm->mf_TimerToCalculateXP = 0.0f;
        // 110 frames of 0.02 s make 2.2 s: past the second award of 5 XP but well short of a
        // third, so rounding in the summed frame times cannot change the expected 10. The cases
        // sit on both sides of each bound: 10 earns nothing and 11 does, 25 still earns at a limit
        // of 25 and 26 does not.
        for (int i = 0; i < 110; ++i) {
            train->m_fTrainSpeed = c.speed;
            w.runtime.clock().beginFrame(0.02f);
            w.gm->OnUpdatedXPValues();
        }
        EXPECT_EQ(w.gm->mi_XPPoint, c.xp) << c.speed;
    }
}

TEST(DrivingXP, TheTimerWaitsForTheConditionInsteadOfRestarting) {
    LevelOptions o;
    o.withTrain = true;
    LevelWorld w(o);
    auto* train = w.gm->Train();
    train->m_iSpeedLimiterValue = 40;
    w.gm->mf_TimerToCalculateXP = 0.0f;
    train->m_fTrainSpeed = 5;
    for (int i = 0; i < 75; ++i) {
        w.runtime.clock().beginFrame(0.02f);
        w.gm->OnUpdatedXPValues();
    }
    EXPECT_EQ(w.gm->mi_XPPoint, 0);
    // 75 frames of 0.02 s, 1.5 s in all, have passed at speed 5 without XP. A timer that restarted
    // here would need another second, so 5 XP after a single frame show that the waiting time was
    // kept.
    train->m_fTrainSpeed = 20;
    w.runtime.clock().beginFrame(0.02f);
    w.gm->OnUpdatedXPValues();
    EXPECT_EQ(w.gm->mi_XPPoint, 5);  // at once, not a second later
}

TEST(Stars, EvaluatedFromTheThresholdsAndShownAsIcons) {
    LevelWorld w;  // X = 20: thresholds 10, 17, 20
    struct Case {
        int xp, stars;
    };
    for (const Case c : {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{16, 1}, Case{17, 2}, Case{20, 3}}) {
        // The cases share one world, so the count is cleared before each. The check after the loop
        // leaves this out on purpose, which is why the three-star case has to come last.
        w.gm->previousStarsCount = 0;
        w.gm->mi_XPPoint = c.xp;
        w.gm->calculateStarsCountInUpdate();
        EXPECT_EQ(w.gm->unlockedStars, c.stars) << c.xp;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(w.stars[i]->activeSelf(), c.stars > i) << c.xp;
        EXPECT_EQ(GamePlayManager::GAinedXp, c.xp);
    }
    // Three stars stop the evaluation.
    w.gm->mi_XPPoint = 0;
    w.gm->calculateStarsCountInUpdate();
    EXPECT_EQ(w.gm->unlockedStars, 3);
}

TEST(Stars, ZeroThresholdsGiveThreeStarsDuringPlay) {
    LevelOptions o;
    o.maxXP = 0;
    LevelWorld w(o);
    w.play();
    w.tick();
    EXPECT_EQ(w.gm->unlockedStars, 3);
}

TEST(Booking, KeepsTheBestStarsButPaysTheRewardOfThisResult) {
    LevelWorld w;  // level 5, rewards 500 / 850 / 1000
    w.prefs.setInt("StarsGainedInEachLevel5", 3);
    w.prefs.setInt("StarsGainedInEachLevel2", 2);
    w.prefs.setInt("CoinsAvalaibleInGame", 100);
    // 12 lies between the thresholds 10 and 17, so this result pays 500 and the coins go from 100
    // to 600. Level 5 keeps its 3 stars, and with the 2 of level 2 the total is 5.
    w.gm->mi_XPPoint = 12;  // one star
    w.play();
    w.tick();
    w.gm->OnStationStop();
    w.run(6.1f);
    EXPECT_EQ(w.prefs.getInt("StarsGainedInEachLevel5"), 3);
    EXPECT_EQ(w.prefs.getInt("TotalStarsGainedInAllLevels"), 5);
    EXPECT_EQ(w.gm->coinsColledted, 500);
    EXPECT_EQ(w.prefs.getInt("CoinsAvalaibleInGame"), 600);
    EXPECT_EQ(w.prefs.getInt("GameScoreforLeaderboard"), 500);
}

TEST(Booking, ABetterResultIsStoredAndAFailedLevelBooksNothing) {
    {
        LevelWorld w;
        w.prefs.setInt("StarsGainedInEachLevel5", 1);
        w.gm->mi_XPPoint = 20;
        w.gm->OnLevelCompleted();
        EXPECT_EQ(w.prefs.getInt("StarsGainedInEachLevel5"), 3);
        EXPECT_EQ(w.prefs.getInt("CoinsAvalaibleInGame"), 1000);
    }
    {
        LevelWorld w;
        w.gm->mi_XPPoint = 20;
        GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
        w.gm->OnLevelFailed();
        // The key itself must be absent, since a stored 0 would also mean that the failed level
        // had been booked.
        EXPECT_FALSE(w.prefs.hasKey("StarsGainedInEachLevel5"));
        EXPECT_EQ(w.prefs.getInt("CoinsAvalaibleInGame"), 0);
    }
}

// Stored values edited to the largest int: a completed level leaves every total
// there instead of wrapping it negative.
TEST(Booking, TotalsAtTheLargestIntStayThere) {
    const int most = std::numeric_limits<int>::max();
    const char* const totals[] = {"CoinsAvalaibleInGame", "GameScoreforLeaderboard", "leaderboardsScore",
                                  "LevelIncrementing", "RateAndShareCount"};
    LevelOptions options;
    options.prepare = [&](engine::Preferences& prefs) {
        for (const char* key : totals) prefs.setInt(key, most);
    };
    LevelWorld w(options);
    GlobalVariables::bonusCash = 150;
    w.gm->mi_XPPoint = 20;  // three stars, the largest reward
    w.gm->OnLevelCompleted();
    for (const char* key : totals) EXPECT_EQ(w.prefs.getInt(key), most) << key;
}

// A fifteenth a step, and at least one, so a small score reaches its value too.
TEST(CountUp, StepsByAFifteenthAndSmallScoresStillArrive) {
    LevelWorld w;
    w.gm->mi_XPPoint = 300;
    w.gm->coinsColledted = 14;
    w.gm->SetXPandStarsCount();
    // 300 / 15 gives a step of 20, while 14 / 15 is 0 in whole numbers and is raised to 1. With
    // the loop below there are 21 calls, more than the 15 and 14 steps needed, so the end values
    // also show that neither counter overshoots.
    w.gm->LevelCompleteUpdate();
    EXPECT_EQ(w.gm->xpToDisplay, 20);
    EXPECT_EQ(w.gm->rewardsToDisplay, 1);
    for (int i = 0; i < 20; ++i) w.gm->LevelCompleteUpdate();
    EXPECT_EQ(w.gm->xpToDisplay, 300);
    EXPECT_EQ(w.gm->rewardsToDisplay, 14);
}

TEST(CoinPulse, PulsesThenSettlesAtEightTenths) {
    LevelWorld w;
    auto& coin = w.runtime.scene().createObject("Coin");
    w.gm->coinsImageAnim = &coin;
    w.gm->scaleMoneyImg();
    w.run(0.1f);
    EXPECT_GT(coin.transform().localScale().x, 1.0f);
    w.run(2.0f);
    EXPECT_FLOAT_EQ(coin.transform().localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(coin.transform().localScale().z, 1.0f);
    EXPECT_FALSE(w.runtime.tweens().isTweening(coin));
}

}  // namespace
