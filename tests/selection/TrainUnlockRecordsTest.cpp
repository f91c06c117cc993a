/*
 * Checks the rules for unlocking and buying trains directly on in-memory preferences, without a
 * page. A train's flag says it can be played, while the bought string and the bought count record
 * purchases only. Buying changes all three and takes coins; unlocking by video changes the flag
 * and the video counter. Several tests put string and count out of step on purpose to see how they
 * are brought together again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/MemoryPreferences.h"
#include "selection/TrainUnlockRecords.h"
#include "state/GlobalVariables.h"

namespace {

using Buy = TrainUnlockRecords::BuyResult;

// The order of the members matters: records is built from prefs, so prefs has to be declared
// first. GlobalVariables is static and outlives a test, hence the reset for every store.
struct Store {
    engine::MemoryPreferences prefs;
    TrainUnlockRecords records{prefs};
    Store() { GlobalVariables::ResetToInitialValues(); }
    int coins() const { return prefs.getInt("CoinsAvalaibleInGame"); }
    int count() const { return prefs.getInt("UnlockedTrainCount"); }
    std::string bought() const { return prefs.getString("UnlockedTrainString"); }
};

TEST(TrainUnlockRecords, BuyingTakesThePriceAndMarksThePurchase) {
    Store s;
    s.prefs.setInt("CoinsAvalaibleInGame", 31000);
    EXPECT_EQ(s.records.buy(3), Buy::Bought);  // train 4: 30000
    EXPECT_EQ(s.coins(), 1000);
    EXPECT_EQ(s.prefs.getInt("t4"), 1);
    // Index 3 is the fourth character. The first is 1 although nothing was bought there, which is
    // why the count is 1 and not 2.
    EXPECT_EQ(s.bought(), "1001000000");
    EXPECT_EQ(s.count(), 1);
}

TEST(TrainUnlockRecords, WhatCannotBeBoughtChargesNothing) {
    struct Case {
        const char* what;
        int index;
        int coins;
        bool unlockedBefore;
        Buy expected;
    };
    // The first case has 24999 coins against a price of 25000. The other two have plenty, so only
    // the state or kind of the train can refuse them.
    const Case cases[] = {
        {"one coin short", 2, 24999, false, Buy::TooFewCoins},
        {"already unlocked", 2, 90000, true, Buy::NotForSale},
        {"the share train", 1, 90000, false, Buy::NotForSale},
    };
    for (const Case& c : cases) {
        Store s;
        s.prefs.setInt("CoinsAvalaibleInGame", c.coins);
        // unlock sets the flag without recording a purchase, so the count is expected to be 0 in
        // this case too.
        if (c.unlockedBefore) s.records.unlock(c.index);
        EXPECT_EQ(s.records.buy(c.index), c.expected) << c.what;
        EXPECT_EQ(s.coins(), c.coins) << c.what;
        EXPECT_EQ(s.count(), 0) << c.what;
        EXPECT_EQ(s.records.isUnlocked(c.index), c.unlockedBefore) << c.what;
    }
}

TEST(TrainUnlockRecords, BuyingOnePositionTwiceCountsItOnce) {
    Store s;
    s.prefs.setInt("CoinsAvalaibleInGame", 100000);
    ASSERT_EQ(s.records.buy(2), Buy::Bought);
    s.prefs.setInt("t3", 0);  // the flag was lost, the string kept
    // The sale looks at the flag, so it goes through and charges again: 100000 - 2 x 25000 =
    // 50000. Position 2 is already marked, so the count stays 1.
    ASSERT_EQ(s.records.buy(2), Buy::Bought);
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(s.bought(), "1010000000");
    EXPECT_EQ(s.coins(), 50000);
}

TEST(TrainUnlockRecords, TheBoughtCountNeverPassesTen) {
    Store s;
    s.prefs.setInt("UnlockedTrainCount", 10);
    s.prefs.setString("UnlockedTrainString", "1000000001");  // out of step with the count
    s.prefs.setInt("CoinsAvalaibleInGame", 25000);
    // Position 2 is still 0, so this purchase would raise the count to 11. It stays at 10, and a
    // full count fills the whole string.
    ASSERT_EQ(s.records.buy(2), Buy::Bought);
    EXPECT_EQ(s.count(), 10);
    EXPECT_EQ(s.bought(), "1111111111");
}

// Either record can complete the other: ten marks raise the count to 10, and a count of 10 fills
// in missing marks. A fresh store gives 0, as the first train's mark is no purchase.
TEST(TrainUnlockRecords, TheAllTrainsCheckKeepsStringAndCountInStep) {
    Store full;
    full.prefs.setString("UnlockedTrainString", "1111111111");
    EXPECT_EQ(full.records.checkAllTrains(), 10);
    EXPECT_EQ(full.count(), 10);

    Store counted;
    counted.prefs.setInt("UnlockedTrainCount", 10);
    counted.prefs.setString("UnlockedTrainString", "1111100000");
    counted.records.checkAllTrains();
    EXPECT_EQ(counted.bought(), "1111111111");

    Store fresh;
    EXPECT_EQ(fresh.records.checkAllTrains(), 0);
    EXPECT_EQ(fresh.bought(), "1000000000");
}

TEST(TrainUnlockRecords, AShortBoughtStringIsMarkedWithoutWritingPastItsEnd) {
    Store s;
    s.prefs.setString("UnlockedTrainString", "10");
    s.prefs.setInt("CoinsAvalaibleInGame", 200000);
    // Position 9 lies beyond the two stored characters, so the string is first extended with zeros
    // to ten.
    ASSERT_EQ(s.records.buy(9), Buy::Bought);
    EXPECT_EQ(s.bought(), "1000000001");
    EXPECT_EQ(s.count(), 1);
}

TEST(TrainUnlockRecords, VideosUnlockAtTheTrainsCountAndAreNoPurchase) {
    Store s;
    s.prefs.setInt("CoinsAvalaibleInGame", 7);
    // Train 3 needs ten videos. countVideo returns true only on the call that reaches that number,
    // so the first nine must return false.
    for (int i = 1; i < 10; ++i) ASSERT_FALSE(s.records.countVideo(2)) << i;
    EXPECT_EQ(s.records.videosLeft(2), 1);
    EXPECT_FALSE(s.records.isUnlocked(2));
    EXPECT_TRUE(s.records.countVideo(2));
    EXPECT_TRUE(s.records.isUnlocked(2));
    EXPECT_EQ(s.prefs.getInt("v_3"), 10);
    EXPECT_EQ(s.coins(), 7);
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.bought(), "1000000000");
}

}  // namespace
