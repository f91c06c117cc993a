#include "camera/CameraController.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "camera/CameraMath.h"
#include "camera/CameraSmoothFollowWithRotation.h"
#include "engine/core/Runtime.h"

namespace {

// Where the bridge view settles relative to the train: one of three sides, pulled
// toward 10 units left of it, always 5 up and 20 behind.
constexpr float kSideOffsets[] = {48.0f, -38.0f, 0.0f};
constexpr float kPullX = -10.0f;
constexpr float kHeightAbove = 5.0f;
constexpr float kDistanceBehind = 20.0f;
constexpr float kSidePullRate = 2.0f;
constexpr float kFollowRate = 5.0f;

}  // namespace

void CameraController::start() {
    Instance = this;
    camRand = runtime().random().range(1, 4);
    spdlog::info("Bridge camera side {}", camRand);
}

void CameraController::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraController::CameraRotation() {
    if (Target) isAnimating = true;
}

void CameraController::fixedUpdate() {
    if (!Target) return;
    // Once the bridge is behind, the gameplay rig has the camera back: tracking on
    // would drag it toward the bridge offset every step and the two would fight.
    if (auto* rig = CameraSmoothFollowWithRotation::Instance; rig && !rig->HoldCameraScript) return;
    const glm::vec3 targetPos = Target->transform().position();
    auto& self = transform();
    self.setRotation(camera_math::lookRotation(self.position(), targetPos, self.rotation()));

    const float dt = runtime().clock().deltaTime();
    if (isAnimating) {
        const float side = (camRand >= 1 && camRand <= 3) ? kSideOffsets[camRand - 1] : 0.0f;
        const float a = targetPos.x + side;
        const float b = targetPos.x + kPullX;
        XValue = a + (b - a) * std::clamp(kSidePullRate * dt, 0.0f, 1.0f);
    } else {
        XValue = targetPos.x;
    }

    if (holdForShake) return;
    const glm::vec3 wanted{XValue, targetPos.y + kHeightAbove, targetPos.z - kDistanceBehind};
    const glm::vec3 current = self.position();
    self.setPosition(current + (wanted - current) * std::clamp(kFollowRate * dt, 0.0f, 1.0f));
}

void CameraController::ShakeCamera() {
    // A shake over a running one would settle on the first one's offset: finish it.
    shake_.kill(true);
    holdForShake = true;
    shake_ =
        runtime().tweens().shakePosition(gameObject(), kShakeSeconds, {0.0f, kShakeHeight, 0.0f}).onComplete([this] {
            ReleaseCamera();
        });
}
