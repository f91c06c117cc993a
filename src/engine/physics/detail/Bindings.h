#pragma once

// Bullet-side state of the physics components, owned by the Simulation. Nothing
// outside the physics library sees these.

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class HingeJoint;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

struct BodyBinding;
struct ColliderBinding;
class Simulation;

// What every Bullet object's user pointer leads back to.
struct PhysicsHandle {
    enum class Kind : std::uint8_t { Body, Static, Trigger };
    Kind kind = Kind::Static;
    BodyBinding* body = nullptr;          // Body
    ColliderBinding* collider = nullptr;  // Static and Trigger

    static PhysicsHandle* of(const btCollisionObject* object) {
        return object ? static_cast<PhysicsHandle*>(object->getUserPointer()) : nullptr;
    }
};

// Broadphase groups. Static things never meet static things, kinematic bodies meet
// dynamic bodies and triggers only, triggers without a body meet bodies only.
namespace group {
constexpr int kDynamic = 1 << 0;
constexpr int kKinematic = 1 << 1;
constexpr int kStatic = 1 << 2;
constexpr int kStaticTrigger = 1 << 3;
constexpr int kBodyTrigger = 1 << 4;
constexpr int kAll = kDynamic | kKinematic | kStatic | kStaticTrigger | kBodyTrigger;
constexpr int maskOf(int g) {
    switch (g) {
        case kDynamic:
            return kAll;
        case kKinematic:
            return kDynamic | kStaticTrigger | kBodyTrigger;
        case kStatic:
            return kDynamic | kBodyTrigger;
        case kStaticTrigger:
            return kDynamic | kKinematic | kBodyTrigger;
        default:
            return kAll;
    }
}
}  // namespace group

// A collider's Bullet shape and whatever the shape refers to.
struct ShapeData {
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btTriangleInfoMap> edges;
    std::unique_ptr<btCollisionShape> shape;  // last: goes first, before what it refers to
};

struct ColliderBinding {
    enum class Placement : std::uint8_t { None, Compound, Static, Trigger };

    Simulation* sim = nullptr;
    std::uint64_t id = 0;
    Collider* collider = nullptr;
    Placement placement = Placement::None;
    Rigidbody* owner = nullptr;  // the body whose compound holds it, or that a trigger rides with
    ShapeData shape;
    glm::vec3 shapeScale{-1.0f};
    bool shapeConvex = false;
    bool shapeStale = true;
    std::unique_ptr<btCollisionObject> object;  // Static (a btRigidBody) and Trigger
    PhysicsHandle handle;
    // Static and Trigger: the Transform revision last pushed to Bullet. Compound: the
    // revision relative to the owner's object (changes only when it moves on the body).
    std::uint64_t revision = 0;
    int layer = 0;
    bool queued = false;
    bool movedStatic = false;  // a static collider that has been moved: kinematic from then on
};

struct BodyBinding {
    Simulation* sim = nullptr;
    std::uint64_t id = 0;
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderBinding*> children;              // compound children in id order: child index = position
    btTransform principal = btTransform::getIdentity();  // Bullet's body frame in the object's frame
    PhysicsHandle handle;
    std::uint64_t revision = 0;
    glm::vec3 scale{1.0f};
    btVector3 stepStartVelocity{0, 0, 0};
    int depth = 0;
    int layer = 0;
    bool queued = false;
    bool inWorld = false;
};

struct JointBinding {
    Simulation* sim = nullptr;
    std::uint64_t id = 0;
    HingeJoint* joint = nullptr;
    std::unique_ptr<btHingeConstraint> constraint;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    bool queued = false;
};

}  // namespace engine::detail
