/*
 * Carries calls both ways between level and camera: follow, static view, shake and bonus cash go
 * to the camera side, the start of play goes to GamePlayManager. Each receiver is looked up
 * through its Instance at the moment of the call, so a call without one is dropped.
 */
#include "scenes/LevelCameraGlue.h"

#include "camera/CameraController.h"
#include "camera/CameraSmoothFollowWithRotation.h"
#include "level/GamePlayManager.h"

void LevelCameraGlue::awake() {
    // Both interfaces have an Instance of their own, so each is named with its class.
    LevelCameraHook::Instance = this;
    CameraLevelLink::Instance = this;
}

void LevelCameraGlue::onDestroy() {
    // The two pointers are checked separately, so one that another object has taken over stays.
    if (LevelCameraHook::Instance == this) LevelCameraHook::Instance = nullptr;
    if (CameraLevelLink::Instance == this) CameraLevelLink::Instance = nullptr;
}

void LevelCameraGlue::SetTargetForCameraToFollow() {
    if (auto* rig = CameraSmoothFollowWithRotation::Instance) rig->SetTargetForCameraToFollow();
}

void LevelCameraGlue::SetCameraToStatic(engine::Transform* target, e_CAMERA_MODE mode) {
    if (auto* rig = CameraSmoothFollowWithRotation::Instance) rig->SetCameraToStatic(target, mode);
}

void LevelCameraGlue::ReleaseStaticCamera() {
    if (auto* rig = CameraSmoothFollowWithRotation::Instance) rig->ReleaseStaticCamera();
}

void LevelCameraGlue::ShakeCamera() {
    if (auto* controller = CameraController::Instance) controller->ShakeCamera();
}

void LevelCameraGlue::StartGamePlayAfterInitialCameraPos() {
    if (auto* manager = GamePlayManager::Instance) manager->StartGamePlayAfterInitialCameraPos();
}

void LevelCameraGlue::ShowBonusCash(int amount) {
    if (auto* rig = CameraSmoothFollowWithRotation::Instance) rig->ShowBonusCash(amount);
}

// Returns null while there is no camera rig, so callers must check.
engine::GameObject* LevelCameraGlue::CameraObject() {
    auto* rig = CameraSmoothFollowWithRotation::Instance;
    return rig ? &rig->gameObject() : nullptr;
}
