/*
 * Holds a signal at red for a while and then turns it green, by swinging an arm and switching two
 * lights. SetSignaltoRed lets update start counting; once mf_TargetTime has passed, update stops
 * itself and calls UpdateNewSignal, which disables the exit collider and lights the green lamp for
 * a few seconds.
 */
#include "simulation/TrainSignalController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

void TrainSignalController::showEffect(int index, bool on) {
    // A light that was not assigned is skipped, but the index must be 0 or 1.
    if (auto* effect = SignalEffect[static_cast<std::size_t>(index)]) effect->setActive(on);
}

void TrainSignalController::turnArm(float angle) {
    if (!mg_signalIndicator) return;
    runtime()
        .tweens()
        .rotateLocal(*mg_signalIndicator, glm::vec3(angle, 0.0f, 0.0f), kArmTurnSeconds)
        .ease(engine::Ease::Linear);
}

void TrainSignalController::start() {
    showEffect(0, false);
    showEffect(1, false);
    if (!mg_signalIndicator) return;
    const float angle = mCurrentSignal == e_TRAIN_SIGNAL::Green    ? f_AngleGreen
                        : mCurrentSignal == e_TRAIN_SIGNAL::Yellow ? f_AngleYellow
                                                                   : f_AngelRed;
    // The starting position is set at once; only later changes are animated by turnArm.
    mg_signalIndicator->transform().setLocalEulerAngles({angle, 0.0f, 0.0f});
}

void TrainSignalController::SetSignaltoRed() {
    turnArm(0.0f);
    showEffect(0, true);
    showEffect(1, false);
    mb_IsEnableUpdate = true;
}

void TrainSignalController::update() {
    if (!mb_IsEnableUpdate) return;
    mf_Timer += runtime().clock().deltaTime();
    if (mf_Timer <= mf_TargetTime) return;
    mCurrentSignal = e_TRAIN_SIGNAL::Green;
    // Emptying the timer gives the next red phase its full length.
    mf_Timer = 0.0f;
    mb_IsEnableUpdate = false;
    UpdateNewSignal();
}

void TrainSignalController::UpdateNewSignal() {
    if (_trainAlertExitCollider) _trainAlertExitCollider->setEnabled(false);
    // The arm always swings to the same green position, whatever it showed at first.
    turnArm(90.0f);
    showEffect(0, false);
    showEffect(1, true);
    runtime().scheduler().invoke(this, "disableEffect", kGreenLightSeconds, [this] { disableEffect(); });
}

void TrainSignalController::disableEffect() { showEffect(1, false); }
