/*
 * Runs the screen of the level being played. levelStart looks up the scene's widgets by name,
 * builds the train and resets the run's state; update then refreshes the readouts and, once the
 * level has ended, feeds the result page. Button presses arrive as names in OnButtonClick, which
 * reads them by the global game state, so one name can act differently from state to state.
 * Camera, sound, timer and result page are reached through static instances that may be null, in
 * which case the step is skipped.
 */
#include "level/GamePlayManager.h"

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/ButtonAnims.h"
#include "frontend/ClickEventManager.h"
#include "level/GameTimerHandler.h"
#include "level/LevelCameraHook.h"
#include "level/LevelCompletePage.h"
#include "level/LevelEnabler.h"
#include "level/LevelServices.h"
#include "services/AdFrontPages.h"
#include "localisation/setLanguageText.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainEntry.h"
#include "simulation/TrainMovementScript.h"
#include "state/GlobalVariables.h"
#include "state/LevelData.h"

namespace {
// The active object of that name first: every level object of the scene carries its
// own "LevelData" and "TrainPos", and only the level being played is active.
engine::GameObject* findPreferActive(engine::Runtime& rt, const char* name) {
    // Inactive objects are searched only when no active one has the name.
    auto* o = rt.find(name);
    return o ? o : rt.find(name, true);
}

template <typename T>
T* findComponent(engine::Runtime& rt, const char* name) {
    auto* o = findPreferActive(rt, name);
    return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

void GamePlayManager::awake() {
    Instance = this;
    // The object stands under two statics, and onDestroy clears each of them separately.
    LevelHooks::Instance = this;
    ClickEventManager::RegisterPage(eCURRENT_SCENE::GamePlay, *this);
}

void GamePlayManager::onDestroy() {
    ClickEventManager::UnregisterPage(eCURRENT_SCENE::GamePlay, *this);
    // Calls still scheduled for this object are cancelled so that none of them runs after it is
    // gone.
    runtime().scheduler().cancelAll(this);
    // Another manager may have taken the static in its own awake, so it is cleared only while it
    // still points here.
    if (Instance == this) Instance = nullptr;
    if (LevelHooks::Instance == this) LevelHooks::Instance = nullptr;
}

void GamePlayManager::start() { levelStart(); }

void GamePlayManager::levelStart() {
    auto& rt = runtime();
    _trainPos = findPreferActive(rt, "TrainPos");
    ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;

    _gAccelSlider = findComponent<engine::Slider>(rt, "Accelerometer");
    _gSpeed = findComponent<engine::Text>(rt, "SpeedText");
    _SoundBtn = findComponent<engine::Image>(rt, "Sound");
    // The pop-up, the play canvas and the stars may be inactive at this point, so these searches
    // include inactive objects from the start.
    _Pause = rt.find("PausePopUp", true);
    _GamePlayUI = rt.find("GamePlayUICanvas", true);
    _star1 = rt.find("Star1", true);
    _star2 = rt.find("Star2", true);
    _star3 = rt.find("Star3", true);
    _LF_LevelNo = findComponent<engine::Text>(rt, "LF_LevelNo");
    _LF_Title = findComponent<engine::Text>(rt, "LF_Title");
    _scrLevelData = findComponent<LevelData>(rt, "LevelData");
    setCanvas(_Pause, false);
    // Without level data the current level and the XP thresholds keep the values they had.
    if (_scrLevelData) {
        GlobalVariables::iCurrentLevel = _scrLevelData->mi_Level;
        requiredXP1 = _scrLevelData->mi_XPRequired1;
        requiredXP2 = _scrLevelData->mi_XPRequired2;
        requiredXP3 = _scrLevelData->mi_XPRequired3;
    }

    // The train has to be built before the lights are set, because Train() finds it through
    // _CurrentTrainObject, which buildTrain fills in.
    buildTrain();
    isLightsOn = false;
    if (auto* train = Train()) train->SetLights(false);
    refreshSoundImage();

    f_DiffInSpeed = 0.0f;
    mb_IsGameStarted = false;
    if (SoundController::Instance) SoundController::Instance->playTrainCrowd();
    GAinedXp = 0;

    LevelServices::Get().RequestInterstitial();
    LevelServices::Get().SetReachedPage(AnalyticsHandler_Korvane::Page::Game_Page, GlobalVariables::iCurrentLevel);
    AdFrontPages::Report(ReachedPage::InGame, GlobalVariables::iCurrentLevel);

    // The key is written even when there is no HelpObject, so the help is offered just on the
    // first start with these preferences.
    if (rt.hasPreferences() && !rt.preferences().hasKey("FirstTimeHelp")) {
        if (HelpObject) HelpObject->setActive(true);
        rt.preferences().setInt("FirstTimeHelp", 1);
    }
}

void GamePlayManager::buildTrain() {
    if (!_trainPos) return;
    // Both statics outlive the scene: the fallback catalogue is loaded at most once per process,
    // and a failed load is logged but not tried again. A catalogue set in Trains takes its place
    // and skips the load.
    static TrainCatalogue loaded;
    static bool tried = false;
    const TrainCatalogue* trains = Trains;
    if (!trains) {
        if (!tried) {
            tried = true;
            std::string error;
            if (!loaded.load(engine::Resources::shared(), error)) spdlog::error("trains not loaded: {}", error);
        }
        trains = &loaded;
    }
    const int index = GlobalVariables::i_CurrentTrainSelected;
    // With 5 trains in the catalogue, 0 to 4 are built, while -1 or 5 is logged and builds
    // nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= trains->size()) {
        spdlog::error("no train {} to build", index);
        return;
    }
    const auto& t = _trainPos->transform();
    _CurrentTrainObject = &TrainBuilder::build(runtime().scene(), trains->train(index), t.position(), t.rotation());
}

// Null until a train has been built, or when the built object has no movement script, so callers
// test the result.
TrainMovementScript* GamePlayManager::Train() const {
    return _CurrentTrainObject ? _CurrentTrainObject->getComponent<TrainMovementScript>() : nullptr;
}

int GamePlayManager::TrainDirection() const { return LevelEnabler::TrainDirection; }

void GamePlayManager::update() {
    speedReadout();
    OnAccelerometerSlider();
    trainReadouts();
    OnUpdatedXPValues();
    // The stars follow the XP while the level runs; the result page counts up.
    if (GlobalVariables::mGameState == eGAME_STATE::GamePlay) calculateStarsCountInUpdate();
    // The result page counts up what it shows, whatever state a prompt or panel over it set.
    if (ended_) {
        // The counting step runs before its values are handed to the page. Until booked_ is set
        // the page is given 0 stars, whatever has been unlocked.
        LevelCompleteUpdate();
        if (auto* page = LevelCompletePage::Instance)
            page->ShowScore(booked_ ? unlockedStars : 0, xpToDisplay, rewardsToDisplay);
    }
}

// A speed of 12.5 reads "12.5" in direction 1 and "R12.5" in any other.
std::string GamePlayManager::SpeedReadout(float s, int direction) {
    const std::string number = fmt::format("{}", s);
    return direction != 1 ? "R" + number : number;
}

// Besides the display this picks the running sound and watches for the end of a reversal, so it
// has work to do even without a speed text.
void GamePlayManager::speedReadout() {
    auto* train = Train();
    if (!train) {
        // Without a train the display shows 0, and the sound and the reverse flag are left alone.
        if (_gSpeed) _gSpeed->setText("0");
        return;
    }
    const float s = train->m_fTrainSpeed;
    RunningSound::Choose(s, SoundController::Instance);
    // The reversal is marked done when the speed is exactly 0 with the direction already switched;
    // a train still rolling leaves the flag as it was.
    if (LevelEnabler::TrainDirection != 1 && s == 0.0f) LevelEnabler::ReverseDone = true;
    if (_gSpeed) _gSpeed->setText(SpeedReadout(s, LevelEnabler::TrainDirection));
}

void GamePlayManager::refreshSoundImage() {
    if (!_SoundBtn || !runtime().hasPreferences()) return;
    // A stored 1 means the sound is off and picks the second sprite; other values pick the first.
    const bool off = runtime().preferences().getInt(GlobalVariables::sSoundsString) == 1;
    _SoundBtn->setSprite(_SoundImgs[off ? 1 : 0]);
}

// Switches the canvas and not the object, whose active state stays as it was; a panel without a
// canvas is left alone.
void GamePlayManager::setCanvas(engine::GameObject* panel, bool on) {
    if (!panel) return;
    if (auto* canvas = panel->getComponent<engine::Canvas>()) canvas->setEnabled(on);
}

void GamePlayManager::Click() {
    if (SoundController::Instance) SoundController::Instance->OnButtonClick();
}

void GamePlayManager::HelpOk() {
    if (HelpObject) HelpObject->setActive(false);
}

void GamePlayManager::StartGamePlayAfterInitialCameraPos() {
    // From here on OnButtonClick takes its GamePlay branch, the one that handles the tutorial's
    // steps.
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
    // Cleared before StartControlTutorial, so that whatever the tutorial sets is not overwritten.
    IsInstructionAvlaiable = false;
    if (TeachControlsOnStart) StartControlTutorial();
}

// Two gates decide whether a press counts. The game state picks the branch; within GamePlay a
// running tutorial then lets through the camera or horn button when its step asks for it, and its
// own OK button. Names that match nothing in the branch are ignored. The state and the step are
// copies taken on entry, so changes made while a press is handled do not redirect that same press.
void GamePlayManager::OnButtonClick(const std::string& _str) {
    const auto state = GlobalVariables::mGameState;
    spdlog::debug("level click: state {} name {} tutorial {} step {}", static_cast<int>(state), _str,
                  IsInstructionAvlaiable, static_cast<int>(GlobalVariables::mInsState));
    const bool noTutorial = !IsInstructionAvlaiable;
    const auto step = GlobalVariables::mInsState;
    using S = eGAME_STATE;
    using I = e_INSTRUCTION_STATE;
    switch (state) {
        case S::GamePlay:
            if (_str == "CameraButton" && (noTutorial || step == I::CameraButton)) {
                Click();
                if (!noTutorial) {
                    // The camera step takes two presses: in the free-hand sub-state a press moves
                    // on to the driver mode and repeats the step, and the next press ends it and
                    // goes on to TimeForLevels.
                    if (GlobalVariables::mInsSubState == I::CameraFreeHandMode) {
                        GlobalVariables::mInsSubState = I::CameraDriverMode;
                        ChangeInstructionState(I::CameraButton);
                    } else {
                        // Presetting 3 makes the OnCameraButton call below wrap to 0, so the step
                        // ends in the free-hand view whichever view was shown, unless a static
                        // camera holds it.
                        iCameraCurrentView = 3;
                        GlobalVariables::mInsSubState = I::CameraFreeHandMode;
                        ChangeInstructionState(I::TimeForLevels);
                    }
                }
                OnCameraButton();
            } else if (_str == "Horn" && (noTutorial || step == I::Horn)) {
                OnHornClick();
            } else if (_str == "InsOkButton") {
                Click();
                // OK leads from TimeForLevels through SpeedLimit, Speed and XpPoints to
                // Accelration. That step has no case here, so OK does not leave it.
                switch (step) {
                    case I::Speed:
                        ChangeInstructionState(I::XpPoints);
                        break;
                    case I::XpPoints:
                        ChangeInstructionState(I::Accelration);
                        break;
                    case I::TimeForLevels:
                        ChangeInstructionState(I::SpeedLimit);
                        break;
                    case I::SpeedLimit:
                        ChangeInstructionState(I::Speed);
                        break;
                    case I::Reverse:
                        ChangeInstructionState(I::NoInstruction);
                        // Ending the Reverse step sets the timer flag that StopLevelClock clears.
                        if (GameTimerHandler::Instance) GameTimerHandler::Instance->isStartUpdate = true;
                        break;
                    default:
                        break;
                }
            } else if (noTutorial && _str == "PauseButton") {
                OnPauseClick();
                Click();
            } else if (noTutorial && _str == "Light") {
                isLightsOn = !isLightsOn;
                Click();
                if (auto* train = Train()) train->SetLights(isLightsOn);
            } else if (noTutorial && _str == "OvlenBackButton") {
                Click();
                OnShowExitPopUp(S::GamePlay);
            }
            break;
        case S::LevelComplete:
            if (_str == "NextLevel") {
                NextLevel();
                Click();
            } else if (_str == "Retry") {
                Retry();
                Click();
            } else if (_str == "Home") {
                Home();
                Click();
            } else if (_str == "OvlenBackButton") {
                Click();
                OnShowExitPopUp(S::LevelComplete);
            } else if (_str == "MoreGames") {
                Click();
                LevelServices::Get().OnExternalCallFromGame(LevelServices::ExternalCall::MoreGames);
            } else if (_str == "Share") {
                spdlog::debug("share clicked ");
                Click();
                OnShare();
            }
            break;
        case S::LevelFailed:
            if (_str == "Retry") {
                Click();
                Retry();
            } else if (_str == "Home") {
                Home();
                Click();
            } else if (_str == "OvlenBackButton") {
                Click();
                OnShowExitPopUp(S::LevelFailed);
            } else if (_str == "MoreGames") {
                Click();
                LevelServices::Get().OnExternalCallFromGame(LevelServices::ExternalCall::MoreGames);
            }
            break;
        case S::Pause:
            if (_str == "Resume") {
                Click();
                ClosePausePopUp();
            } else if (_str == "Retry") {
                Click();
                Retry();
            } else if (_str == "Sound") {
                Click();
                if (SoundController::Instance) SoundController::Instance->ChangeSoundState();
                // The image is chosen from the stored setting, so the refresh has to follow the
                // change.
                refreshSoundImage();
            } else if (_str == "Home") {
                Click();
                LevelServices::Get().ShowPauseToHomeInterstitial();
                Home();
            } else if (_str == "MoreGames") {
                Click();
                LevelServices::Get().ShowOlderFrontMoreGames();
            }
            break;
        case S::Instruction:
            if (_str == "InsOkButton" || _str == "Halt") {
                Click();
                // The time scale goes back to 1 together with the state, so play does not go on
                // slowed or stopped.
                runtime().clock().setTimeScale(1.0f);
                GlobalVariables::mGameState = S::GamePlay;
                ChangeInstructionState(I::NoInstruction);
            }
            break;
        case S::ExitPopUp:
            if (_str == "OvlenBackButton") {
                Click();
                // Outside the play area the back button acts like PlayOn. Inside it goes through
                // externalExit, which calls the services and then, unless the menu is at level
                // selection, closes the prompt.
                if (!InPlayArea)
                    OnPlayOnClick();
                else
                    externalExit();
            } else if (_str == "Exit") {
                if (!InPlayArea) externalExit();
            } else if (_str == "PlayOn") {
                if (InPlayArea)
                    CloseExit();
                else
                    OnPlayOnClick();
                Click();
            }
            break;
        case S::Share:
            if (_str == "Share") {
                Click();
                OnShare();
            } else if (_str == "Cancel" || _str == "OvlenBackButton") {
                Click();
                OnLaterClick();
            }
            break;
        case S::ShareTrain:
            if (_str == "Share") {
                Click();
                OnShare();
            } else if (_str == "Cancelshare" || _str == "OvlenBackButton") {
                Click();
            }
            break;
        case S::Rate:
            if (_str == "Rate") {
                Click();
                OnRateClick();
            } else if (_str == "Cancel") {
                Click();
                OnCancelRateClick();
            } else if (_str == "Later" || _str == "OvlenBackButton") {
                Click();
                // The back button counts as Later, not as Cancel, which has a handler of its own.
                OnLaterClick();
            }
            break;
        default:
            break;  // InitialDelay, Station, Crash, None: no button acts
    }
}

void GamePlayManager::externalExit() {
    // The services are called in each case, before the choice below. With the menu at level
    // selection nothing more happens; otherwise the play area just closes its prompt, and
    // elsewhere the application is asked to quit.
    LevelServices::Get().OnExternalCallFromGame(LevelServices::ExternalCall::Exit);
    if (GlobalVariables::mMenuState == eMENU_STATE::LevelSelection) return;
    if (InPlayArea)
        CloseExit();
    else
        runtime().requestQuit();
}

void GamePlayManager::OnCameraButton() {
    // A static camera keeps the view until OnStaticCameraExit, so presses are ignored meanwhile.
    if (isStaticCamera) return;
    // The button steps through 0, 1, 2, 3 and back to 0. From the crash view, 10, the next value
    // 11 is above 3 and gives 0 as well.
    iCameraCurrentView = iCameraCurrentView + 1 > 3 ? 0 : iCameraCurrentView + 1;
    SetCameraBasedOnTag(iCameraCurrentView);
}

// Stores the tag as the current view, sets the matching camera mode and then retargets the camera.
// A tag without a case is still stored and retargeted, but the mode stays as it was.
void GamePlayManager::SetCameraBasedOnTag(int tag) {
    iCameraCurrentView = tag;
    switch (tag) {
        case 0:
            GlobalVariables::mCameraMode = e_CAMERA_MODE::FreeHandView;
            break;
        case 1:
            GlobalVariables::mCameraMode = e_CAMERA_MODE::DriverView;
            break;
        case 2:
            GlobalVariables::mCameraMode = e_CAMERA_MODE::StationView;
            break;
        case 3:
            GlobalVariables::mCameraMode = e_CAMERA_MODE::TrainFullView;
            break;
        case 10:
            GlobalVariables::mCameraMode = e_CAMERA_MODE::CrashView;
            break;
        default:
            break;
    }
    retargetCamera();
}

void GamePlayManager::retargetCamera() {
    if (LevelCameraHook::Instance) LevelCameraHook::Instance->SetTargetForCameraToFollow();
}

// Remembers the current view for OnStaticCameraExit and blocks the camera button. The transform
// may be null, which selects the driver view instead of the bridge view.
void GamePlayManager::OnStaticCameraEntry(engine::Transform* _transform) {
    cameraOldTag = iCameraCurrentView;
    isStaticCamera = true;
    if (LevelCameraHook::Instance)
        LevelCameraHook::Instance->SetCameraToStatic(
            _transform, _transform ? e_CAMERA_MODE::BridgeView_1 : e_CAMERA_MODE::DriverView);
}

void GamePlayManager::OnStaticCameraExit() {
    isStaticCamera = false;
    // The static hold is released before the saved view is set, so that the retarget comes last.
    if (LevelCameraHook::Instance) LevelCameraHook::Instance->ReleaseStaticCamera();
    SetCameraBasedOnTag(cameraOldTag);
}

void GamePlayManager::SetWarningText(const std::string& text, engine::UiColor colour, float delay) {
    if (!_WarningText) return;
    _WarningText->setText(text);
    raiseWarning(colour, delay);
}

// Works as SetWarningText does, but passes a text key and a value to the localised widget instead
// of a finished string.
void GamePlayManager::warn(const char* key, const std::string& value, engine::UiColor colour, float delay) {
    if (!_WarningText) return;
    localisedWidget(*_WarningText).show(key, value);
    raiseWarning(colour, delay);
}

// Needs _WarningText to be set, which both callers check first.
void GamePlayManager::raiseWarning(engine::UiColor colour, float delay) {
    auto& obj = _WarningText->gameObject();
    auto* rect = obj.getComponent<engine::RectTransform>();
    // The position is reset before the height is read. Otherwise a warning raised during an
    // earlier one would start from wherever that one had drifted, and climb higher each time.
    if (rect) rect->setAnchoredPosition({0.0f, 0.0f});
    const float height = obj.transform().localPosition().y;
    // The earlier glide is ended first, or two tweens would move the same text.
    runtime().tweens().killTarget(obj);
    // From a resting height of -100 the text waits for the delay, then glides to 300 in 1.5
    // seconds.
    runtime().tweens().moveLocalY(obj, height + 400.0f, 1.5f).delay(delay).ease(engine::Ease::Linear);
    _WarningText->setColor(colour);
}

void GamePlayManager::disableWaringingText() {
    if (!_WarningText) return;
    _WarningText->setText("");
    // A glide that is waiting or running has to end here too, or it would carry the text away from
    // the position set next.
    runtime().tweens().killTarget(_WarningText->gameObject());
    if (auto* rect = _WarningText->gameObject().getComponent<engine::RectTransform>())
        rect->setAnchoredPosition({0.0f, 0.0f});
}

void GamePlayManager::SetSpeedLimit(int limit) {
    // The label is looked up at each call instead of being kept by levelStart, so the limit can be
    // set before the level has started.
    if (auto* t = findComponent<engine::Text>(runtime(), "MaxSpeedText")) t->setText(std::to_string(limit));
}

void GamePlayManager::SpawnExplosionEffect(engine::GameObject& parent) { ExplosionPaticle.spawn(parent); }

void GamePlayManager::SpawnVehicleExplosionEffect(engine::GameObject& parent) {
    ExplosionPaticleVehicles.spawn(parent);
}

// Like the sound calls below, this passes a level event on to a static instance and does nothing
// while there is none.
void GamePlayManager::StartCameraShake() {
    if (LevelCameraHook::Instance) LevelCameraHook::Instance->ShakeCamera();
}

void GamePlayManager::PlayExplosionSound() {
    if (SoundController::Instance) SoundController::Instance->PlayExplosionSound();
}

void GamePlayManager::PlayCrashSound() {
    if (SoundController::Instance) SoundController::Instance->PlayCrashSound();
}

// Null while there is no camera hook, so callers have to check the result.
engine::GameObject* GamePlayManager::GameplayCamera() {
    return LevelCameraHook::Instance ? LevelCameraHook::Instance->CameraObject() : nullptr;
}

void GamePlayManager::ShowBonusCash(int amount) {
    if (LevelCameraHook::Instance) LevelCameraHook::Instance->ShowBonusCash(amount);
}

// Only clears the timer's flag; the end of the tutorial's Reverse step is one place that sets it
// again.
void GamePlayManager::StopLevelClock() {
    if (GameTimerHandler::Instance) GameTimerHandler::Instance->isStartUpdate = false;
}
