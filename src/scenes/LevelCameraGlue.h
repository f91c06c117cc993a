#pragma once

#include "camera/CameraLevelLink.h"
#include "engine/core/Component.h"
#include "level/LevelCameraHook.h"

// Joins the level controller and the gameplay camera rig of the level scene, which
// know each other only through the small interfaces they each declare.
class LevelCameraGlue : public engine::Component, public LevelCameraHook, public CameraLevelLink {
public:
    void awake() override;
    void onDestroy() override;

    void SetTargetForCameraToFollow() override;
    void SetCameraToStatic(engine::Transform* target, e_CAMERA_MODE mode) override;
    void ReleaseStaticCamera() override;
    void ShakeCamera() override;
    void ShowBonusCash(int amount) override;
    engine::GameObject* CameraObject() override;
    void StartGamePlayAfterInitialCameraPos() override;
};
