/*
 * Defines one shared set of mutable globals from a single table whose rows give a type, a name and
 * a starting value. The table takes another macro as its argument and applies it to each row: the
 * class body uses this to declare the members, and ResetToInitialValues() uses it to assign the
 * starting values again. A write by one subsystem is simply what the next reader finds; nothing
 * announces the change. Key-name members hold no progress themselves: AllTrainsUnlocked() looks
 * its keys up in the Preferences passed to it. AllLevelsData also reads iTotalLevels as the most
 * levels a catalogue may have.
 */
#pragma once

#include <array>
#include <string>

#include "state/GameEnums.h"

namespace engine {
class Preferences;
}

// The members of GlobalVariables in declaration order with their values at process
// start. Kept as one table so that the declarations and ResetToInitialValues() cannot
// drift apart. Members documented as key names hold the literal name of a stored
// preferences key; always address the key through the member.
// Types with commas go through the aliases below (a macro argument cannot hold them).
#define RAILWRIGHT_GLOBAL_VARIABLES(X)                                                                           \
    X(eGAME_STATE, mGameState, eGAME_STATE::InitialDelay)                                                        \
    X(eCURRENT_SCENE, mCurrentScene, eCURRENT_SCENE::GamePlay)                                                   \
    X(e_CAMERA_MODE, mCameraMode, e_CAMERA_MODE::FreeHandView)                                                   \
    X(eMENU_STATE, mMenuState, eMENU_STATE::Menu)                                                                \
    X(e_INSTRUCTION_TRIGGER, mInsTrigger, e_INSTRUCTION_TRIGGER::NoTrigger)                                      \
    X(e_INSTRUCTION_STATE, mInsState, e_INSTRUCTION_STATE::NoInstruction)                                        \
    X(e_INSTRUCTION_STATE, mInsSubState, e_INSTRUCTION_STATE::CameraFreeHandMode)                                \
    X(std::string, sSceneToBeLoaded, "MenuScene")                                                                \
    X(std::string, sSoundsString, "CheckForSounds")                                                              \
    X(int, iVisibleLayer, 0)                                                                                     \
    X(int, iInvisibleLayer, 31)                                                                                  \
    X(std::string, LevelSequence, "levelsequence")                                                               \
    X(std::string, LevelIncrement, "LevelIncrementing")                                                          \
    X(std::string, CountForRateAndShare, "RateAndShareCount")                                                    \
    X(int, LastPlayedLevel, 0)                                                                                   \
    X(bool, LoadSameLevel, false)                                                                                \
    X(GlobalVariables_TrainInts, VideoCounts, (GlobalVariables_TrainInts{1, 2, 10, 15, 20, 25, 30, 35, 40, 50})) \
    X(GlobalVariables_TrainKeys, TrainUnlockSystem,                                                              \
      (GlobalVariables_TrainKeys{"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10"}))                  \
    X(GlobalVariables_TrainKeys, VideoKeys,                                                                      \
      (GlobalVariables_TrainKeys{"v_1", "v_2", "v_3", "v_4", "v_5", "v_6", "v_7", "v_8", "v_9", "v_10"}))        \
    X(std::string, sTotalUnlockedLevels, "UnloackedLevelsCount")                                                 \
    X(int, iNextLevelToUnlock, 0)                                                                                \
    X(int, iCurrentLevel, 1)                                                                                     \
    X(int, bonusCash, 0)                                                                                         \
    X(int, iTotalLevels, 50)                                                                                     \
    X(std::string, sTotalTrainsUnlocked, "UnlockedTrainCount")                                                   \
    X(std::string, sTrainsUnlockedString, "UnlockedTrainString")                                                 \
    X(int, iTotalTrainsAvalaiable, 10)                                                                           \
    X(int, i_CurrentTrainSelected, 0)                                                                            \
    X(int, iTrain1Cost, 0)                                                                                       \
    X(int, iTrain2Cost, 5000)                                                                                    \
    X(int, iTrain3Cost, 25000)                                                                                   \
    X(int, iTrain4Cost, 30000)                                                                                   \
    X(int, iTrain5Cost, 50000)                                                                                   \
    X(int, iTrain6Cost, 75000)                                                                                   \
    X(int, iTrain7Cost, 100000)                                                                                  \
    X(int, iTrain8Cost, 125000)                                                                                  \
    X(int, iTrain9Cost, 150000)                                                                                  \
    X(int, iTrain10Cost, 200000)                                                                                 \
    X(std::string, sTotalCoinsAvaliable, "CoinsAvalaibleInGame")                                                 \
    X(std::string, sTotalScoreInGame, "GameScoreforLeaderboard")                                                 \
    X(std::string, TotalScoreLeaderboards, "leaderboardsScore")                                                  \
    X(std::string, sTotalStarsGained, "TotalStarsGainedInAllLevels")                                             \
    X(std::string, sStarsGainedInEachLevel, "StarsGainedInEachLevel")                                            \
    X(int, iRequiredStarsForLevel6, 12)                                                                          \
    X(int, iRequiredStarsForLevel11, 23)                                                                         \
    X(int, iRequiredStarsForLevel16, 33)                                                                         \
    X(int, iRequiredStarsForLevel21, 42)                                                                         \
    X(int, iRequiredStarsForLevel26, 52)                                                                         \
    X(int, iRequiredStarsForLevel31, 65)                                                                         \
    X(int, iRequiredStarsForLevel36, 73)                                                                         \
    X(int, iRequiredStarsForLevel41, 82)                                                                         \
    X(int, iRequiredStarsForLevel46, 92)                                                                         \
    X(int, iRequiredCoinsForLevel6, 10000)                                                                       \
    X(int, iRequiredCoinsForLevel11, 25000)                                                                      \
    X(int, iRequiredCoinsForLevel16, 50000)                                                                      \
    X(int, iRequiredCoinsForLevel21, 100000)                                                                     \
    X(int, iRequiredCoinsForLevel26, 150000)                                                                     \
    X(int, iRequiredCoinsForLevel31, 200000)                                                                     \
    X(int, iRequiredCoinsForLevel36, 250000)                                                                     \
    X(int, iRequiredCoinsForLevel41, 300000)                                                                     \
    X(int, iRequiredCoinsForLevel46, 350000)                                                                     \
    X(std::string, _sRatingString, "DoneWithRating")                                                             \
    X(std::string, _sRatingCancel, "CanclRatingForCurrentGame")                                                  \
    X(int, iRateLevel1, 3)                                                                                       \
    X(int, iRateLevel2, 7)                                                                                       \
    X(int, iRateLevel3, 13)                                                                                      \
    X(int, iRateLevel4, 17)                                                                                      \
    X(int, iRateLevel5, 22)                                                                                      \
    X(int, iRateLevel6, 27)                                                                                      \
    X(int, iRateLevel7, 30)                                                                                      \
    X(int, iRateLevel8, 35)                                                                                      \
    X(int, iShareLevel1, 7)                                                                                      \
    X(int, iShareLevel2, 9)                                                                                      \
    X(int, iShareLevel3, 14)                                                                                     \
    X(int, iShareLevel4, 19)                                                                                     \
    X(int, iShareLevel5, 24)                                                                                     \
    X(int, iShareLevel6, 29)                                                                                     \
    X(int, iShareLevel7, 34)                                                                                     \
    X(int, iShareLevel8, 35)                                                                                     \
    X(std::string, ConnectedFb, "ConnectedFb")                                                                   \
    X(GlobalVariables_PairOfKeys, shareunlocklevels,                                                             \
      (GlobalVariables_PairOfKeys{"shareunlocklevels1", "shareunlocklevels2"}))                                  \
    X(int, count, 0)

