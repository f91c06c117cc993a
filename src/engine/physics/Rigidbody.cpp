/*
 * Carries a body's settings, velocities and pushes over to its Bullet body, which is reached
 * through binding_ and only after a null test. While there is no binding, settings wait in the
 * fields and pushes are dropped. Changes that Bullet can take at once are written straight to the
 * body; mass, centre of mass and the kinematic flag are queued with the simulation as well or
 * instead. Linear pushes end in applyForce() and angular ones in addTorque(), and both ignore
 * kinematic bodies.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/Simulation.h"

namespace engine {

using detail::toBt;
using detail::toGlm;

namespace {

float nonNegative(float v) { return v > 0.0f ? v : 0.0f; }  // NaN counts as 0 too

// The inertia tensor in world axes (Bullet keeps only its inverse).
btMatrix3x3 worldInertia(const btRigidBody& body) {
    const btVector3 inv = body.getInvInertiaDiagLocal();
    // An inverse of 0 means the body cannot be turned about that axis; it becomes 0 here instead
    // of a division by zero.
    auto invert = [](btScalar x) { return x > 0 ? btScalar(1) / x : btScalar(0); };
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    // Rotates the diagonal tensor into world axes as R * D * transpose(R); scaled() multiplies the
    // columns of R by the diagonal, which gives R * D.
    return r.scaled(btVector3(invert(inv.x()), invert(inv.y()), invert(inv.z()))) * r.transpose();
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (binding_) binding_->sim->detach(*this);
    // The joints outlive this body, so their pointers are cleared. The lost flag is needed because
    // a null body alone means a connection to the world, and the joint would otherwise pin its own
    // object in place.
    for (HingeJoint* joint : connectedJoints_) {
        joint->connectedBody_ = nullptr;
        joint->connectedBodyLost_ = true;
        joint->changed();
    }
}

void Rigidbody::onEnable() {
    if (auto* sim = detail::Simulation::of(runtime())) sim->attach(*this);
}

void Rigidbody::onDisable() {
    if (binding_) binding_->sim->detach(*this);
}

void Rigidbody::setMass(float mass) {
    const float previous = mass_;
    // The comparison is arranged so that NaN, like zero and negative values, ends up at the
    // minimum mass.
    mass_ = mass >= 1e-7f ? mass : 1e-7f;
    if (!binding_) return;
    if (!isKinematic_) {
        // Scaled at once, so that an impulse given right after already meets the new
        // mass; the rebuild before the next step works the inertia out afresh.
        btRigidBody& b = *binding_->body;
        const btVector3 inv = b.getInvInertiaDiagLocal();
        // Inertia grows in proportion to mass. With a previous mass of 2 and an inverse inertia of
        // 0.5 (inertia 2), a new mass of 6 gives 6 / (2 * 0.5) = 6, three times as much. An
        // inverse of 0 stays 0, which setMassProps() again reads as an axis that cannot turn.
        auto inertia = [&](btScalar i) { return i > 0 ? mass_ / (previous * i) : btScalar(0); };
        b.setMassProps(mass_, btVector3(inertia(inv.x()), inertia(inv.y()), inertia(inv.z())));
        // setMassProps() changes the local inertia; the world tensor that impulses use has to be
        // refreshed separately.
        b.updateInertiaTensor();
        // Bullet turns this acceleration into a force with the body's current mass, so it has to
        // follow setMassProps().
        b.setGravity(useGravity_ ? toBt(binding_->sim->gravity()) : btVector3(0, 0, 0));
    }
    binding_->sim->queue(*binding_);
}

// Drag, angular drag and the spin limit are just stored; nothing is queued or passed to the body
// here.
void Rigidbody::setDrag(float drag) { drag_ = nonNegative(drag); }
void Rigidbody::setAngularDrag(float drag) { angularDrag_ = nonNegative(drag); }
void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = nonNegative(radiansPerSecond); }

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    if (!binding_) return;
    binding_->body->setGravity(use ? toBt(binding_->sim->gravity()) : btVector3(0, 0, 0));
    // A sleeping body would otherwise stay where it is when gravity is switched on.
    binding_->body->activate(true);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (binding_) binding_->sim->queue(*binding_);
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (!binding_) return;
    // Has to come first, because the velocities below are multiplied by the new factors: with Y
    // frozen the factor is (1, 0, 1), and a velocity of (3, 2, 1) becomes (3, 0, 1).
    applyConstraintFactors();
    btRigidBody& b = *binding_->body;
    // Freezing an axis stops the motion along it at once.
    b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
    b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
    b.activate(true);
}

void Rigidbody::applyConstraintFactors() {
    if (!binding_) return;
    auto free = [&](RigidbodyConstraints flag) { return hasAll(constraints_, flag) ? btScalar(0) : btScalar(1); };
    binding_->body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                              free(RigidbodyConstraints::FreezePositionY),
                                              free(RigidbodyConstraints::FreezePositionZ)));
    binding_->body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                               free(RigidbodyConstraints::FreezeRotationY),
                                               free(RigidbodyConstraints::FreezeRotationZ)));
}

glm::vec3 Rigidbody::velocity() const { return binding_ ? toGlm(binding_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(const glm::vec3& velocity) {
    velocity_ = velocity;
    if (!binding_ || isKinematic_) return;
    // Multiplying by the factor keeps a frozen axis still, whatever velocity is asked for.
    binding_->body->setLinearVelocity(toBt(velocity) * binding_->body->getLinearFactor());
    binding_->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return binding_ ? toGlm(binding_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& velocity) {
    angularVelocity_ = velocity;
    if (!binding_ || isKinematic_) return;
    binding_->body->setAngularVelocity(toBt(velocity) * binding_->body->getAngularFactor());
    binding_->body->activate(true);
}

glm::vec3 Rigidbody::centerOfMass() const {
    // A centre set by hand wins over the computed one and is returned even without a binding.
    if (centerOfMass_) return *centerOfMass_;
    if (!binding_) return glm::vec3(0.0f);
    // The computed centre includes the object's scale, so it is divided out to get back to local
    // space: 1 at scale 2 gives 0.5. An axis whose scale is not positive yields 0.
    const glm::vec3 scaled = toGlm(binding_->principal.getOrigin());
    const glm::vec3 scale = binding_->scale;
    return {scale.x > 0 ? scaled.x / scale.x : 0.0f, scale.y > 0 ? scaled.y / scale.y : 0.0f,
            scale.z > 0 ? scaled.z / scale.z : 0.0f};
}

void Rigidbody::setCenterOfMass(const glm::vec3& local) {
    centerOfMass_ = local;
    if (binding_) binding_->sim->queue(*binding_);
}

void Rigidbody::resetCenterOfMass() {
    centerOfMass_.reset();
    if (binding_) binding_->sim->queue(*binding_);
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = transform();
    // The scale is applied before the rotation because it acts along local axes. The absolute
    // value means a mirrored object does not mirror its centre of mass.
    return t.position() + t.rotation() * (centerOfMass() * glm::abs(t.lossyScale()));
}

void Rigidbody::applyForce(const glm::vec3& force, const glm::vec3* worldPoint, ForceMode mode) {
    if (!binding_ || isKinematic_) return;
    btRigidBody& b = *binding_->body;
    btVector3 f = toBt(force);
    // Bullet divides by the mass, so multiplying first cancels it: an acceleration of 3 on a mass
    // of 4 is sent as a force of 12.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
    // An impulse changes the velocity right here, while a force is added up in the body until the
    // next step.
    const bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (worldPoint) {
        // Bullet expects the offset from the centre of mass in world axes, not the point itself.
        // An offset of zero gives no spin.
        const btVector3 arm = toBt(*worldPoint - worldCenterOfMass());
        atOnce ? b.applyImpulse(f, arm) : b.applyForce(f, arm);
    } else {
        atOnce ? b.applyCentralImpulse(f) : b.applyCentralForce(f);
    }
    // Bullet does not wake a body by itself when it is pushed.
    b.activate(true);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) { applyForce(force, nullptr, mode); }

void Rigidbody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    applyForce(transform().rotation() * localForce, nullptr, mode);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    applyForce(force, &worldPoint, mode);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (!binding_ || isKinematic_) return;
    btRigidBody& b = *binding_->body;
    btVector3 t = toBt(torque);
    // The angular counterpart of multiplying by the mass. Inertia depends on direction, so it
    // takes the whole world tensor: with an inertia of 4 about an axis, an angular acceleration of
    // 2 there needs a torque of 8.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) t = worldInertia(b) * t;
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
        b.applyTorqueImpulse(t);
    else
        b.applyTorque(t);
    b.activate(true);
}

void Rigidbody::addRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
    addTorque(transform().rotation() * localTorque, mode);
}

void Rigidbody::addExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!binding_ || isKinematic_) return;
    binding_->body->activate(true);  // even a blast of nothing wakes the body
    const glm::vec3 at = worldCenterOfMass();
    const float distance = glm::length(at - center);
    // A radius of zero or less means no limit and, below, no falloff.
    if (radius > 0.0f && distance > radius) return;
    // Falls in a straight line to 0 at the edge: radius 10 and distance 4 leave 0.6 of the force.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The lowered centre only bends the direction upwards; the falloff keeps the real one.
    const glm::vec3 away = at - (center - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    // A body exactly at the lowered centre has no direction to be pushed in, and dividing by its
    // zero length would give NaN.
    if (!(length > 0.0f)) return;
    applyForce(away / length * (force * falloff), nullptr, mode);
}

// A body that is not in the world counts as awake.
bool Rigidbody::isSleeping() const { return binding_ && binding_->inWorld && !binding_->body->isActive(); }

void Rigidbody::wakeUp() {
    if (binding_) binding_->body->activate(true);
}

void Rigidbody::sleep() {
    if (!binding_ || isKinematic_ || !sleepingAllowed_) return;
    // The velocities are cleared so that the body does not go on with its old motion when
    // something wakes it.
    binding_->body->setLinearVelocity(btVector3(0, 0, 0));
    binding_->body->setAngularVelocity(btVector3(0, 0, 0));
    binding_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::setSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (!binding_ || isKinematic_) return;
    // Forced, because the plain setter in Bullet leaves a body marked DISABLE_DEACTIVATION as it
    // is, and sleep could then not be allowed again. Either branch also wakes a sleeping body.
    if (allowed)
        binding_->body->forceActivationState(ACTIVE_TAG);
    else
        binding_->body->forceActivationState(DISABLE_DEACTIVATION);
}

}  // namespace engine
