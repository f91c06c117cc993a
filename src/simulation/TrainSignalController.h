#pragma once

#include <array>

#include "engine/core/Component.h"
#include "state/GameEnums.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// A signal beside the line, on its alert volume: red from the moment the engine
// enters that volume for `mf_TargetTime` seconds, then green. The arm's local X
// rotation shows the aspect (0 red, 90 green); crossing the signal while it is red
// costs XP through the signal's exit volume, which turning green switches off.
class TrainSignalController : public engine::Component {
public:
    engine::GameObject* mg_signalIndicator = nullptr;
    e_TRAIN_SIGNAL mCurrentSignal = e_TRAIN_SIGNAL::Red;
    float mf_Timer = 0.0f;
    float mf_TargetTime = 100.0f;
    bool mb_IsEnableUpdate = false;
    // 0: the red light, 1: the green light.
    std::array<engine::GameObject*, 2> SignalEffect{nullptr, nullptr};
    float f_AngelRed = 0.0f;
    float f_AngleGreen = 90.0f;
    float f_AngleYellow = 45.0f;
    engine::Collider* _trainAlertExitCollider = nullptr;

    static constexpr float kArmTurnSeconds = 0.5f;
    static constexpr float kGreenLightSeconds = 5.0f;

    void start() override;
    void update() override;

    void SetSignaltoRed();
    void UpdateNewSignal();
    void disableEffect();

private:
    void turnArm(float angle);
    void showEffect(int index, bool on);
};