using GlobalVariables_TrainInts = std::array<int, 10>;
using GlobalVariables_TrainKeys = std::array<std::string, 10>;
using GlobalVariables_PairOfKeys = std::array<std::string, 2>;

// The process-wide game state: current level, menu and camera state, progression
// constants and the names of the stored progress keys. Never instantiated; every
// subsystem reads and writes the members directly on the main thread. Loading a
// scene does not reset anything here.
class GlobalVariables {
public:
    // The data members are static, so an object would have no state of its own, and the deleted
    // constructor turns an attempt to make one into a compile error. The members are variables,
    // not constants: costs and star thresholds can be assigned at run time too, and no check is
    // made here. Some rows belong together. VideoCounts, TrainUnlockSystem and VideoKeys have ten
    // entries each, matching iTotalTrainsAvalaiable, but AllTrainsUnlocked() compares its tally
    // with the size of TrainUnlockSystem. A different number of trains therefore means changing
    // the array aliases, those rows and the number together.
    GlobalVariables() = delete;

// Turns a row into a definition: X(int, iCurrentLevel, 1) becomes "static inline int iCurrentLevel
// = 1;". The semicolon comes from this macro because the rows have none. `inline` lets the
// definition stand in a header that many source files include while the program still has one
// object for each member; without it, a non-constant static member couldn't be initialised inside
// the class. The reset macro in GlobalVariables.cpp takes the same three parameters, so adding a
// column to the table means changing both macros. The macro is undefined right after use to keep
// its name out of the including files.
#define RAILWRIGHT_DECLARE_GLOBAL(type, name, initial) static inline type name = initial;
    // The table is expanded here, so its type names are looked up here; that's why the array
    // aliases may follow the table but must precede the class. A new member needs just one row,
    // which then also takes part in the reset. Each row except the last ends in a backslash, and a
    // // comment inside the table would swallow the rows after it, since lines are joined before
    // comments are removed. Initialisers with commas need the outer parentheses, because braces
    // don't protect commas in a macro argument. Changing the text of a key name makes lookups miss
    // progress stored under the old one.
    RAILWRIGHT_GLOBAL_VARIABLES(RAILWRIGHT_DECLARE_GLOBAL)
#undef RAILWRIGHT_DECLARE_GLOBAL

    // True when every train key of TrainUnlockSystem holds exactly 1. Uses `count`
    // as its tally, as the rest of the game expects to find it afterwards.
    static bool AllTrainsUnlocked(const engine::Preferences& preferences);

    // The stored key of a level's best star count: the prefix followed by the level
    // number in plain decimal ("StarsGainedInEachLevel10").
    static std::string StarsGainedKeyForLevel(int level);

    // Puts every member back to its value at process start. For tests: the game
    // itself never resets this state.
    static void ResetToInitialValues();
};
