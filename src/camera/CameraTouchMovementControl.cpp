/*
 * Turns touches and keys into the pose and field of view of an orbit camera. Each update either
 * copies the target's pose, in the cab and station modes, or reads the touches, orbits, zooms and
 * then moves the target by key. The touch step leaves offsets in shared fields; the orbit and zoom
 * steps shrink these by a fixed factor every update, so the motion coasts to a stop after the
 * fingers lift. Only touches in the middle band of the screen count.
 */
#include "camera/CameraTouchMovementControl.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraMath.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

constexpr float kDragDeadZone = 0.01f;
constexpr float kPinchDeadZone = 0.001f;
constexpr float kYawDecay = 0.95f;
constexpr float kPitchDecay = 0.9f;
constexpr float kZoomDecay = 0.9f;

}  // namespace

engine::Camera* CameraTouchMovementControl::camera() const { return gameObject().getComponent<engine::Camera>(); }

void CameraTouchMovementControl::start() {
    Instance = this;
    diffInMag = 0.0f;
    if (auto* cam = camera()) fieldOfView = cam->fieldOfView;
    eulerAngle = transform().eulerAngles();
    CameraStartPos = transform().position();
    CameraStartAngle = transform().rotation();
    parent = gameObject().parent();
    int width = 0;
    if (auto* input = engine::Input::of(runtime())) width = input->screenWidth();
    if (width <= 0) width = camera() ? camera()->pixelSize().x : 1280;
    // A quarter of the width is cut from each side: 1280 pixels leave the band between 320 and
    // 960, both ends excluded by inBand.
    touchLeftLimit = static_cast<float>(width / 4);
    touchRightLimit = static_cast<float>(width - width / 4);
    target = _tFreeHandPos;
}

void CameraTouchMovementControl::onDestroy() {
    // A later camera may have taken over Instance; only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void CameraTouchMovementControl::update() {
    if (eCAMERAMODE == CAMERA_MODE::DriverView || eCAMERAMODE == CAMERA_MODE::StationView) {
        if (target) transform().setPositionAndRotation(target->transform().position(), target->transform().rotation());
        if (auto* cam = camera()) cam->fieldOfView = kCopyFieldOfView;
        return;
    }
    readTouches();
    orbit();
    zoom();
    moveTargetByKeys();
}

void CameraTouchMovementControl::readTouches() {
    auto* input = engine::Input::of(runtime());
    const int count = input ? input->touchCount() : 0;
    // Without input the count is 0, so the touches are not asked for.
    isMultiTouchEnabled = count == 2 && inBand(input->touch(0).position.x) && inBand(input->touch(1).position.x);
    // A second finger ends the drag. When it lifts, the finger left needs a new Began before it
    // can turn the camera, which avoids a jump from a stale initialPos.
    if (count != 1) {
        isSingleTouchEnabled = false;
        return;
    }
    const engine::Touch& touch = input->touch(0);
    if (!inBand(touch.position.x)) {
        isSingleTouchEnabled = false;
        return;
    }
    if (touch.phase == engine::TouchPhase::Began) {
        initialPos = glm::vec3(touch.position, 0.0f);
        isSingleTouchEnabled = true;
    } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        isSingleTouchEnabled = false;
    }
    if (!isSingleTouchEnabled) return;
    xDiff = touch.position.x - initialPos.x;
    yDiff = touch.position.y - initialPos.y;
    initialPos = glm::vec3(touch.position, 0.0f);
    // Set rather than added to, so the offset follows the latest movement; inside the dead zone
    // the old offset goes on decaying.
    if (std::abs(xDiff) > kDragDeadZone) xOffset = xDiff * response;
    if (std::abs(yDiff) > kDragDeadZone) yOffset = yDiff * response;
}

void CameraTouchMovementControl::orbit() {
    xOffset *= kYawDecay;
    yOffset *= kPitchDecay;
    eulerAngle.y += xOffset;
    // Pitch starts from the transform, which the turn towards the cab below may have changed last
    // update, while yaw builds up in eulerAngle.y alone.
    const float pitch = camera_math::signedDegrees(transform().eulerAngles().x) - yOffset;
    eulerAngle.x = std::clamp(pitch, yMinLimit, yMaxLimit);
    const glm::quat rotation = engine::quatFromEulerDegrees(eulerAngle);
    transform().setRotation(rotation);
    // Steps back by distance along the rotated z axis; with no rotation and distance 10 the camera
    // sits at the target's z minus 10.
    if (target) transform().setPosition(target->transform().position() + rotation * glm::vec3(0.0f, 0.0f, -distance));
    // The orbit turns round its own target but keeps the cab in the middle of the picture.
    if (_tDriverView) {
        const glm::vec3 pos = transform().position();
        transform().setRotation(camera_math::lookRotation(pos, _tDriverView->transform().position(), rotation));
    }
}

void CameraTouchMovementControl::zoom() {
    // The flag was set by readTouches earlier in this same update, and only with input present, so
    // input is used here without a null check.
    if (isMultiTouchEnabled) {
        auto* input = engine::Input::of(runtime());
        const engine::Touch& a = input->touch(0);
        const engine::Touch& b = input->touch(1);
        const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
        const float now = glm::length(a.position - b.position);
        const float change = before - now;
        // Fingers closing from 200 to 180 pixels give 20, so 2.0 at response 0.1; after the decay
        // below, a field of 60 widens to 61.8. Spreading them narrows it.
        if (std::abs(change) > kPinchDeadZone) diffInMag = change * zoomResponse;
    }
    diffInMag *= kZoomDecay;
    fieldOfView = std::clamp(fieldOfView + diffInMag, zoomMinimum, zoomMaximum);
    if (auto* cam = camera()) cam->fieldOfView = fieldOfView;
}

void CameraTouchMovementControl::moveTargetByKeys() {
    auto* input = engine::Input::of(runtime());
    if (!input || !target) return;
    // W wins when both keys are held. The camera follows on the next update, since orbit has
    // already run.
    if (input->getKey(engine::Key::W))
        target->transform().translate({0.0f, 0.0f, kKeyStep});
    else if (input->getKey(engine::Key::S))
        target->transform().translate({0.0f, 0.0f, -kKeyStep});
}

// Picks the target for the mode already in eCAMERAMODE, so the mode must be set first. The cab and
// station poses are copied by the next update; the other modes keep their target.
void CameraTouchMovementControl::OnChangeCameraButtonClick() {
    switch (eCAMERAMODE) {
        case CAMERA_MODE::StationView:
            target = _tStationView;
            break;
        case CAMERA_MODE::DriverView:
            target = _tDriverView;
            break;
        case CAMERA_MODE::FreeHand:
            target = _tFreeHandPos;
            if (target)
                transform().setPositionAndRotation(target->transform().position(), target->transform().rotation());
            if (auto* cam = camera()) cam->fieldOfView = kCopyFieldOfView;
            break;
        default:
            break;
    }
}

// Places the camera at once, without interpolation, and keeps its rotation.
void CameraTouchMovementControl::CheckForLerpingPosition() {
    if (!target) return;
    transform().setPosition(target->transform().position() + transform().rotation() * glm::vec3(0.0f, 0.0f, -distance));
}

float CameraTouchMovementControl::ClampAngle(float angle, float min, float max) {
    // Takes off one turn at most: 370 becomes 10, but 350 stays and is then clamped to max if that
    // is lower.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}
