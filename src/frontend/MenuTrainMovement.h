#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
}

// Rolls the main menu's backdrop train on its own wheels: the wheel torque creeps
// towards `_iConstantForMoveVelocity` and is applied only while the train's speed
// figure is below `currentMaxSpeed`, so it speeds up gently and then coasts along.
// Starts disabled; the menu camera enables it when its fly-in is over.
class MenuTrainMovement : public engine::Component {
public:
    std::vector<engine::Rigidbody*> _WheelRigidBodys;
    int _iConstantForMoveVelocity = 0;
    float _fTrainMoveVelocity = 0.0f;
    float currentMaxSpeed = 0.0f;
    float m_fTrainSpeed = 0.0f;

    void update() override;
};
