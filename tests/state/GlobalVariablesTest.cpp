/*
 * Pins the start values, key strings and enum numbers of GlobalVariables, and the few functions
 * that work with them. The members are static and so shared by the tests in one process, which is
 * why the fixture resets them on both sides of each test. StarsGainedKeyForLevel builds the name
 * under which a level's stars are stored, and AllTrainsUnlocked reads the train keys from a
 * preferences store, leaving its tally in the static count. The stores used here start empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/storage/MemoryPreferences.h"
#include "state/GlobalVariables.h"

namespace {

class GlobalVariablesTest : public ::testing::Test {
protected:
    // Resetting here guards against values left by code that ran before this fixture; the reset in
    // TearDown keeps a test's changes from reaching whatever runs next.
    void SetUp() override { GlobalVariables::ResetToInitialValues(); }
    void TearDown() override { GlobalVariables::ResetToInitialValues(); }
};

TEST_F(GlobalVariablesTest, FreshStateHoldsTheStartValues) {
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
    EXPECT_EQ(GlobalVariables::mCurrentScene, eCURRENT_SCENE::GamePlay);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
    EXPECT_EQ(GlobalVariables::mMenuState, eMENU_STATE::Menu);
    EXPECT_EQ(GlobalVariables::mInsTrigger, e_INSTRUCTION_TRIGGER::NoTrigger);
    EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::NoInstruction);
    EXPECT_EQ(GlobalVariables::mInsSubState, e_INSTRUCTION_STATE::CameraFreeHandMode);
    EXPECT_FALSE(GlobalVariables::LoadSameLevel);

    // The rows copy the statics when the vector is built, after SetUp has reset them, and the name
    // lets a failure say which member is off.
    struct IntRow {
        const char* name;
        int actual;
        int expected;
    };
    const std::vector<IntRow> ints{
        {"iVisibleLayer", GlobalVariables::iVisibleLayer, 0},
        {"iInvisibleLayer", GlobalVariables::iInvisibleLayer, 31},
        {"LastPlayedLevel", GlobalVariables::LastPlayedLevel, 0},
        {"iCurrentLevel", GlobalVariables::iCurrentLevel, 1},
        {"bonusCash", GlobalVariables::bonusCash, 0},
        {"iTotalLevels", GlobalVariables::iTotalLevels, 50},
        {"iTotalTrainsAvalaiable", GlobalVariables::iTotalTrainsAvalaiable, 10},
        {"i_CurrentTrainSelected", GlobalVariables::i_CurrentTrainSelected, 0},
        {"iTrain1Cost", GlobalVariables::iTrain1Cost, 0},
        {"iTrain2Cost", GlobalVariables::iTrain2Cost, 5000},
        {"iTrain10Cost", GlobalVariables::iTrain10Cost, 200000},
        {"iRequiredStarsForLevel6", GlobalVariables::iRequiredStarsForLevel6, 12},
        {"iRequiredStarsForLevel31", GlobalVariables::iRequiredStarsForLevel31, 65},
        {"iRequiredCoinsForLevel46", GlobalVariables::iRequiredCoinsForLevel46, 350000},
        {"iRateLevel7", GlobalVariables::iRateLevel7, 30},
        {"iShareLevel1", GlobalVariables::iShareLevel1, 7},
        {"iShareLevel8", GlobalVariables::iShareLevel8, 35},
        {"count", GlobalVariables::count, 0},
    };
    for (const auto& row : ints) EXPECT_EQ(row.actual, row.expected) << row.name;

    // Exact spelling counts here, odd forms such as "UnloackedLevelsCount" included: a value
    // stored under one key is not found under a corrected one.
    const std::vector<std::pair<std::string, const char*>> keys{
        {GlobalVariables::sSceneToBeLoaded, "MenuScene"},
        {GlobalVariables::sSoundsString, "CheckForSounds"},
        {GlobalVariables::LevelSequence, "levelsequence"},
        {GlobalVariables::LevelIncrement, "LevelIncrementing"},
        {GlobalVariables::CountForRateAndShare, "RateAndShareCount"},
        {GlobalVariables::sTotalUnlockedLevels, "UnloackedLevelsCount"},
        {GlobalVariables::sTotalTrainsUnlocked, "UnlockedTrainCount"},
        {GlobalVariables::sTrainsUnlockedString, "UnlockedTrainString"},
        {GlobalVariables::sTotalCoinsAvaliable, "CoinsAvalaibleInGame"},
        {GlobalVariables::sTotalScoreInGame, "GameScoreforLeaderboard"},
        {GlobalVariables::TotalScoreLeaderboards, "leaderboardsScore"},
        {GlobalVariables::sTotalStarsGained, "TotalStarsGainedInAllLevels"},
        {GlobalVariables::_sRatingString, "DoneWithRating"},
        {GlobalVariables::_sRatingCancel, "CanclRatingForCurrentGame"},
        {GlobalVariables::TrainUnlockSystem[9], "t10"},
        {GlobalVariables::VideoKeys[0], "v_1"},
        {GlobalVariables::shareunlocklevels[1], "shareunlocklevels2"},
    };
    // The left side is a std::string, so this compares characters and not pointers.
    for (const auto& [actual, expected] : keys) EXPECT_EQ(actual, expected);

    EXPECT_EQ(GlobalVariables::VideoCounts, (GlobalVariables_TrainInts{1, 2, 10, 15, 20, 25, 30, 35, 40, 50}));
}

TEST_F(GlobalVariablesTest, EnumerationsKeepTheirStoredNumbers) {
    // The numbers are written out because inserting or reordering an enumerator can silently shift
    // those after it. Neighbours by name need not be neighbours by number: BridgeView_1 is 6 and
    // BridgeView_2 is 9.
    const std::vector<std::pair<int, int>> values{
        {static_cast<int>(eGAME_STATE::GamePlay), 1},
        {static_cast<int>(eGAME_STATE::Rate), 11},
        {static_cast<int>(eGAME_STATE::None), 12},
        {static_cast<int>(eMENU_STATE::Settings), 1},
        {static_cast<int>(eMENU_STATE::TrainSelection), 4},  // 2 and 3 stay free
        {static_cast<int>(eMENU_STATE::Sharepop), 12},
        {static_cast<int>(eCURRENT_SCENE::GamePlay), 3},
        {static_cast<int>(e_CAMERA_MODE::BridgeView_1), 6},
        {static_cast<int>(e_CAMERA_MODE::BridgeView_2), 9},
        {static_cast<int>(eTRIGGER_STATE::StationStop), 5},
        {static_cast<int>(eTRIGGER_STATE::StaticCameraExit), 14},
        {static_cast<int>(e_TRAIN_SIGNAL::Yellow), 2},
        {static_cast<int>(e_INSTRUCTION_STATE::Reverse), 15},
        {static_cast<int>(e_INSTRUCTION_TRIGGER::NoTrigger), 6},
        {static_cast<int>(eDIRECTION_TO_CHANGE::Right), 2},
        {static_cast<int>(e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled), 1},
    };
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].first, values[i].second) << "row " << i;
}

TEST_F(GlobalVariablesTest, ResetUndoesChangesToEveryKindOfMember) {
    // One member of each kind is changed: an enum, a string, an int, one element of a number list,
    // one of a string list, and the tally. The list elements matter because a reset has to restore
    // contents as well, here index 3 back to 15.
    GlobalVariables::mGameState = eGAME_STATE::Pause;
    GlobalVariables::sSceneToBeLoaded = "TrainSelection";
    GlobalVariables::iCurrentLevel = 17;
    GlobalVariables::VideoCounts[3] = 99;
    GlobalVariables::TrainUnlockSystem[0] = "x";
    GlobalVariables::count = 4;
    GlobalVariables::ResetToInitialValues();
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
    EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "MenuScene");
    EXPECT_EQ(GlobalVariables::iCurrentLevel, 1);
    EXPECT_EQ(GlobalVariables::VideoCounts[3], 15);
    EXPECT_EQ(GlobalVariables::TrainUnlockSystem[0], "t1");
    EXPECT_EQ(GlobalVariables::count, 0);
}

TEST_F(GlobalVariablesTest, StarKeyAppendsThePlainLevelNumber) {
    EXPECT_EQ(GlobalVariables::StarsGainedKeyForLevel(1), "StarsGainedInEachLevel1");
    // Two-digit levels show that the number goes on without padding or a separator, so level 1
    // ends in "1" and not in "01".
    EXPECT_EQ(GlobalVariables::StarsGainedKeyForLevel(10), "StarsGainedInEachLevel10");
    EXPECT_EQ(GlobalVariables::StarsGainedKeyForLevel(50), "StarsGainedInEachLevel50");
}

TEST_F(GlobalVariablesTest, FreshInstallReadsNoCoinsAndNoStars) {
    engine::MemoryPreferences store;
    EXPECT_EQ(store.getInt(GlobalVariables::sTotalCoinsAvaliable), 0);
    // Levels count from 1 up to and including iTotalLevels, which is 50 after a reset. Nothing has
    // been written, so each read falls back to 0.
    for (int level = 1; level <= GlobalVariables::iTotalLevels; ++level)
        EXPECT_EQ(store.getInt(GlobalVariables::StarsGainedKeyForLevel(level)), 0);
    EXPECT_FALSE(GlobalVariables::AllTrainsUnlocked(store));
}

TEST_F(GlobalVariablesTest, AllTrainsUnlockedNeedsEveryTrainKeyAtExactlyOne) {
    engine::MemoryPreferences store;
    // TrainUnlockSystem holds ten keys, so the tally reaches 10, the start value of
    // iTotalTrainsAvalaiable.
    for (const auto& key : GlobalVariables::TrainUnlockSystem) store.setInt(key, 1);
    EXPECT_TRUE(GlobalVariables::AllTrainsUnlocked(store));
    EXPECT_EQ(GlobalVariables::count, 10);

    store.setInt("t7", 2);  // unlocked means exactly 1
    EXPECT_FALSE(GlobalVariables::AllTrainsUnlocked(store));
    EXPECT_EQ(GlobalVariables::count, 9) << "the tally starts again from 0 on each call";

    store.setInt("t7", 1);
    // With t7 put back to 1 first, the missing t10 is the one key short of ten; an absent key
    // counts as locked, just like one with a wrong value.
    store.deleteKey("t10");
    EXPECT_FALSE(GlobalVariables::AllTrainsUnlocked(store));
    EXPECT_EQ(GlobalVariables::count, 9);
}

}  // namespace
