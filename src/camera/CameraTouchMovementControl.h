#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// This camera's own view modes; the ones past StationView orbit like FreeHand.
enum class CAMERA_MODE : std::int32_t {
    FreeHand = 0,
    DriverView = 1,
    StationView = 2,
    InitialView = 3,
    CrashView = 4,
    LevelCompleteView = 5,
};

// A stand-alone orbit camera: one finger turns it round its target, two fingers pinch
// the field of view, W and S slide the target along the world's forward axis. In the
// cab and station modes it copies its target instead.
class CameraTouchMovementControl : public engine::Component {
public:
    static inline CameraTouchMovementControl* Instance = nullptr;

    bool isSingleTouchEnabled = false;
    bool isMultiTouchEnabled = false;
    glm::vec3 initialPos{0.0f};
    float xDiff = 0.0f;
    float yDiff = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    glm::vec3 eulerAngle{0.0f};
    glm::vec3 CameraStartPos{0.0f};
    glm::quat CameraStartAngle{1.0f, 0.0f, 0.0f, 0.0f};
    engine::GameObject* parent = nullptr;
    float response = 0.1f;
    float yMinLimit = 10.0f;
    float yMaxLimit = 80.0f;
    float fieldOfView = 60.0f;
    float zoomMinimum = 25.0f;
    float zoomMaximum = 75.0f;
    float zoomResponse = 0.1f;
    float diffInMag = 0.0f;
    float distance = 10.0f;
    engine::GameObject* _tFreeHandPos = nullptr;
    engine::GameObject* _tDriverView = nullptr;
    engine::GameObject* _tStationView = nullptr;
    engine::GameObject* target = nullptr;
    float touchRightLimit = 0.0f;
    float touchLeftLimit = 0.0f;
    CAMERA_MODE eCAMERAMODE = CAMERA_MODE::FreeHand;

    static constexpr float kCopyFieldOfView = 60.0f;
    static constexpr float kKeyStep = 0.1f;

    void start() override;
    void update() override;
    void onDestroy() override;

    void OnChangeCameraButtonClick();
    void CheckForLerpingPosition();
    static float ClampAngle(float angle, float min, float max);

private:
    engine::Camera* camera() const;
    void readTouches();
    void orbit();
    void zoom();
    void moveTargetByKeys();
    bool inBand(float x) const { return x > touchLeftLimit && x < touchRightLimit; }
};
