#pragma once

#include <array>
#include <string>
#include <vector>

#include "audio/RunningSound.h"
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"
#include "frontend/ButtonPage.h"
#include "simulation/LevelHooks.h"
#include "simulation/ParticleEffect.h"
#include "state/GameEnums.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine
class LevelData;
class TrackChangeHandler;
class setLanguageText;
class TrainCatalogue;
class TrainMovementScript;

// The passengers waiting at one station, by platform side.
struct StationCharacters {
    std::vector<engine::GameObject*> _characterInStationLeftSide;
    std::vector<engine::GameObject*> _characterInStationRightSide;
};

// The controller of a level scene: builds the chosen train, runs the level's per-frame
// bookkeeping, owns the level's state machine over GlobalVariables::mGameState,
// receives the level's button names and drives the pause and quit panels, the station
// stops, scoring and the end of the level. Everything in the level reaches it through
// `Instance` (and the train through LevelHooks).
class GamePlayManager : public engine::Component, public ButtonPage, public LevelHooks {
public:
    static inline GamePlayManager* Instance = nullptr;
    // The running-sound flags: shared with the brake, so they live with RunningSound.
    static inline bool& goingSlow = RunningSound::goingSlow;
    static inline bool& goingSpeed = RunningSound::goingSpeed;
    static inline bool& crowdSnd = RunningSound::crowdSnd;
    static inline int indCount = 0;
    static inline int GAinedXp = 0;
    static inline bool InPlayArea = false;
    // The trains the level builds from; loaded from the game's resources on first use
    // unless set (tests).
    static inline const TrainCatalogue* Trains = nullptr;

    // Looked up by name when the level starts.
    engine::GameObject* _trainPos = nullptr;
    engine::Slider* _gAccelSlider = nullptr;
    engine::Text* _gSpeed = nullptr;
    engine::Image* _SoundBtn = nullptr;
    engine::GameObject* _Pause = nullptr;
    engine::GameObject* _GamePlayUI = nullptr;
    engine::GameObject* _star1 = nullptr;
    engine::GameObject* _star2 = nullptr;
    engine::GameObject* _star3 = nullptr;
    engine::Text* _LF_LevelNo = nullptr;
    engine::Text* _LF_Title = nullptr;
    LevelData* _scrLevelData = nullptr;

    // Set by the scene.
    std::vector<engine::GameObject*> _StationTrigger;
    std::vector<engine::GameObject*> _StationRoadBlocker;
    std::vector<StationCharacters> _StationCharacters;
    engine::GameObject* _ExitPopUp = nullptr;
    engine::GameObject* HelpObject = nullptr;
    // The level teaches the controls when its opening tour ends (from its layout).
    bool TeachControlsOnStart = false;
    std::array<std::string, 2> _SoundImgs{"sound_on", "sound_off"};
    engine::GameObject* coinsImageAnim = nullptr;
    // The explosions the train's break-up and a blasted road vehicle set off.
    BlastEffect ExplosionPaticle = BlastEffect::trainCar();
    BlastEffect ExplosionPaticleVehicles = BlastEffect::vehicle();
    engine::Text* _WarningText = nullptr;
    // The power read-out beside the speed: the lever's setting, what the engine gives
    // of it (a bar) and the top speed the setting leads to. The texts are held as their
    // language widgets, which redo nothing while key and figure stay the same.
    setLanguageText* _PowerText = nullptr;
    engine::GameObject* _DriveBar = nullptr;
    setLanguageText* _TargetSpeedText = nullptr;
    engine::Slider* _gDirectionChangeSlider = nullptr;
    std::vector<TrackChangeHandler*> _scrTrackChangeHandlerInOrder;

    // Run state.
    engine::GameObject* _CurrentTrainObject = nullptr;
    float f_DiffInSpeed = 0.0f;
    bool mb_IsBreak = false;
    bool mb_IsGameStarted = false;
    bool isLightsOn = false;
    int iCameraCurrentView = 0;
    int cameraOldTag = 0;
    bool isStaticCamera = false;
    int _iStationNo = 0;
    bool mb_IsStationLeftSide = true;
    bool mb_isCrashed = false;
    eGAME_STATE _ExitState = eGAME_STATE::Pause;
    bool IsInstructionAvlaiable = false;
    float _fValIncrementSpeed = 15.0f;
    float yLowerLimitOfAccel = 0.1f, yHigherLimitOfAccel = 0.35f;
    float xLowerLimitOfDirectionChange = 0.05f, xHigherLimitOfDirectionChange = 0.23f;
    std::array<int, 6> AutoShareLevels{1, 10, 20, 30, 40, 50};

    // Driving controls.
    bool mb_HornEnabled = false;
    eDIRECTION_TO_CHANGE mDirectionToChange = eDIRECTION_TO_CHANGE::None;
    int mi_DirectionChangeArrayVal = 0;

    // Scoring.
    int mi_XPPoint = 0;
    float mf_TimerToCalculateXP = 0.0f;
    float mf_TimerTargetToCalculateXP = 1.0f;
    int requiredXP1 = 0, requiredXP2 = 0, requiredXP3 = 0;
    int unlockedStars = 0;
    int previousStarsCount = 0;
    int coinsColledted = 0;
    int xpToDisplay = 0, rewardsToDisplay = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    TrainMovementScript* Train() const;

