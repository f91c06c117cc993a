/*
 * Places the gameplay camera in lateUpdate, first along a tour of opening shots, then by the mode
 * held in GlobalVariables. SetTargetForCameraToFollow turns the mode into a target and framing
 * values; lateUpdate then copies the target's pose or runs the damped follow in
 * UpdateCameraPositionOnLateUpdateForDriverView. Touches act through rotationOffSet and height,
 * which that follow reads. Writing the global mode changes the branch taken but not the target, so
 * SetTargetForCameraToFollow has to run after it. While HoldCameraScript is set, lateUpdate leaves
 * the camera to CameraController.
 */
#include "camera/CameraSmoothFollowWithRotation.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "camera/CameraController.h"
#include "camera/CameraLevelLink.h"
#include "camera/CameraMath.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "simulation/LevelHooks.h"
#include "simulation/TrainMovementScript.h"
#include "state/GlobalVariables.h"

namespace {

// The targets are placed by the scene builder in the same frame as the rig, so the
// lookup waits a moment for them.
constexpr float kTargetLookupDelay = 0.1f;
constexpr float kLastShotStretch = 1.5f;
constexpr float kCrashCircleDegreesPerFrame = 0.25f;
constexpr float kBridgeTurnRate = 150.0f;
constexpr float kMinFreeHandHeight = 3.5f;
constexpr float kMaxFreeHandHeight = 10.0f;
constexpr float kFlickDecay = 0.9f;
// Smaller movements leave the current velocity to decay instead of overwriting it with almost
// nothing.
constexpr float kDragDeadZone = 0.001f;
constexpr float kCabDragScale = 10.0f;

}  // namespace

void CameraSmoothFollowWithRotation::awake() { Instance = this; }

void CameraSmoothFollowWithRotation::onDestroy() {
    // The check keeps a rig that is going away from clearing the registration of another that has
    // since taken its place.
    if (Instance == this) Instance = nullptr;
}

float CameraSmoothFollowWithRotation::frameTime() const { return runtime().clock().deltaTime(); }

void CameraSmoothFollowWithRotation::start() {
    // The reset comes first because it empties the shot list that the next call fills. It also
    // sets InitialDelay, the state in which lateUpdate plays the opening shots.
    OnStartResetCameraValues();
    FindObjectsAtStartForPsotions();
    SetLayerClippingDistanceOnStart();
    setDragRectangle();
    GlobalVariables::mCameraMode = e_CAMERA_MODE::InitialView;
    runtime().scheduler().invoke(this, "FindObjectsForTargets", kTargetLookupDelay, [this] {
        findTargets();
        // Applies whatever mode is current by then. InitialView changes no target, while a mode
        // chosen before the lookup gets the target that was still null at the time.
        SetTargetForCameraToFollow();
    });
}

void CameraSmoothFollowWithRotation::OnStartResetCameraValues() {
    GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
    mf_TimerForCameraChange = 0.0f;
    _icurrentInitialCamera = 0;
    _arrInitialViewList.clear();
}

void CameraSmoothFollowWithRotation::FindObjectsAtStartForPsotions() {
    // A missing shot is left out rather than visited as nothing: the tour simply
    // gets shorter.
    for (int i = 1; i <= totalInitalViews; ++i) {
        if (auto* shot = runtime().find("Pos" + std::to_string(i)))
            _arrInitialViewList.push_back(shot);
        else
            spdlog::warn("Opening shot Pos{} is missing from the level", i);
    }
}

void CameraSmoothFollowWithRotation::SetLayerClippingDistanceOnStart() {
    auto* camera = gameObject().getComponent<engine::Camera>();
    if (!camera) return;
    // Layers outside the near range are passed as 0.
    std::array<float, engine::Camera::kLayerCount> distances{};
    for (int layer = kFirstNearLayer; layer <= kLastNearLayer; ++layer)
        distances[static_cast<std::size_t>(layer)] = kNearLayerCullDistance;
    camera->setLayerCullDistances(distances);
}

