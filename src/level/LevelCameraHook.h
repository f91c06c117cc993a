#pragma once

#include "state/GameEnums.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// What the level controller asks of the gameplay camera rig. The rig registers itself
// as `Instance`; without one the camera calls are skipped and only
// GlobalVariables::mCameraMode records the chosen view.
class LevelCameraHook {
public:
    static inline LevelCameraHook* Instance = nullptr;
    virtual ~LevelCameraHook() = default;
    // Follow the view now in GlobalVariables::mCameraMode.
    virtual void SetTargetForCameraToFollow() = 0;
    // Pin the camera at `target` (null: the rig picks its own point for `mode`).
    virtual void SetCameraToStatic(engine::Transform* target, e_CAMERA_MODE mode) = 0;
    // Let go of a static pin.
    virtual void ReleaseStaticCamera() = 0;
    // The break-up's shake.
    virtual void ShakeCamera() = 0;
    // The rig's bonus-coin counter, and the camera object itself (for effects that
    // ride in front of the lens).
    virtual void ShowBonusCash(int /*amount*/) {}
    virtual engine::GameObject* CameraObject() { return nullptr; }
};
