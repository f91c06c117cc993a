/*
 * Start turns the three public amounts into fixed steps, which update then applies about the
 * object's own axes.
 */
#include "frontend/rotateComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void rotateComponent::start() {
    const float k = speed * runtime().clock().deltaTime();
    xx *= k;
    yy *= k;
    zz *= k;
}

void rotateComponent::update() {
    engine::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * engine::quatFromEulerDegrees({xx, yy, zz}));
}
