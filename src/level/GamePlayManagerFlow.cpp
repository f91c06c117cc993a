// The level's panels, station stops and endings.
#include <spdlog/spdlog.h>

#include <limits>
#include <string>

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frontend/ButtonAnims.h"
#include "level/GamePlayManager.h"
#include "level/GameTimerHandler.h"
#include "level/LevelCompletePage.h"
#include "level/LevelServices.h"
#include "services/AdFrontPages.h"
#include "level/PassengerAnimation.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "localisation/setLanguageText.h"
#include "simulation/TrainMovementScript.h"
#include "state/GlobalVariables.h"
#include "state/LevelData.h"

namespace {
// A null panel or one without ButtonAnims is skipped, so callers can pass an optional panel
// unchecked.
void playIn(engine::GameObject* panel) {
    if (panel)
        if (auto* anims = panel->getComponent<ButtonAnims>()) anims->CallAllAnims();
}
// The result page's count-ups end 5 s after it opens; a prompt comes after them.
constexpr float kPromptDelay = 5.5f;

void playOut(engine::GameObject* panel) {
    if (panel)
        if (auto* anims = panel->getComponent<ButtonAnims>()) anims->ReverseAll();
}
}  // namespace

// Pausing takes two steps: the panel comes up at once with the state on Station, and 0.8 s later
// SetDelayOnPause stops time and turns the state into Pause. The gap lets the panel's opening
// animations run before the clock stops.
void GamePlayManager::OnPauseClick() {
    HelpOk();  // a panel over the game ends the first-run help
    playIn(_Pause);
    setCanvas(_Pause, true);
    setCanvas(_GamePlayUI, false);
    GlobalVariables::mGameState = eGAME_STATE::Station;  // holds the train, no button acts
    _ExitState = eGAME_STATE::Pause;
    // Station is passed as the state that asked for the freeze. If the player resumes within the
    // 0.8 s, ClosePausePopUp has already set GamePlay, the states differ and the late call does
    // nothing.
    runtime().scheduler().invoke(this, "SetDelayOnPause", 0.8f,
                                 [this] { SetDelayOnPause(eGAME_STATE::Station, eGAME_STATE::Pause); });
}

bool GamePlayManager::SetDelayOnPause(eGAME_STATE scheduledIn, eGAME_STATE target) {
    // Something else moved the level on in the meantime (a tutorial step, a resume,
    // the level's end): freezing now would leave the game stuck in a state nothing
    // shows a way out of.
    if (GlobalVariables::mGameState != scheduledIn) return false;
    _ExitState = target;
    runtime().clock().setTimeScale(0.0f);
    GlobalVariables::mGameState = _ExitState;
    return true;
}

// Undoes both halves of the pause. Setting GamePlay also disarms a freeze that is still waiting,
// because SetDelayOnPause compares the state before it acts.
void GamePlayManager::ClosePausePopUp() {
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    runtime().clock().setTimeScale(1.0f);
    setCanvas(_GamePlayUI, true);
    setCanvas(_Pause, false);
    playOut(_Pause);
}

// The caller passes the state the panel is opened from. It is kept in _ExitState, since mGameState
// itself becomes ExitPopUp, and OnPlayOnClick reads it to find the way back.
void GamePlayManager::OnShowExitPopUp(eGAME_STATE _state) {
    HelpOk();
    _ExitState = _state;
    setCanvas(_ExitPopUp, true);
    InPlayArea = false;
    if (_state == eGAME_STATE::GamePlay) {
        // Marks a panel opened from live play. EnableLevelFailedPopUp picks its title by this
        // flag.
        InPlayArea = true;
        // Time stops half a second late so that the panel can animate in. Unlike SetDelayOnPause,
        // this callback does not look at the game state, so a path that closes the panel and
        // resumes time has to cancel it by this same name.
        runtime().scheduler().invoke(this, "makedelaypause", 0.5f, [this] { runtime().clock().setTimeScale(0.0f); });
    }
    if (_state == eGAME_STATE::LevelComplete && LevelCompletePage::Instance) LevelCompletePage::Instance->Close();
    GlobalVariables::mGameState = eGAME_STATE::ExitPopUp;
    playIn(_ExitPopUp);
}

