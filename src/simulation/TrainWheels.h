#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Turns the visible wheels with the physics wheels: `_Wheels[i]` shows the spin of
// `_WheelColliders[i]` about its axle, every physics step; a steam engine's coupling
// rods swing round with the crank pins of the wheel they follow.
class TrainWheels : public engine::Component {
public:
    std::vector<engine::GameObject*> _WheelColliders;
    std::vector<engine::GameObject*> _Wheels;
    struct Rods {
        engine::GameObject* rods = nullptr;
        const engine::GameObject* wheel = nullptr;  // a visible wheel set the rods are pinned to
        glm::vec3 rest{0.0f};                       // the rods' place with the crank pins straight up
        float crank = 0.0f;                         // the crank pins' distance from the axle
    };
    std::vector<Rods> _Rods;

    void fixedUpdate() override;

    // Spin of `wheel` about its own X axle, in degrees [0, 360), seen from `frameOf`'s
    // parent (the car the visible wheel hangs on). Reading the spin this way rather
    // than as an Euler angle keeps the wheel turning smoothly past 90 degrees, where
    // Euler angles flip.
    static float spinAngle(const engine::GameObject& wheel, const engine::GameObject& frameOf);
};
