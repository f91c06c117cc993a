#pragma once

namespace engine {
class GameObject;
}
class CameraSmoothFollowWithRotation;
class GamePlayManager;

// The level's read-outs over the driving interface, each handed to the controller (or
// the camera rig, which counts the bonus up) that keeps it current: the crash bonus with its coin
// ("BonusCashText", "CoinsImage"), the warning line ("WarningText"), the power the
// driver asks for beside the speed with what the engine gives and the speed the lever
// leads to ("PowerText", "DriveText", "DriveBar", "TargetSpeedText"), and the
// first-run help ("HelpPanel" with its "HelpOk", on "HelpCanvas").
class LevelReadouts {
public:
    static void build(engine::GameObject& drivingInterface, GamePlayManager& level,
                      CameraSmoothFollowWithRotation& camera);
};