// Returns from the quit panel to an ending that was already on screen. Restarting the clock and
// going back to driving is the work of CloseExit.
void GamePlayManager::OnPlayOnClick() {
    setCanvas(_ExitPopUp, false);
    playOut(_ExitPopUp);
    if (_ExitState == eGAME_STATE::LevelFailed || _ExitState == eGAME_STATE::LevelComplete) {
        GlobalVariables::mGameState = _ExitState;
        // The result page went away under the panel: bring it back as it was.
        if (LevelCompletePage::Instance && ended_) LevelCompletePage::Instance->Show();
    }
}

void GamePlayManager::CloseExit() {
    // A panel closed within its first half second must not freeze the game afterwards.
    runtime().scheduler().cancelInvoke(this, "makedelaypause");
    setCanvas(_ExitPopUp, false);
    playOut(_ExitPopUp);
    InPlayArea = false;
    runtime().clock().setTimeScale(1.0f);
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
}

void GamePlayManager::OnExitClick() { externalExit(); }

// Turns the quit panel into a failed level. Time has to run again first, and the state must be
// LevelFailed before OnLevelFailed is called, because that method returns at once in another
// state.
void GamePlayManager::ShowFailRef() {
    runtime().scheduler().cancelInvoke(this, "makedelaypause");
    runtime().clock().setTimeScale(1.0f);
    setCanvas(_ExitPopUp, false);
    playOut(_ExitPopUp);
    GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    mb_isCrashed = false;
    OnLevelFailed();
}

// The passengers on the platform side in use at the current station, or null when _iStationNo has
// no entry, for example 3 with three stations listed. The pointer leads into _StationCharacters
// itself, so it must not outlive a change to that vector.
std::vector<engine::GameObject*>* GamePlayManager::stationSide() {
    if (_iStationNo < 0 || static_cast<std::size_t>(_iStationNo) >= _StationCharacters.size()) return nullptr;
    auto& station = _StationCharacters[static_cast<std::size_t>(_iStationNo)];
    return mb_IsStationLeftSide ? &station._characterInStationLeftSide : &station._characterInStationRightSide;
}

void GamePlayManager::deactivateStationFigures() {
    if (auto* side = stationSide())
        for (auto* figure : *side)
            if (figure) figure->setActive(false);
}

// Sends each waiting figure in a straight line to the nearest door on the platform side of the
// train. Without a train, figures or doors nothing moves and no hiding is scheduled.
void GamePlayManager::walkPassengers() {
    auto* side = stationSide();
    auto* train = Train();
    if (!side || side->empty() || !train) return;
    const auto& doors = mb_IsStationLeftSide ? train->_LeftSideDoorPoints : train->_RightSideDoorPoints;
    if (doors.empty()) return;
    for (auto* figure : *side) {
        if (!figure) continue;
        const glm::vec3 from = figure->transform().position();
        engine::GameObject* nearest = nullptr;
        // Also the reach of the search: a figure 1000 units or more from the doors finds none and
        // stays where it stands.
        float best = 1000.0f;
        for (auto* door : doors) {
            if (!door) continue;
            const float d = glm::distance(from, door->transform().position());
            // With doors at distances 5, 3 and 3, the second is chosen and the third does not
            // replace it.
            if (d < best) {  // strictly closer keeps the first on ties
                best = d;
                nearest = door;
            }
        }
        if (!nearest) continue;
        if (auto* anim = figure->getComponent<PassengerAnimation>()) anim->SetPlainWalk();
        runtime()
            .tweens()
            .move(*figure, nearest->transform().position(), 6.0f)
            .delay(0.1f)
            .ease(engine::Ease::Linear)
            .orientToPath();
    }
    // Station and side are copied now because the callback runs 12 s later, while
    // CheckForLevelComplete moves _iStationNo on after 6 s. Reading the members then would hide
    // the passengers of the next station.
    const int station = _iStationNo;
    const bool left = mb_IsStationLeftSide;
    // The walk ends 6.1 s after the stop, 0.1 s delay plus 6 s of movement, so the figures have
    // reached the doors well before they disappear.
    runtime().scheduler().invoke(this, "HidePassengers", 12.0f, [this, station, left] {
        if (station < 0 || static_cast<std::size_t>(station) >= _StationCharacters.size()) return;
        auto& s = _StationCharacters[static_cast<std::size_t>(station)];
        for (auto* figure : left ? s._characterInStationLeftSide : s._characterInStationRightSide)
            if (figure) figure->setActive(false);
    });
}

