/*
 * Turns a resting prop into a physical one and pushes it away with an explosion force centred on
 * its own position. start() may hold the prop inert; after that BlastVehicle(), BlastThisObject()
 * or ThrowThisObject() sets it off, each with its own strength. The two blasts also schedule
 * destroyThis(), while a throw leaves the object in the scene.
 */
#include "simulation/BlastObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/paths/PathMover.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "simulation/LevelHooks.h"

// Fills only the references that are still empty, so parts assigned beforehand are kept. The
// public actions call it again because they may run before start() has.
void BlastObject::takeOwnParts() {
    if (!rigidbodyComponent) rigidbodyComponent = gameObject().getComponent<engine::Rigidbody>();
    if (!Collider) Collider = gameObject().getComponent<engine::BoxCollider>();
}

void BlastObject::start() {
    takeOwnParts();
    // Held this way, the prop neither collides nor reacts to forces until an action releases it.
    if (!isColliderOn) {
        if (Collider) Collider->setEnabled(false);
        if (rigidbodyComponent) rigidbodyComponent->setIsKinematic(true);
    }
    if (IsBlast)
        for (auto* p : Particles)
            if (p) p->setActive(false);
}

void BlastObject::BlastVehicle() {
    testing();
    if (LevelHooks::Instance) LevelHooks::Instance->SpawnVehicleExplosionEffect(gameObject());
    // The vehicle stays in the scene for these seconds, so the push and the effect have time to be
    // seen.
    runtime().scheduler().invoke(this, "destroyThis", 2.5f, [this] { destroyThis(); });
}

void BlastObject::testing() {
    takeOwnParts();
    auto& random = runtime().random();
    const int angle = random.range(50, 360);
    const int force = random.range(1500, 2000);
    const int radius = random.range(200, 600);
    // Without a body there is nothing to push, so the mover and the rotation are left alone as
    // well.
    if (!rigidbodyComponent) return;
    rigidbodyComponent->setUseGravity(true);
    // The vehicle leaves its road: stopped now, the mover itself gone at the frame's end.
    if (auto* mover = rigidbodyComponent->gameObject().getComponent<engine::PathMover>()) {
        mover->stopMoving();
        runtime().destroy(*mover);
    }
    rigidbodyComponent->addExplosionForce(static_cast<float>(force), transform().position(), static_cast<float>(radius),
                                          3.0f);
    const float a = static_cast<float>(angle);
    // The same angle goes on all three axes, on top of the present rotation: a draw of 90 adds a
    // turn built from 90 degrees about x, y and z.
    transform().setRotation(transform().rotation() * engine::quatFromEulerDegrees({a, a, a}));
}

void BlastObject::BlastThisObject() {
    takeOwnParts();
    if (IsBlast)
        for (auto* p : Particles)
            if (p) p->setActive(true);
    // The body has to stop being kinematic before the force below, since a kinematic body does not
    // respond to forces.
    if (rigidbodyComponent) rigidbodyComponent->setIsKinematic(false);
    if (Collider) Collider->setEnabled(true);
    if (rigidbodyComponent) rigidbodyComponent->addExplosionForce(2000.0f, transform().position(), 500.0f);
    runtime().scheduler().invoke(this, "destroyThis", 3.0f, [this] { destroyThis(); });
}

void BlastObject::ThrowThisObject() {
    takeOwnParts();
    if (rigidbodyComponent) rigidbodyComponent->setIsKinematic(false);
    if (Collider) Collider->setEnabled(true);
    auto& random = runtime().random();
    const int force = random.range(400, 800);
    const int radius = random.range(80, 150);
    // Called with its bounds the wrong way round; the generator reads them as [-5, 5).
    const int upwards = random.range(5, -5);
    if (rigidbodyComponent)
        rigidbodyComponent->addExplosionForce(static_cast<float>(force), transform().position(),
                                              static_cast<float>(radius), static_cast<float>(upwards));
}

void BlastObject::destroyThis() {
    // The tag is read when the timer runs out, not when it was set, so an object tagged otherwise
    // by then stays.
    if (gameObject().compareTag("VehicleBlasted")) runtime().destroy(gameObject());
}

void BlastObject::triggerTest() {
    takeOwnParts();
    if (Collider) Collider->setIsTrigger(false);
    if (rigidbodyComponent) rigidbodyComponent->setIsKinematic(false);
}
