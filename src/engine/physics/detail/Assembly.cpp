#include "engine/physics/detail/Assembly.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"

namespace engine::detail {

btTransform Assembly::objectPose(const Transform& t) { return toBt(t.rotation(), t.position()); }

btTransform Assembly::colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return toBt(t.rotation(), t.transformPoint(c.center()));
}

std::uint64_t Assembly::relativeRevision(const Collider& c, const Rigidbody& body) {
    // A revision sums the object's own count and its ancestors'; the difference is
    // what changed between the collider's object and the body's.
    return c.transform().revision() - body.transform().revision();
}

void Assembly::buildShape(ColliderBinding& b, const glm::vec3& scale, bool convex) {
    b.shape = ShapeData{};
    b.collider->buildShape(b.shape, scale, convex);
}

void Assembly::applyMaterial(btCollisionObject& object, const Collider& collider) {
    object.setFriction(collider.friction());
    object.setAnisotropicFriction(toBt(collider.anisotropicFriction()));
}

void Assembly::assembleBody(BodyBinding& b, const glm::vec3& gravity) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const btTransform object = objectPose(rb.transform());
    const btTransform toObject = object.inverse();

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    std::vector<btTransform> local;
    std::vector<btScalar> masses;
    local.reserve(b.children.size());
    btScalar totalVolume = 0;
    for (ColliderBinding* c : b.children) {
        local.push_back(toObject * colliderPose(*c->collider));
        compound->addChildShape(local.back(), c->shape.shape.get());
        masses.push_back(std::max(btScalar(0), c->collider->volume(c->shapeScale)));
        totalVolume += masses.back();
        c->revision = relativeRevision(*c->collider, rb);
    }
    // The body's mass shared out by volume (evenly when the shapes are flat).
    for (btScalar& m : masses)
        m = totalVolume > 0 ? rb.mass() * m / totalVolume : rb.mass() / static_cast<btScalar>(masses.size());

    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(rb.mass(), rb.mass(), rb.mass());  // a body without colliders: a unit ball's
    if (b.children.size() == 1 && !rb.centerOfMass_) {
        // One collider: the body is that shape, its frame the shape's (cheaper than a
        // compound of one for every pair it meets).
        principal = local.front();
        btCollisionShape* shape = b.children.front()->shape.shape.get();
        shape->calculateLocalInertia(rb.mass(), inertia);
        body.setCollisionShape(shape);
        b.compound.reset();
        applyMaterial(body, *b.children.front()->collider);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    } else {
        if (!b.children.empty() && !rb.isKinematic())
            compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        if (rb.centerOfMass_) principal.setOrigin(toBt(*rb.centerOfMass_ * b.scale));
        // Bullet simulates the body about its centre of mass: the children sit around it.
        const btTransform toPrincipal = principal.inverse();
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            compound->updateChildTransform(i, toPrincipal * local[static_cast<std::size_t>(i)], false);
        compound->recalculateLocalAabb();
        body.setCollisionShape(compound.get());
        b.compound = std::move(compound);
        // Colliders of one body with different frictions have each contact's friction
        // worked out from the child that touched (see BulletScene).
        const float friction =
            b.children.empty() ? Collider::kDefaultFriction : b.children.front()->collider->friction();
        const bool mixed = std::any_of(b.children.begin(), b.children.end(),
                                       [&](const ColliderBinding* c) { return c->collider->friction() != friction; });
        body.setFriction(friction);
        body.setAnisotropicFriction(btVector3(1, 1, 1));
        const int flags = body.getCollisionFlags();
        body.setCollisionFlags(mixed ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK
                                     : flags & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    }
    b.principal = principal;

    int flags = body.getCollisionFlags();
    if (rb.isKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        body.setMassProps(rb.mass(), inertia);
        flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    // Bullet's gravity force is stored pre-multiplied by the mass: set after the mass.
    body.setGravity(rb.useGravity() ? toBt(gravity) : btVector3(0, 0, 0));
    rb.applyConstraintFactors();

    const btTransform pose = object * principal;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
}

std::unique_ptr<btHingeConstraint> Assembly::hinge(HingeJoint& joint, BodyBinding& a, BodyBinding* b) {
    const Transform& ta = a.rigidbody->transform();
    glm::vec3 axis = joint.axis_;
    if (glm::dot(axis, axis) <= 0.0f) axis = glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 worldAnchor = ta.transformPoint(joint.anchor_);
    const glm::vec3 worldAxis = glm::normalize(ta.rotation() * glm::normalize(axis));
    // Frames from the Transforms, which are ahead of Bullet when something has just moved.
    const btTransform frameA = objectPose(ta) * a.principal;
    const btVector3 pivotA = frameA.invXform(toBt(worldAnchor));
    const btVector3 axisA = frameA.getBasis().transpose() * toBt(worldAxis);
    std::unique_ptr<btHingeConstraint> hinge;
    if (b) {
        const Transform& tb = b->rigidbody->transform();
        if (!joint.connectedFrameKnown_) {
            if (joint.autoConfigure_) joint.connectedAnchor_ = tb.inverseTransformPoint(worldAnchor);
            joint.connectedAxis_ = glm::inverse(tb.rotation()) * worldAxis;
            joint.connectedFrameKnown_ = true;
        }
        const btTransform frameB = objectPose(tb) * b->principal;
        const btVector3 pivotB = frameB.invXform(toBt(tb.transformPoint(joint.connectedAnchor_)));
        const btVector3 axisB = frameB.getBasis().transpose() * toBt(tb.rotation() * joint.connectedAxis_);
        hinge = std::make_unique<btHingeConstraint>(*a.body, *b->body, pivotA, pivotB, axisA, axisB, false);
    } else {
        hinge = std::make_unique<btHingeConstraint>(*a.body, pivotA, axisA, false);
    }
    if (joint.useLimits_) hinge->setLimit(glm::radians(joint.minAngle_), glm::radians(joint.maxAngle_));
    return hinge;
}

}  // namespace engine::detail