// Starts a stop: the view is saved, the state becomes Station, the doors open and the passengers
// walk. Six seconds later CheckForLevelComplete decides between driving on and ending the level.
void GamePlayManager::OnStationStop() {
    // Must be saved before the station view is chosen, as CheckForLevelComplete returns to this
    // tag.
    cameraOldTag = iCameraCurrentView;
    SetCameraBasedOnTag(2);
    GlobalVariables::mGameState = eGAME_STATE::Station;
    if (auto* sound = SoundController::Instance) sound->PlayStationChime();
    if (auto* train = Train()) train->OpenDoor();
    walkPassengers();
    runtime().scheduler().invoke(this, "CheckForLevelComplete", 6.0f, [this] { CheckForLevelComplete(); });
}

// Counts the stop off and either ends the level or releases the train. With two stops, the first
// leaves 1 and play goes on, the second leaves 0 and opens the result page. The count is lowered
// in the level data itself, so one stop must lead here once.
void GamePlayManager::CheckForLevelComplete() {
    if (!_scrLevelData) return;
    _scrLevelData->mi_NoOfStops -= 1;
    if (_scrLevelData->mi_NoOfStops <= 0) {
        deactivateStationFigures();
        EnabledLevelCompletePopUp();
        return;
    }
    if (auto* train = Train()) train->CloseDoor();
    // Taken before _iStationNo is raised: the trigger and road blocker to clear belong to the
    // station just served.
    const auto at = static_cast<std::size_t>(_iStationNo);
    engine::GameObject* passed = at < _StationTrigger.size() ? _StationTrigger[at] : nullptr;
    // The colliders go off at once, while the object that holds the trigger stays active for
    // another second, until the GoAgain callback.
    if (passed)
        for (auto& c : passed->components())
            if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) collider->setEnabled(false);
    if (at < _StationRoadBlocker.size() && _StationRoadBlocker[at]) _StationRoadBlocker[at]->setActive(false);
    _iStationNo += 1;
    SetCameraBasedOnTag(cameraOldTag);
    const auto next = static_cast<std::size_t>(_iStationNo);
    // Times are indexed by the station ahead: after station 0 the clock gets entry 1. When the
    // list is too short, the clock is left as it is.
    if (GameTimerHandler::Instance && next < _scrLevelData->mf_TimeInSec.size())
        GameTimerHandler::Instance->UpdateTime(_scrLevelData->mf_TimeInSec[next]);
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    runtime().scheduler().invoke(this, "GoAgain", 1.0f, [passed] {
        if (passed && passed->parent()) passed->parent()->setActive(false);
    });
}

void GamePlayManager::OnLevelCompleted() {
    deactivateStationFigures();
    EnabledLevelCompletePopUp();
}

// Expects the caller to have set LevelFailed already. EnabledLevelCompletePopUp relies on that
// state too, to tell a failure from a completed level.
void GamePlayManager::OnLevelFailed() {
    spdlog::debug("level failed, state {}", static_cast<int>(GlobalVariables::mGameState));
    if (GlobalVariables::mGameState != eGAME_STATE::LevelFailed) return;
    if (SoundController::Instance) SoundController::Instance->PlayLevelFailed();
    deactivateStationFigures();
    EnabledLevelCompletePopUp();
    // The train reads this through IsBreak.
    mb_IsBreak = true;
}

// Acts during GamePlay alone, so a clock that runs out at a station, under a panel or after an
// ending does not fail the level.
void GamePlayManager::OnTimeOut() {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    if (GameTimerHandler::Instance) GameTimerHandler::Instance->isStartUpdate = false;
    // With the crash and quit panel flags cleared, EnableLevelFailedPopUp falls through to the
    // time-out title.
    mb_isCrashed = false;
    InPlayArea = false;
    GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    EnableLevelFailedPopUp();
    OnLevelFailed();
}

