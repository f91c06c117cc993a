#pragma once

#include "engine/core/Component.h"
#include "engine/core/Tween.h"

namespace engine {
class GameObject;
}

// Keeps the camera beside the train and pointed at it while the rig is held on a
// bridge, and shakes its own object when the train breaks apart. Sits on the camera's
// object (or its parent) so that the shake shows.
class CameraController : public engine::Component {
public:
    static inline CameraController* Instance = nullptr;

    engine::GameObject* Target = nullptr;
    int camRand = 1;
    float XValue = 0.0f;
    bool isAnimating = false;
    bool holdForShake = false;

    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeHeight = 1.3f;

    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

    void CameraRotation();
    void ShakeCamera();
    void ReleaseCamera() { holdForShake = false; }
    void ChangeXValue(float Value) { XValue = Value; }

private:
    engine::Tween shake_;
};
