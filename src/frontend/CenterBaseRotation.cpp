/*
 * Turns its object a step each frame, scaled by the frame's duration so the speed does not depend
 * on the frame rate.
 */
#include "frontend/CenterBaseRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void CenterBaseRotation::update() {
    const float degrees = f_RotationSpeed * runtime().clock().deltaTime();
    engine::Transform& t = transform();
    // Multiplying on the right turns about the object's own axis, not its parent's.
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}
