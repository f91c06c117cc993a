#pragma once

namespace engine {
class GameObject;
}
class CameraSmoothFollowWithRotation;
class GamePlayManager;

// The level's read-outs over the driving interface, each handed to the controller (or
// the camera rig, which counts the bonus up) that keeps it current: the crash bonus with its coin
// ("BonusCashText", "CoinsImage"), the warning line ("WarningText"), the power the
// driver asks for with a bar of what the engine gives so far and the top speed that
// setting leads to ("PowerText", "DriveBar", "TargetSpeedText"), and the
// first-run help ("HelpPanel" with its "HelpOk", on "HelpCanvas").
class LevelReadouts {
public:
    static void build(engine::GameObject& drivingInterface, GamePlayManager& level,
                      CameraSmoothFollowWithRotation& camera);
};