// The shared ending of completed and failed levels: it shuts down the driving screen, reports the
// result, opens the result page and, after a completed level, schedules the prompts.
void GamePlayManager::EnabledLevelCompletePopUp() {
    // One ending per level: a break-up after the last stop must not pay out twice.
    if (ended_) return;
    ended_ = true;
    // Stars and their coins are for a level driven to its end, not for a wreck.
    const bool completed = GlobalVariables::mGameState != eGAME_STATE::LevelFailed && !mb_isCrashed;
    setCanvas(_GamePlayUI, false);
    HelpOk();  // the first-run help has had its time
    ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);  // and so has a lesson cut short
    // Overwrites the LevelFailed state that the outcome was judged by, so from here on the local
    // flag has to be used.
    GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
    // Comes before the page is filled, because ShowScore is handed unlockedStars.
    if (completed) calculateStarsAndCoinsGained();
    if (_LF_LevelNo) localisedWidget(*_LF_LevelNo).show(gametext::level_number, std::to_string(GlobalVariables::iCurrentLevel));
    // Reported before the result page sends its own page.
    LevelServices::Get().SetReachedPage(
        completed ? AnalyticsHandler_Korvane::Page::Level_Completed : AnalyticsHandler_Korvane::Page::Level_Failed,
        GlobalVariables::iCurrentLevel);
    AdFrontPages::Report(completed ? ReachedPage::LevelComplete : ReachedPage::LevelFail, GlobalVariables::iCurrentLevel);
    if (auto* page = LevelCompletePage::Instance) {
        page->Open(completed ? LevelCompletePage::Outcome::Completed : LevelCompletePage::Outcome::Failed);
        page->ShowScore(completed ? unlockedStars : 0, 0, 0);
    }
    LevelServices::Get().OnExternalCallFromGame(LevelServices::ExternalCall::SubmitScore);
    // The prompts wait until the page has counted up what the player earned.
    if (completed)
        runtime().scheduler().invoke(this, "ShowPromptAfterResult", kPromptDelay, [this] {
            // The player may have opened the quit panel during the 5.5 s; the prompt is then
            // dropped, not postponed.
            if (GlobalVariables::mGameState != eGAME_STATE::LevelComplete) return;
            if (IsRateLevel(GlobalVariables::iCurrentLevel))
                OnShowRatePopUp();
            else
                CheckForRateOrSharePopUp();
        });
}

// Chooses the failure title and marks the level as failed; the result page itself is opened
// through OnLevelFailed. The title is looked up even when the state check then ends the call.
void GamePlayManager::EnableLevelFailedPopUp() {
    _LF_Title = nullptr;
    if (auto* o = runtime().find("LF_Title", true)) _LF_Title = o->getComponent<engine::Text>();
    if (GlobalVariables::mGameState != eGAME_STATE::LevelFailed) return;
    if (_LF_Title) {
        auto& title = localisedWidget(*_LF_Title);
        title.txtFontSize = 0;  // drawn at 40 in every language, smaller only where it would not fit
        _LF_Title->setFontSize(40);
        // A crash outranks the quit panel flag, and the time-out text is what remains. InPlayArea
        // is cleared below, so it has to be read here first.
        title.show(mb_isCrashed ? gametext::fail_crashed : InPlayArea ? gametext::try_again : gametext::fail_time_out);
    }
    InPlayArea = false;
    setCanvas(_GamePlayUI, false);
    GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    _ExitState = eGAME_STATE::LevelFailed;
    // The callback reads _ExitState when it runs, not when it is scheduled, so a later change to
    // that member decides the state it sets.
    runtime().scheduler().invoke(this, "ShowAdsOnLevelFailed", 0.0f,
                                 [this] { GlobalVariables::mGameState = _ExitState; });
}