void CameraSmoothFollowWithRotation::setDragRectangle() {
    int width = 0, height = 0;
    if (auto* input = engine::Input::of(runtime())) {
        width = input->screenWidth();
        height = input->screenHeight();
    }
    if (width <= 0 || height <= 0) {
        // No window yet (headless): the picture size the camera will be drawn at.
        glm::ivec2 size{1280, 720};
        if (auto* camera = gameObject().getComponent<engine::Camera>()) size = camera->pixelSize();
        width = size.x;
        height = size.y;
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // A 1280 by 720 picture gives x from 128 to about 1138 and y from 90 to 648. A free-hand drag
    // must begin inside this area, and a cab drag only turns the view while the finger is in it.
    XTouchSwipeLowerLimit = w / 10.0f;
    XTouchSwipeHighrLimit = w - w / 9.0f;
    YTouchSwipeLowerLimit = h * 0.125f;
    YTouchSwipeHigherLimit = h - h / 10.0f;
}

void CameraSmoothFollowWithRotation::findTargets() {
    auto& rt = runtime();
    _tDriverView = rt.find("DriverView");
    _tFreeHandView = rt.find("FreeHandDriverView");
    _tBridgeView1 = rt.find("BridgeView_1");
    _tTrainFullView = rt.find("TrainFullView");
}

const char* CameraSmoothFollowWithRotation::ModeName(e_CAMERA_MODE mode) {
    switch (mode) {
        case e_CAMERA_MODE::InitialView:
            return "InitialView";
        case e_CAMERA_MODE::FreeHandView:
            return "FreeHandView";
        case e_CAMERA_MODE::DriverView:
            return "DriverView";
        case e_CAMERA_MODE::StationView:
            return "StationView";
        case e_CAMERA_MODE::CrashView:
            return "CrashView";
        case e_CAMERA_MODE::LevelCompleteView:
            return "LevelCompleteView";
        case e_CAMERA_MODE::BridgeView_1:
            return "BridgeView_1";
        case e_CAMERA_MODE::TrainFullView:
            return "TrainFullView";
        case e_CAMERA_MODE::FrontView:
            return "FrontView";
        case e_CAMERA_MODE::BridgeView_2:
            return "BridgeView_2";
    }
    return "Unknown";
}

void CameraSmoothFollowWithRotation::SetTargetForCameraToFollow() {
    const e_CAMERA_MODE mode = GlobalVariables::mCameraMode;
    spdlog::info("Camera mode {}", ModeName(mode));
    switch (mode) {
        case e_CAMERA_MODE::FreeHandView:
            // The 10 degree yaw offset starts the view slightly to one side of the train. Any turn
            // and height left from earlier dragging are overwritten here.
            target = _tFreeHandView;
            distance = 10.0f;
            height = 3.5f;
            rotationOffSet = {0.0f, 10.0f, 0.0f};
            rotationDamping = 3.0f;
            heightDamping = 2.0f;
            break;
        case e_CAMERA_MODE::DriverView:
            target = _tDriverView;
            distance = 1.0f;
            height = 0.0f;
            rotationOffSet = glm::vec3(0.0f);
            // At 60 frames a second 100 / 60 is clamped to 1 in the follow, so the cab view sticks
            // to the target's yaw and height without lag.
            rotationDamping = 100.0f;
            heightDamping = 100.0f;
            // Moves the camera within this call, so the follow starts from the cab's own yaw and
            // height rather than from the previous view's.
            snapToTarget();
            break;
        case e_CAMERA_MODE::StationView: {
            // Without LevelHooks the left side is assumed. The view is looked up on each entry, as
            // the side depends on the station.
            const bool left = !LevelHooks::Instance || LevelHooks::Instance->IsStationLeftSide();
            target = runtime().find(left ? "StationViewLeft" : "StationViewRight");
            distance = 10.0f;
            height = 5.0f;
            break;
        }
        case e_CAMERA_MODE::CrashView:
            _tLevelFailedView = runtime().find("LevelFailedCameraView");
            // A level without its own failure view circles the free-hand target instead.
            target = _tLevelFailedView ? _tLevelFailedView : _tFreeHandView;
            distance = 5.0f;
            height = 5.0f;
            rotationOffSet = glm::vec3(0.0f);
            rotationDamping = 1.0f;
            heightDamping = 2.0f;
            break;
        case e_CAMERA_MODE::TrainFullView:
            target = _tTrainFullView;
            rotationOffSet = glm::vec3(0.0f);
            break;
        // The remaining modes keep the previous target and framing values.
        default:
            break;
    }
}

void CameraSmoothFollowWithRotation::snapToTarget() {
    if (!target) return;
    transform().setPositionAndRotation(target->transform().position(), target->transform().rotation());
}

void CameraSmoothFollowWithRotation::SetCameraToStatic(engine::Transform* /*_targetTransform*/,
                                                       e_CAMERA_MODE _cameraMode) {
    // DriverView and BridgeView_1 take effect here. Other modes are only stored, and their target
    // and framing change when SetTargetForCameraToFollow next runs.
    GlobalVariables::mCameraMode = _cameraMode;
    if (_cameraMode == e_CAMERA_MODE::DriverView) {
        SetTargetForCameraToFollow();
    } else if (_cameraMode == e_CAMERA_MODE::BridgeView_1) {
        // Stops lateUpdate and, by the same flag, lets the controller's fixedUpdate track its
        // Target, so the two do not both move the camera. The flag stays set until something
        // clears it.
        HoldCameraScript = true;
        if (auto* controller = CameraController::Instance) {
            controller->Target = _tFreeHandView;
            controller->CameraRotation();
        }
    }
}

void CameraSmoothFollowWithRotation::ShowBonusCash(int amount) {
    if (bonusCashTxt) bonusCashTxt->setText(std::to_string(amount));
}

void CameraSmoothFollowWithRotation::lateUpdate() {
    // Tested before the game state, so a hold also pauses the opening timer and the reading of
    // touches.
    if (HoldCameraScript) return;
    if (GlobalVariables::mGameState == eGAME_STATE::InitialDelay) {
        runOpeningShots();
        return;
    }
    if (!target) return;
    // Runs before the switch because the cab branch uses the phase and position stored by this
    // call. The free-hand branch reads the input itself.
    CheckForTouch();
    const auto& t = target->transform();
    switch (GlobalVariables::mCameraMode) {
        case e_CAMERA_MODE::FreeHandView:
            OnFreeHandModeTouch();
            UpdateCameraPositionOnLateUpdateForDriverView();
            break;
        case e_CAMERA_MODE::DriverView:
            if (_bIsTouch)
                OnDriverModeTouch(_touchPhaseInScreen, _touchPosInScreen);
            else
                rotationOffSet.y = 0.0f;
            // On release _bIsTouch is already false, so the branch above zeroes the yaw offset and
            // this follow brings the view back to straight ahead.
            UpdateCameraPositionOnLateUpdateForDriverView();
            break;
        case e_CAMERA_MODE::StationView:
        case e_CAMERA_MODE::TrainFullView:
            transform().setPositionAndRotation(t.position(), t.rotation());
            break;
        case e_CAMERA_MODE::CrashView:
            // The offset grows without wrapping, which the follow tolerates because lerpAngle
            // reduces the difference. A full circle takes 360 / 0.25 = 1440 frames, or 24 seconds
            // at 60 frames a second.
            rotationOffSet.y += kCrashCircleDegreesPerFrame;
            UpdateCameraPositionOnLateUpdateForDriverView();
            break;
        case e_CAMERA_MODE::BridgeView_1: {
            // At 60 frames a second 150 / 60 = 2.5 is clamped to 1, so the target's rotation is
            // taken whole. The turn is spread over several frames only above 150 frames a second.
            const float f = std::clamp(frameTime() * kBridgeTurnRate, 0.0f, 1.0f);
            transform().setPositionAndRotation(t.position(), glm::slerp(transform().rotation(), t.rotation(), f));
            break;
        }
        // The other modes leave the camera where it last stood.
        default:
            break;
    }
}

void CameraSmoothFollowWithRotation::runOpeningShots() {
    mf_TimerForCameraChange += frameTime();
    const auto count = static_cast<int>(_arrInitialViewList.size());
    // With an empty list the camera stays put, but the timer still runs for one interval before
    // play begins.
    if (_icurrentInitialCamera < count) {
        if (auto* shot = _arrInitialViewList[static_cast<std::size_t>(_icurrentInitialCamera)])
            transform().setPositionAndRotation(shot->transform().position(), shot->transform().rotation());
    }
    if (mf_TimerForCameraChange < mf_TargetTimerForCameraChange) return;
    mf_TimerForCameraChange = 0.0f;
    ++_icurrentInitialCamera;
    // With three shots the index goes 0, 1, 2. On reaching 2 the last shot is given one and a half
    // times the usual time and the train's doors are told to close; on reaching 3 play begins.
    if (_icurrentInitialCamera == count - 1) {
        mf_TargetTimerForCameraChange *= kLastShotStretch;
        if (TrainMovementScript::Instance) TrainMovementScript::Instance->CloseDoor();
    } else if (_icurrentInitialCamera >= count) {
        if (CameraLevelLink::Instance)
            CameraLevelLink::Instance->StartGamePlayAfterInitialCameraPos();
        else
            // Without a level controller nobody else would end the opening.
            GlobalVariables::mGameState = eGAME_STATE::GamePlay;
        // Set after the level has been told to start, so free-hand view wins over any mode chosen
        // during that call.
        GlobalVariables::mCameraMode = e_CAMERA_MODE::FreeHandView;
        SetTargetForCameraToFollow();
    }
}

void CameraSmoothFollowWithRotation::CheckForTouch() {
    auto* input = engine::Input::of(runtime());
    if (!input || input->touchCount() < 1) return;
    const engine::Touch& touch = input->touch(0);
    const auto phase = touch.phase;
    bool updated = false;
    // Follows touch 0 as one gesture: it opens on Began, closes on Ended or Canceled, and ignores
    // moves outside a gesture. Stationary is stored as Moved, so a resting finger keeps its cab
    // offset.
    if (phase == engine::TouchPhase::Began && !_bIsTouch) {
        _bIsTouch = true;
        _touchPhaseInScreen = engine::TouchPhase::Began;
        updated = true;
    } else if (_bIsTouch && (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled)) {
        _bIsTouch = false;
        _touchPhaseInScreen = engine::TouchPhase::Ended;
        updated = true;
    } else if (_bIsTouch && (phase == engine::TouchPhase::Moved || phase == engine::TouchPhase::Stationary)) {
        _touchPhaseInScreen = engine::TouchPhase::Moved;
        updated = true;
    }
    if (updated) _touchPosInScreen = glm::vec3(touch.position, 0.0f);
}

bool CameraSmoothFollowWithRotation::insideDragRectStrict(const glm::vec2& p) const {
    return p.x > XTouchSwipeLowerLimit && p.x < XTouchSwipeHighrLimit && p.y > YTouchSwipeLowerLimit &&
           p.y < YTouchSwipeHigherLimit;
}

bool CameraSmoothFollowWithRotation::insideDragRectInclusive(const glm::vec3& p) const {
    return p.x >= XTouchSwipeLowerLimit && p.x <= XTouchSwipeHighrLimit && p.y >= YTouchSwipeLowerLimit &&
           p.y <= YTouchSwipeHigherLimit;
}

void CameraSmoothFollowWithRotation::OnFreeHandModeTouch() {
    auto* input = engine::Input::of(runtime());
    const int touches = input ? input->touchCount() : 0;
    if (touches == 1) {
        const engine::Touch& touch = input->touch(0);
        if (touch.phase == engine::TouchPhase::Began && insideDragRectStrict(touch.position)) {
            // The anchor is set before freeHandMove, so the first difference is zero and the view
            // does not jump to the finger.
            mv_InitialPos = glm::vec3(touch.position, 0.0f);
            isSingleTouch = true;
            freeHandMove(touch.position);
        } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            isSingleTouch = false;
        } else if (isSingleTouch) {
            // Only the start of a drag is checked against the rectangle; once begun, it may leave
            // the area and still turn the camera.
            freeHandMove(touch.position);
        }
    } else {
        // No finger or several end the drag, so a second finger cannot make the view leap between
        // two pointers.
        isSingleTouch = false;
    }

    // The velocity outlives the finger, so a flick keeps turning for a moment.
    xOffset *= kFlickDecay;
    yOffset *= kFlickDecay;
    rotationOffSet.y -= xOffset;
    rotationOffSet.x = 0.0f;
    // The limits apply to the stored height itself, so dragging past an end builds up no excess to
    // undo on the way back.
    height = std::clamp(height - yOffset, kMinFreeHandHeight, kMaxFreeHandHeight);
}

