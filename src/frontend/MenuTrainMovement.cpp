/*
 * Reads the speed from the first wheel alone and, while it is under the limit, gives each wheel
 * present a torque about its own x axis.
 */
#include "frontend/MenuTrainMovement.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"

void MenuTrainMovement::update() {
    if (_WheelRigidBodys.empty() || !_WheelRigidBodys.front()) return;
    const glm::vec3 v = _WheelRigidBodys.front()->velocity();
    // The game's speed figure: |v|² cut to a whole number, then divided by 5.
    m_fTrainSpeed = static_cast<float>(static_cast<long long>(glm::dot(v, v)) / 5);
    const float step = std::clamp(runtime().clock().deltaTime() * 0.01f, 0.0f, 1.0f);
    for (engine::Rigidbody* wheel : _WheelRigidBodys) {
        if (!wheel) continue;
        // This runs once per non-null wheel, so four wheels take four easing steps a frame.
        _fTrainMoveVelocity += (static_cast<float>(_iConstantForMoveVelocity) - _fTrainMoveVelocity) * step;
        if (currentMaxSpeed > m_fTrainSpeed) wheel->addRelativeTorque({_fTrainMoveVelocity, 0.0f, 0.0f});
    }
}