// Time is restored first, since a panel may have left the scale at 0. The result page handles the
// restart when there is one; otherwise the current scene is loaded again.
void GamePlayManager::Retry() {
    runtime().clock().setTimeScale(1.0f);
    if (LevelCompletePage::Instance) {
        LevelCompletePage::Instance->Retry();
    } else {
        GlobalVariables::LoadSameLevel = true;
        runtime().loadScene(runtime().scene().name());
    }
}

void GamePlayManager::Home() {
    runtime().clock().setTimeScale(1.0f);
    GlobalVariables::sSceneToBeLoaded = "MenuScene";
    runtime().loadScene("LoadingScene");
}

// Wraps after the last level: with a total of 40, level 39 leads to 40 and level 40 back to 1.
void GamePlayManager::NextLevel() {
    GlobalVariables::iCurrentLevel =
        GlobalVariables::iCurrentLevel + 1 > GlobalVariables::iTotalLevels ? 1 : GlobalVariables::iCurrentLevel + 1;
    GlobalVariables::sSceneToBeLoaded = "TrainSelection";
    runtime().loadScene("LoadingScene");
}

bool GamePlayManager::IsRateLevel(int level) {
    using G = GlobalVariables;
    for (int rate : {G::iRateLevel1, G::iRateLevel2, G::iRateLevel3, G::iRateLevel4, G::iRateLevel5, G::iRateLevel6,
                     G::iRateLevel7})
        if (level == rate) return true;
    return false;
}

// Rate levels are left alone, so a level that is in both lists gets no share prompt.
void GamePlayManager::CheckForRateOrSharePopUp() {
    const int level = GlobalVariables::iCurrentLevel;
    spdlog::debug("CurrentLEvel  {}", level);
    using G = GlobalVariables;
    if (IsRateLevel(level)) return;
    // Returns at the first match, so a level listed twice still opens one prompt.
    for (int share : {G::iShareLevel1, G::iShareLevel2, G::iShareLevel3, G::iShareLevel4, G::iShareLevel5,
                      G::iShareLevel6, G::iShareLevel7})
        if (level == share) {
            OnSharePopUp();
            return;
        }
}

void GamePlayManager::OnSharePopUp() {
    if (LevelCompletePage::Instance) LevelCompletePage::Instance->Close();
    setCanvas(runtime().find("ShareCanvas", true), true);
    GlobalVariables::mGameState = eGAME_STATE::Share;
}

// Stays away once the player has rated or declined. The state then remains LevelComplete with the
// result page open. Without preferences no answer can be read and the prompt is shown.
void GamePlayManager::OnShowRatePopUp() {
    if (runtime().hasPreferences()) {
        auto& prefs = runtime().preferences();
        if (prefs.getInt(GlobalVariables::_sRatingString) == 1 || prefs.getInt(GlobalVariables::_sRatingCancel) == 1)
            return;
    }
    if (LevelCompletePage::Instance) LevelCompletePage::Instance->Close();
    setCanvas(runtime().find("RateCanvas", true), true);
    GlobalVariables::mGameState = eGAME_STATE::Rate;
}

void GamePlayManager::OnShare() {
    LevelServices::Get().OnExternalCallFromGame(LevelServices::ExternalCall::Share);
    OnLaterClick();
}

void GamePlayManager::OnRateClick() {
    if (runtime().hasPreferences()) runtime().preferences().setInt(GlobalVariables::_sRatingString, 1);
    LevelServices::Get().OpenStorePage();
    OnLaterClick();
}

// Stores the refusal that OnShowRatePopUp checks. Choosing later goes straight to OnLaterClick,
// which stores nothing, so the prompt can return on another rate level.
void GamePlayManager::OnCancelRateClick() {
    if (runtime().hasPreferences()) runtime().preferences().setInt(GlobalVariables::_sRatingCancel, 1);
    OnLaterClick();
}

// The common way out of both prompts. It hides both canvases, so it need not know which one was
// open.
void GamePlayManager::OnLaterClick() {
    GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
    // The prompt goes; the result page it covered comes back.
    setCanvas(runtime().find("ShareCanvas", true), false);
    setCanvas(runtime().find("RateCanvas", true), false);
    // Back to the result page the prompt covered, without its one-time steps.
    if (LevelCompletePage::Instance && ended_) LevelCompletePage::Instance->Show();
}