void CameraSmoothFollowWithRotation::freeHandMove(const glm::vec2& pointer) {
    xDiff = pointer.x - mv_InitialPos.x;
    yDiff = pointer.y - mv_InitialPos.y;
    // Moving the anchor makes each difference cover one step, which turns the drag into a velocity
    // rather than a distance from its start.
    mv_InitialPos = glm::vec3(pointer, 0.0f);
    if (std::abs(xDiff) > kDragDeadZone) xOffset = xDiff * mf_FreeHandResponse;
    if (std::abs(yDiff) > kDragDeadZone) yOffset = yDiff * mf_FreeHandResponse;
}

void CameraSmoothFollowWithRotation::OnDriverModeTouch(engine::TouchPhase phase, const glm::vec3& position) {
    switch (phase) {
        case engine::TouchPhase::Began:
            _startTouchPoint = position;
            rotationOffSet = glm::vec3(0.0f);
            break;
        case engine::TouchPhase::Moved:
            if (insideDragRectInclusive(position)) {
                // Measured from where the finger first landed, so moving back there recentres the
                // view. A drag from x = 400 to 460 gives 6 degrees, before the limit on yaw.
                // Outside the rectangle the last offset is held.
                const float d = (position.x - _startTouchPoint.x) / kCabDragScale;
                rotationOffSet.x = d;
                rotationOffSet.y = std::clamp(d, -limitOnDirection, limitOnDirection);
                _currentTouchPoint = position;
            }
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            rotationOffSet = glm::vec3(0.0f);
            _startTouchPoint = glm::vec3(0.0f);
            _currentTouchPoint = glm::vec3(0.0f);
            break;
        default:
            break;
    }
}

