/*
 * Turns stored progress into one active layout, then routes button presses by game state. awake
 * settles the index and switches the layouts, leaving LevelNo as an index from 0. The replay flag
 * and last played index travel through GlobalVariables, which outlives the scene, so Retry on the
 * result page can bring the same layout back. OnButtonClick handles a few buttons itself and hands
 * the others to GamePlayManager.
 */
#include "level/LevelEnabler.h"

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "level/GamePlayManager.h"
#include "level/GameTimerHandler.h"
#include "level/LevelServices.h"
#include "state/GlobalVariables.h"
#include "state/Saturating.h"

int LevelEnabler::StoredLevelIndex(const engine::Preferences& prefs) {
    // LastPlayedLevel is already an index, while the stored sequence counts from 1: sequence 5
    // gives index 4. A stored 0 gives -1, which awake replaces with the first layout.
    if (GlobalVariables::LoadSameLevel) return GlobalVariables::LastPlayedLevel;
    return prefs.hasKey(GlobalVariables::LevelSequence)
               ? saturatingAdd(prefs.getInt(GlobalVariables::LevelSequence), -1)
               : 0;
}

void LevelEnabler::awake() {
    mee = this;
    // Statics survive a scene load, so the last level's direction and flags are put back here.
    ReverseDone = false;
    SharedDone = false;
    TrainDirection = 1;
    // Without preferences no layout is switched, and LevelNo keeps its initial value.
    if (!runtime().hasPreferences()) return;
    auto& prefs = runtime().preferences();
    if (!prefs.hasKey(GlobalVariables::LevelSequence)) {
        prefs.setInt(GlobalVariables::LevelSequence, 1);
        spdlog::debug("level No ::{}", LevelNo);
    }
    if (!prefs.hasKey(GlobalVariables::TotalScoreLeaderboards))
        prefs.setInt(GlobalVariables::TotalScoreLeaderboards, 0);
    if (!prefs.hasKey(GlobalVariables::LevelIncrement)) prefs.setInt(GlobalVariables::LevelIncrement, 1);

    LevelNo = StoredLevelIndex(prefs);
    // Cleared only after StoredLevelIndex has read it; left set, it would make the next level a
    // replay too.
    GlobalVariables::LoadSameLevel = false;
    spdlog::debug("level No ::{}", prefs.getInt(GlobalVariables::LevelSequence));
    GlobalVariables::bonusCash = 0;
    // Saved before the range check, so a replay goes through the same correction.
    GlobalVariables::LastPlayedLevel = LevelNo;

    // A sequence number no layout answers to would leave the level empty: play the
    // first layout instead (the result page keeps the stored value in range).
    if (LevelNo < 0 || LevelNo >= static_cast<int>(levels_all.size())) {
        if (!levels_all.empty()) spdlog::warn("level sequence {} has no layout; playing the first", LevelNo + 1);
        LevelNo = 0;
    }
    for (std::size_t i = 0; i < levels_all.size(); ++i)
        if (levels_all[i]) levels_all[i]->setActive(static_cast<int>(i) == LevelNo);
}

void LevelEnabler::start() {
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
    _Pause = runtime().find("PausePopUp", true);
    _GamePlayUI = runtime().find("GamePlayUICanvas", true);
    _SharePopUp = runtime().find("ShareCanvas", true);
}

void LevelEnabler::onDestroy() {
    if (mee == this) mee = nullptr;
}

void LevelEnabler::AutoShare() {
    spdlog::debug("auto share?");
    if (GamePlayManager::Instance) GamePlayManager::Instance->OnShare();
}

void LevelEnabler::OnButtonClick(const std::string& _str) {
    auto* gm = GamePlayManager::Instance;
    if (!gm) return;
    // Copied once, so the press is judged by the state it arrived in even if a handler changes the
    // state.
    const auto state = GlobalVariables::mGameState;
    if (state == eGAME_STATE::GamePlay) {
        if (_str == "InsOkButton") {
            spdlog::debug("mini state {}", static_cast<int>(GlobalVariables::mInsState));
            gm->Click();
            // Each press moves the instructions on by one step, from the time through speed limit,
            // speed and XP to acceleration; in other states it only clicks.
            switch (GlobalVariables::mInsState) {
                case e_INSTRUCTION_STATE::TimeForLevels:
                    gm->ChangeInstructionState(e_INSTRUCTION_STATE::SpeedLimit);
                    break;
                case e_INSTRUCTION_STATE::SpeedLimit:
                    gm->ChangeInstructionState(e_INSTRUCTION_STATE::Speed);
                    break;
                case e_INSTRUCTION_STATE::Speed:
                    gm->ChangeInstructionState(e_INSTRUCTION_STATE::XpPoints);
                    break;
                case e_INSTRUCTION_STATE::XpPoints:
                    gm->ChangeInstructionState(e_INSTRUCTION_STATE::Accelration);
                    break;
                default:
                    break;
            }
            return;
        }
        if (_str == "OvlenBackButton") {
            gm->Click();
            gm->OnShowExitPopUp(eGAME_STATE::GamePlay);
            return;
        }
        // Swallowed during play only; in other states the name reaches GamePlayManager.
        if (_str == "Light") return;
        gm->OnButtonClick(_str);
        return;
    }
    if (state == eGAME_STATE::Pause && _str == "MoreGames") {
        gm->Click();
        LevelServices::Get().OnExternalCallFromGame(LevelServices::ExternalCall::MoreGames);
        return;
    }
    // The same button that opened the exit panel during play closes it here.
    if (state == eGAME_STATE::ExitPopUp && _str == "OvlenBackButton") {
        gm->Click();
        // Back always closes the panel here; over a running level that must also
        // resume it, or the game would stay frozen with no panel to leave by.
        if (GamePlayManager::InPlayArea)
            gm->CloseExit();
        else
            gm->OnPlayOnClick();
        return;
    }
    gm->OnButtonClick(_str);
}
