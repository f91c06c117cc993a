/*
 * Swings an object with one endless tween set up at the start, or turns it a little in each
 * update; the type decides which of the two methods does anything.
 */
#include "frontend/RotateObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void RotateObject::start() {
    if (r_type != RotationType::Pendulum) return;
    const int i = axisIndex();
    const glm::vec3 rest = transform().localEulerAngles();
    glm::vec3 from = rest, to = rest;
    // The swing begins at one end, not in the middle: resting at 10 with a distance of 5, it runs
    // between 5 and 15.
    from[i] -= pendulum_dist;
    to[i] += pendulum_dist;
    transform().setLocalEulerAngles(from);
    // The angle is driven directly, so a swing through 0 degrees does not jump a turn.
    runtime()
        .tweens()
        .to(
            &gameObject(), [from, i] { return from[i]; },
            [this, rest, i](float angle) {
                glm::vec3 e = rest;
                e[i] = angle;
                transform().setLocalEulerAngles(e);
            },
            to[i], pendumum_time)
        .ease(engine::Ease::InOutSine)
        .loops(-1, engine::LoopMode::PingPong);
}

void RotateObject::update() {
    if (r_type != RotationType::Rotation || speed == 0.0f) return;
    glm::vec3 axisVector(0.0f);
    axisVector[axisIndex()] = 1.0f;
    engine::Transform& t = transform();
    // Multiplying on the right turns about the object's own axis. The step is not scaled by frame
    // time.
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(speed), axisVector));
}