void CameraSmoothFollowWithRotation::UpdateCameraPositionOnLateUpdateForDriverView() {
    if (!target) return;
    const auto& t = target->transform();
    const glm::vec3 targetPos = t.position();
    // The offset is subtracted here and xOffset is subtracted from the offset, so a drag toward
    // larger x raises the yaw.
    const float wantedYaw = t.eulerAngles().y - rotationOffSet.y;
    const float wantedHeight = targetPos.y + height;
    const float dt = frameTime();

    // Both dampings are shares of the remaining gap per second. In free-hand view at 60 frames a
    // second, yaw closes 3 / 60 = 5% of its gap each frame. lerpAngle keeps a turn from 359 to 1
    // at 2 degrees instead of 358.
    const float yaw = camera_math::lerpAngle(transform().eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float currentHeight = transform().position().y;
    const float newHeight = currentHeight + (wantedHeight - currentHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);

    const glm::quat yawRotation = engine::quatFromEulerDegrees({0.0f, yaw, 0.0f});
    // The distance is not damped, so a moving train never pulls away from the camera; only yaw and
    // height lag behind it.
    glm::vec3 pos = targetPos + yawRotation * glm::vec3(0.0f, 0.0f, -distance);
    pos.y = newHeight;
    // Aimed from the final position, after the damped height is in, so the target stays centred
    // while the camera rises or sinks.
    transform().setPositionAndRotation(pos, camera_math::lookRotation(pos, targetPos, transform().rotation()));
}