    // Buttons.
    void OnButtonClick(const std::string& _str) override;
    void Click();
    void HelpOk();
    void StartGamePlayAfterInitialCameraPos();

    // Tutorial.
    void ChangeInstructionState(e_INSTRUCTION_STATE state);
    void SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE _insState) override;
    void OnInstructionOkButtonClick(e_INSTRUCTION_STATE mNextState);
    // Opens the chain that walks a new driver through the controls (camera, clock,
    // limits, XP, power, brake); the level clock waits until it is done.
    void StartControlTutorial();

    // Pause and quit panels.
    void OnPauseClick();
    // The delayed freeze of the pause panel and of a tutorial step: time stops and the
    // game enters `target`, but only while it is still in `scheduledIn`, the state that
    // asked for it. Says whether it froze.
    bool SetDelayOnPause(eGAME_STATE scheduledIn, eGAME_STATE target);
    void ClosePausePopUp();
    void OnShowExitPopUp(eGAME_STATE _state);
    void OnPlayOnClick();
    void CloseExit();
    void OnExitClick();
    void ShowFailRef();

    // Stations and the end of the level.
    void OnStationStop() override;
    void CheckForLevelComplete();
    void OnLevelCompleted() override;
    void OnLevelFailed() override;
    // The clock ran out during play.
    void OnTimeOut();
    void EnabledLevelCompletePopUp();
    void EnableLevelFailedPopUp() override;
    void Retry();
    void Home();
    void NextLevel();

    // Prompts around the result page: the rate prompt on the rate levels, the share
    // prompt on the share levels, after a completed level's page has counted up.
    static bool IsRateLevel(int level);
    void CheckForRateOrSharePopUp();
    void OnSharePopUp();
    void OnShowRatePopUp();
    void OnShare();
    void OnRateClick();
    void OnCancelRateClick();
    void OnLaterClick();

    // Camera views.
    void OnCameraButton();
    void SetCameraBasedOnTag(int tag);
    void OnStaticCameraEntry(engine::Transform* _transform) override;
    void OnStaticCameraExit() override;

    // Trackside read-outs.
    void SetWarningText(const std::string& text, engine::UiColor colour, float delay);
    // The warning of a language-table key, with `value` in its "{0}".
    void warn(const char* key, const std::string& value, engine::UiColor colour, float delay);
    void disableWaringingText();
    void SetSpeedLimit(int limit);

    // Driving controls.
    void OnAccelerometerSlider();
    void OnDirectionChangeSlider(float value);
    void ResetDirectionChangeValue(eDIRECTION_TO_CHANGE changeInDirection) override;
    void CalculateDirectionChange(eDIRECTION_TO_CHANGE swipedDirection);

    // Scoring.
    void OnUpdatedXPValues();
    void OnHornClick();
    void OnResetHornBool(bool isEnable) override;
    void SetStationLeftSide(bool left) override { mb_IsStationLeftSide = left; }
    void OnSignalBroke() override;
    void calculateStarsCountInUpdate();
    void calculateStarsAndCoinsGained();
    void LevelCompleteUpdate();
    void SetXPandStarsCount();
    void scaleMoneyImg() override;

    // What the train asks.
    float DiffInSpeed() const override { return f_DiffInSpeed; }
    bool IsBreak() const override { return mb_IsBreak; }
    bool IsStationLeftSide() const override { return mb_IsStationLeftSide; }
    int TrainDirection() const override;
    void SpawnExplosionEffect(engine::GameObject& parent) override;
    void SpawnVehicleExplosionEffect(engine::GameObject& parent) override;
    void StartCameraShake() override;
    void PlayExplosionSound() override;
    void PlayCrashSound() override;
    engine::GameObject* GameplayCamera() override;
    void ShowBonusCash(int amount) override;
    void SetCrashed(bool crashed) override { mb_isCrashed = crashed; }
    void StopLevelClock() override;
    void ShowCrashView() override { SetCameraBasedOnTag(10); }

    // Text of the speed read-out for speed value `s` and the running direction.
    static std::string SpeedReadout(float s, int direction);

private:
    void levelStart();
    void buildTrain();
    void speedReadout();
    void refreshSoundImage();
    // The read-outs that follow the train every frame: limit, power, warnings.
    void trainReadouts();
    void powerReadout(const TrainMovementScript& train);
    // Sends the warning line up from the middle of the screen and fades it.
    void raiseWarning(engine::UiColor colour, float delay);
    void setCanvas(engine::GameObject* panel, bool on);
    void deactivateStationFigures();
    std::vector<engine::GameObject*>* stationSide();
    void walkPassengers();
    void retargetCamera();
    void showStars(int n);
    // Exit call of the external interface: quits, resumes or does nothing by context.
    void externalExit();
    void freezeBehindInstruction();

    bool booked_ = false;
    bool ended_ = false;
    // The control chain holds the level clock back until the tutorial is cleared.
    bool chainHoldsClock_ = false;
    int shownLimit_ = -1;
    bool warnedOverLimit_ = false;
};
