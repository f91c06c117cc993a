#pragma once

#include "state/GameEnums.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// What the train and the trackside objects ask of the level they run in. The level
// controller implements it and registers itself as `Instance` while its scene
// lives; scenes without a level (the menu's backdrop train, tests) leave it empty.
class LevelHooks {
public:
    static inline LevelHooks* Instance = nullptr;

    virtual ~LevelHooks() = default;

    // Driver demand and brake (the controller's f_DiffInSpeed and mb_IsBreak).
    virtual float DiffInSpeed() const = 0;
    virtual bool IsBreak() const = 0;
    // Side of the platform at the current station (mb_IsStationLeftSide).
    virtual bool IsStationLeftSide() const = 0;
    // The level's driving direction (1 = forward).
    virtual int TrainDirection() const = 0;
    // Starts the level's explosion effect under `parent`, at its position (the break-up
    // does this for every car).
    virtual void SpawnExplosionEffect(engine::GameObject& parent) = 0;
    // The same for a blasted road vehicle.
    virtual void SpawnVehicleExplosionEffect(engine::GameObject& parent) = 0;

    virtual void OnStationStop() = 0;
    virtual void OnLevelCompleted() = 0;
    // Trackside volumes the engine passes: a horn zone opens (true) or closes (false);
    // the platform of the coming station lies on the left or the right.
    virtual void OnResetHornBool(bool /*isEnable*/) {}
    virtual void SetStationLeftSide(bool /*left*/) {}
    // A switch window arms the next switch for a swipe that way; None disarms it.
    virtual void ResetDirectionChangeValue(eDIRECTION_TO_CHANGE /*changeInDirection*/) {}
    // The engine ran past a signal that was still red.
    virtual void OnSignalBroke() {}
    // A fixed camera shot begins (at `cameraPoint`, or the cab view without one) and ends.
    virtual void OnStaticCameraEntry(engine::Transform* /*cameraPoint*/) {}
    virtual void OnStaticCameraExit() {}
    // A tutorial volume asks for its instruction.
    virtual void SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE /*instruction*/) {}
    // Break-up effects owned by the camera rig and the sound controller.
    virtual void StartCameraShake() = 0;
    virtual void PlayExplosionSound() = 0;

    // What crashes and crash bonuses ask of the level: the gameplay camera (the coin
    // shower rides on it), the bonus counter on screen, the coin icon's pulse, the
    // crash sound; and for a crash that loses the level, mb_isCrashed, the failure
    // title and the lost level's result page.
    virtual engine::GameObject* GameplayCamera() { return nullptr; }
    virtual void ShowBonusCash(int /*amount*/) {}
    virtual void scaleMoneyImg() {}
    virtual void PlayCrashSound() {}
    virtual void SetCrashed(bool /*crashed*/) {}
    virtual void EnableLevelFailedPopUp() {}
    virtual void OnLevelFailed() {}
    // The train broke up: the level ends as completed a few seconds on, and its clock
    // must not run out and fail it meanwhile.
    virtual void StopLevelClock() {}
    // The camera turns to the crash (it circles "LevelFailedCameraView").
    virtual void ShowCrashView() {}
};
