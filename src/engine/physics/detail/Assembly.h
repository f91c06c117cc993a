#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/physics/detail/Bindings.h"

namespace engine {
class Transform;
}

namespace engine::detail {

// Turns components into Bullet pieces: collider shapes and poses, a body's compound
// shape and mass properties, hinge constraints.
class Assembly {
public:
    // The object's world pose without scale.
    static btTransform objectPose(const Transform& transform);
    // Where a collider's shape sits in the world (its centre offset included).
    static btTransform colliderPose(const Collider& collider);
    // Grows only when the collider moves relative to the body's object.
    static std::uint64_t relativeRevision(const Collider& collider, const Rigidbody& body);

    static void buildShape(ColliderBinding& binding, const glm::vec3& scale, bool convex);
    // The collider's friction on a Bullet object of its own (or a body of it alone).
    static void applyMaterial(btCollisionObject& object, const Collider& collider);

    // Rebuilds the compound from the body's children and sets mass, inertia, centre of
    // mass, gravity and axis locks. The body must be out of Bullet's world.
    static void assembleBody(BodyBinding& binding, const glm::vec3& gravity);

    // The constraint for a joint between two bodies in the world (b null: the world).
    static std::unique_ptr<btHingeConstraint> hinge(HingeJoint& joint, BodyBinding& a, BodyBinding* b);
};

}  // namespace engine::detail
