#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class ScreenFade;

// The train page's camera: it glides to the place in front of the train on show and
// turns to the train's engine, and lets the player nudge that place by dragging a
// finger over the middle of the screen (screen pixels / 50 per unit, within limits
// around the place; dragging up lowers the camera).
class TrainSelectionCamera : public engine::Component {
public:
    engine::GameObject* _StaticPos = nullptr;  // where to stand when no train is followed
    engine::GameObject* _Target = nullptr;     // the place followed
    engine::GameObject* target = nullptr;      // the point turned to
    float fHeightDamping = 3.0f;
    float rotationDamping = 3.0f;
    glm::vec3 _targetStartPos{0.0f};
    float xLowerLimit = 0.0f, xHigherLimit = 0.0f, yLowerLimit = 0.0f, yHigherLimit = 0.0f;
    float xTouchLowerPos = 0.0f, xTouchHigherPos = 0.0f, yTouchLowerPos = 0.0f, yTouchHigherPos = 0.0f;
    bool _bIsTouch = false;
    glm::vec2 _startTouchPoint{0.0f};
    glm::vec2 _currentTouchPoint{0.0f};
    ScreenFade* _FadeAnimation = nullptr;

    static constexpr float kPixelsPerUnit = 50.0f;

    void start() override;
    void lateUpdate() override;

    void ChangeTrainCamera(engine::GameObject* _target, engine::GameObject* _trainEngineTarget);
    void FadeFromLoading();
    void FadeToLoading();

    // The drag as it applies to a touch at `current` that started at `start` (screen
    // pixels): moves the followed place within its limits when the drag started
    // inside the drag area. The start point moves on to `current` either way.
    void ApplyDrag(glm::vec2 current);
    bool insideDragArea(glm::vec2 point) const;

private:
    bool dragAllowed() const;
    void trackTouch();

    int touchId_ = 0;
};
