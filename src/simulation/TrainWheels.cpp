#include "simulation/TrainWheels.h"

#include <cmath>

#include "engine/core/GameObject.h"

float TrainWheels::spinAngle(const engine::GameObject& wheel, const engine::GameObject& frameOf) {
    glm::quat frame = frameOf.parent() ? frameOf.parent()->transform().rotation() : glm::quat(1, 0, 0, 0);
    const glm::quat relative = glm::inverse(frame) * wheel.transform().rotation();
    // Twist about X: the part of the rotation about the axle.
    float angle = glm::degrees(2.0f * std::atan2(relative.x, relative.w));
    angle = std::fmod(angle, 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}

void TrainWheels::fixedUpdate() {
    const std::size_t n = std::min(_Wheels.size(), _WheelColliders.size());
    for (std::size_t i = 0; i < n; ++i) {
        engine::GameObject* shown = _Wheels[i];
        engine::GameObject* physical = _WheelColliders[i];
        if (!shown || !physical) continue;
        glm::vec3 euler = shown->transform().localEulerAngles();
        euler.x = spinAngle(*physical, *shown);
        shown->transform().setLocalEulerAngles(euler);
    }
    // The rods stay level: they move, they do not turn, to where the wheel has carried
    // its crank pin.
    for (const Rods& r : _Rods)
        if (r.rods && r.wheel)
            r.rods->transform().setLocalPosition(r.rest +
                                                 r.wheel->transform().localRotation() * glm::vec3(0.0f, r.crank, 0.0f));
}
