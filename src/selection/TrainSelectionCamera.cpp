/*
 * Eases the camera in each late update towards a followed place and turns it to a target point,
 * while one finger may shift that place. ChangeTrainCamera hands over both objects and sets the
 * drag limits; trackTouch then feeds the finger's movement to ApplyDrag. A drag moves the place
 * and not the camera, and is read after the camera has moved, so the camera glides after it from
 * the next frame on.
 */
#include "selection/TrainSelectionCamera.h"

#include <algorithm>

#include "camera/CameraMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "selection/ScreenFade.h"
#include "selection/TrainSelectionHandler.h"
#include "state/GlobalVariables.h"

namespace {

// The drag area leaves the outer eighth of the width and tenth of the height to the
// buttons along the edges.
constexpr float kSideMargin = 0.125f;
constexpr float kEdgeMargin = 0.10f;

struct Finger {
    enum class Phase { Began, Moved, Ended } phase;
    int id;
    glm::vec2 position;
};

// Brings both touch sources to one form; the raw input is read only when there is no UiSystem. A
// cancelled touch counts as ended, so a tracked finger is let go then too, and any phase other
// than these counts as moved.
std::vector<Finger> fingersThisFrame(engine::Runtime& runtime) {
    std::vector<Finger> out;
    if (engine::UiSystem* ui = engine::UiSystem::find(runtime)) {
        using P = engine::UiTouch::Phase;
        for (const engine::UiTouch& t : ui->touchesThisFrame()) {
            const auto phase = t.phase == P::Began                             ? Finger::Phase::Began
                               : t.phase == P::Ended || t.phase == P::Canceled ? Finger::Phase::Ended
                                                                               : Finger::Phase::Moved;
            out.push_back({phase, t.id, t.position});
        }
    } else if (const engine::Input* input = engine::Input::of(runtime)) {
        using P = engine::TouchPhase;
        for (const engine::Touch& t : input->touches()) {
            const auto phase = t.phase == P::Began                             ? Finger::Phase::Began
                               : t.phase == P::Ended || t.phase == P::Canceled ? Finger::Phase::Ended
                                                                               : Finger::Phase::Moved;
            out.push_back({phase, t.fingerId, t.position});
        }
    }
    return out;
}

}  // namespace

void TrainSelectionCamera::start() {
    const glm::vec2 screen = engine::uiScreenSize(runtime());
    // Worked out once, from the screen size at start: 1280 x 720 gives x from 160 to 1120 and y
    // from 72 to 648.
    xTouchLowerPos = screen.x * kSideMargin;
    xTouchHigherPos = screen.x * (1.0f - kSideMargin);
    yTouchLowerPos = screen.y * kEdgeMargin;
    yTouchHigherPos = screen.y * (1.0f - kEdgeMargin);
    FadeFromLoading();
}

void TrainSelectionCamera::ChangeTrainCamera(engine::GameObject* _target, engine::GameObject* _trainEngineTarget) {
    _Target = _target;
    target = _trainEngineTarget;
    _bIsTouch = false;
    if (!_Target) return;
    fHeightDamping = 3.0f;
    // The limits lie around the place as it stands now, so a dragged place must be reset before it
    // is handed over again, or its range would wander. A place at x 4, y 1.5 may go from 2 to 6
    // and from 0 to 4.5.
    _targetStartPos = _Target->transform().localPosition();
    xLowerLimit = _targetStartPos.x - 2.0f;
    xHigherLimit = _targetStartPos.x + 2.0f;
    yLowerLimit = 0.0f;
    yHigherLimit = _targetStartPos.y + 3.0f;
}

void TrainSelectionCamera::FadeFromLoading() {
    if (_FadeAnimation) _FadeAnimation->reveal();
}

void TrainSelectionCamera::FadeToLoading() {
    if (_FadeAnimation) _FadeAnimation->cover();
}

bool TrainSelectionCamera::insideDragArea(glm::vec2 p) const {
    return p.x >= xTouchLowerPos && p.x <= xTouchHigherPos && p.y >= yTouchLowerPos && p.y <= yTouchHigherPos;
}

void TrainSelectionCamera::ApplyDrag(glm::vec2 current) {
    _currentTouchPoint = current;
    if (_Target && insideDragArea(_startTouchPoint)) {
        // A move of +100, +50 pixels shifts the place by +2 in x and -1 in y, before the limits
        // apply.
        const glm::vec2 moved = (current - _startTouchPoint) / kPixelsPerUnit;
        _targetStartPos.x = std::clamp(_targetStartPos.x + moved.x, xLowerLimit, xHigherLimit);
        _targetStartPos.y = std::clamp(_targetStartPos.y - moved.y, yLowerLimit, yHigherLimit);
        _Target->transform().setLocalPosition(_targetStartPos);
    }
    // Each call thus adds only the movement since the last one. It also means the drag area is
    // tested at the finger's previous position: outside it the place stays put, and it moves again
    // once the finger is back.
    _startTouchPoint = current;
}

bool TrainSelectionCamera::dragAllowed() const {
    const TrainSelectionHandler* page = TrainSelectionHandler::Instance;
    return page && page->mb_IsCameraRotationEnable && page->mState == e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled &&
           GlobalVariables::mMenuState == eMENU_STATE::TrainSelection;
}

void TrainSelectionCamera::trackTouch() {
    for (const Finger& f : fingersThisFrame(runtime())) {
        if (!_bIsTouch) {
            // A finger that was already down when tracking began is ignored until it touches anew.
            if (f.phase != Finger::Phase::Began) continue;
            _bIsTouch = true;
            touchId_ = f.id;
            _startTouchPoint = _currentTouchPoint = f.position;
            continue;
        }
        if (f.id != touchId_) continue;
        ApplyDrag(f.position);
        if (f.phase == Finger::Phase::Ended) _bIsTouch = false;
    }
}

void TrainSelectionCamera::lateUpdate() {
    engine::GameObject* place = _Target ? _Target : _StaticPos;
    // ChangeTrainCamera sets 3 again when it is given a place.
    if (!_Target) fHeightDamping = 2.0f;
    const float dt = runtime().clock().deltaTime();
    engine::Transform& t = transform();
    if (target) {
        const glm::quat wanted = camera_math::lookRotation(t.position(), target->transform().position(), t.rotation());
        t.setRotation(glm::slerp(t.rotation(), wanted, std::clamp(dt * rotationDamping, 0.0f, 1.0f)));
    }
    if (place) {
        // At 60 frames a second and a damping of 3 this covers 0.05 of the remaining way; the
        // clamp keeps a long frame from overshooting.
        const float f = std::clamp(dt * fHeightDamping, 0.0f, 1.0f);
        t.setPosition(glm::mix(t.position(), place->transform().position(), f));
    }
    if (dragAllowed()) {
        trackTouch();
    } else {
        // Lets go of the finger, so a drag cut short by paging does not carry on with the next
        // train's place.
        _bIsTouch = false;
    }
}
