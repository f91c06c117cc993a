#pragma once

#include <cstdint>

// The game-wide enumerations. Values are fixed: they are compared, stored in scene
// data and switched on across the game, so members keep their numbers even where
// nothing enters them.

// The level's state.
enum class eGAME_STATE : std::int32_t {
    InitialDelay = 0,
    GamePlay = 1,
    LevelComplete = 2,
    LevelFailed = 3,
    Pause = 4,
    Station = 5,
    Crash = 6,
    Instruction = 7,
    ExitPopUp = 8,
    Share = 9,
    ShareTrain = 10,
    Rate = 11,
    None = 12,
};

// The main-menu page. 2 and 3 are kept free.
enum class eMENU_STATE : std::int32_t {
    Menu = 0,
    Settings = 1,
    TrainSelection = 4,
    LevelSelection = 5,
    InititalAniamtion = 6,
    ExitPopUp = 7,
    Share = 8,
    Rate = 9,
    UnlockLevelsPopUp = 10,
    UnlockTrainsPopUp = 11,
    Sharepop = 12,
};

// Which page receives button names.
enum class eCURRENT_SCENE : std::int32_t {
    Menu = 0,
    TrainSelection = 1,
    LevelSelection = 2,
    GamePlay = 3,
};

enum class e_CAMERA_MODE : std::int32_t {
    InitialView = 0,
    FreeHandView = 1,
    DriverView = 2,
    StationView = 3,
    CrashView = 4,
    LevelCompleteView = 5,
    BridgeView_1 = 6,
    TrainFullView = 7,
    FrontView = 8,
    BridgeView_2 = 9,
};

// The kind of a trackside trigger volume; None and values outside 1..14 are ignored.
enum class eTRIGGER_STATE : std::int32_t {
    None = 0,
    SpeedLimiter = 1,
    Horn = 2,
    HornGateClose = 3,
    DirectionChangeEnable = 4,
    StationStop = 5,
    DirectionChangeDisable = 6,
    AITrainStart = 7,
    AICarStart = 8,
    TrainSignalAlert = 9,
    TrainSignalAlertExit = 10,
    LeftTrainStationTrigger = 11,
    RightTrainStationTrigger = 12,
    StaticCameraEntry = 13,
    StaticCameraExit = 14,
};

// A signal's aspect.
enum class e_TRAIN_SIGNAL : std::int32_t {
    Red = 0,
    Green = 1,
    Yellow = 2,
};

// The tutorial step.
enum class e_INSTRUCTION_STATE : std::int32_t {
    NoInstruction = 0,
    Accelration = 1,
    Break = 2,
    CameraButton = 3,
    CameraFreeHandMode = 4,
    CameraDriverMode = 5,
    Horn = 6,
    ChangeDirection_Left = 7,
    ChangeDirection_Right = 8,
    Speed = 9,
    XpPoints = 10,
    TimeForLevels = 11,
    SpeedLimit = 12,
    ChangeDirection = 13,
    Signals = 14,
    Reverse = 15,
};

// The kind of a tutorial trigger volume.
enum class e_INSTRUCTION_TRIGGER : std::int32_t {
    SpeedTrigger = 0,
    ChangeDirectionLeft_Trigger = 1,
    ChangeDirectionRight_Trigger = 2,
    HornTrigger = 3,
    StationStopTrigger = 4,
    AITrainSignalTrigger = 5,
    NoTrigger = 6,
};

// The branch the next armed track switch expects.
enum class eDIRECTION_TO_CHANGE : std::int32_t {
    None = 0,
    Left = 1,
    Right = 2,
};

// Input gate of the train-selection page: buttons are ignored while it animates.
enum class e_TRAINSELECTIONPAGE_sSTATE : std::int32_t {
    Animating = 0,
    ButtonEnabled = 1,
};
