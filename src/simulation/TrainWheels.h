#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Turns the visible wheels with the physics wheels: `_Wheels[i]` shows the spin of
// `_WheelColliders[i]` about its axle, every physics step.
class TrainWheels : public engine::Component {
public:
    std::vector<engine::GameObject*> _WheelColliders;
    std::vector<engine::GameObject*> _Wheels;

    void fixedUpdate() override;

    // Spin of `wheel` about its own X axle, in degrees [0, 360), seen from `frameOf`'s
    // parent (the car the visible wheel hangs on). Reading the spin this way rather
    // than as an Euler angle keeps the wheel turning smoothly past 90 degrees, where
    // Euler angles flip.
    static float spinAngle(const engine::GameObject& wheel, const engine::GameObject& frameOf);
};
