#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/detail/Bindings.h"
#include "engine/physics/detail/BulletScene.h"
#include "engine/physics/detail/ContactTracker.h"

namespace engine {
class GameObject;
class PhysicsWorld;
class Runtime;
class Scene;
}  // namespace engine

namespace engine::detail {

// The bookkeeping behind a PhysicsWorld: which components are in it, the Bullet
// objects standing for them, keeping the two in step, and the step itself.
//
// Changes to components (new colliders, a body switched kinematic, a joint's anchor)
// are queued and applied in id order just before Bullet next looks at the scene, so
// that many changes in one frame cost one rebuild and every run builds alike.
class Simulation {
public:
    explicit Simulation(PhysicsWorld& world);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // The simulation of a runtime's world, if it has one.
    static Simulation* of(const Runtime& runtime);

    // Components that were already enabled when the world was made.
    void adoptExisting(Runtime& runtime);

    void attach(Collider& collider);
    // `report`: tell the objects inside or around it that it has left.
    void detach(Collider& collider, bool report);
    void attach(Rigidbody& body);
    void detach(Rigidbody& body);
    void attach(HingeJoint& joint);
    void detach(HingeJoint& joint);

    void queue(ColliderBinding& binding);
    void queue(BodyBinding& binding);
    void queue(JointBinding& binding);

    // Brings Bullet up to date with the scene: structure first, then outside moves.
    void prepare();
    void step(float dt);

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& gravity);
    BulletScene& bullet() { return bullet_; }

    // While a scene is torn down its colliders leave without reports.
    void setUnloading(const Scene* scene) { unloading_ = scene; }

    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t connectedJointCount() const;

private:
    void flush();
    void syncIn();
    void writeBack();
    void place(ColliderBinding& binding);
    void unplace(ColliderBinding& binding, bool retireShape);
    void addOwnObject(ColliderBinding& binding);
    void pushPose(ColliderBinding& binding);
    void rebuild(BodyBinding& binding);
    void rebuild(JointBinding& binding);
    void addToWorld(BodyBinding& binding);
    void removeFromWorld(BodyBinding& binding);
    void disconnect(JointBinding& binding);
    void queueJointsOf(const Rigidbody& body);
    Rigidbody* nearestBody(const Collider& collider) const;
    Collider* findCollider(std::uint64_t id) const;
    bool reportsAllowed(const Collider& collider) const;

    PhysicsWorld& world_;
    BulletScene bullet_;
    ContactTracker contacts_;
    // Each in id order, which is the order things joined in.
    std::vector<std::unique_ptr<ColliderBinding>> colliders_;
    std::vector<std::unique_ptr<BodyBinding>> bodies_;
    std::vector<std::unique_ptr<JointBinding>> joints_;
    std::vector<ColliderBinding*> colliderQueue_;
    std::vector<BodyBinding*> bodyQueue_;
    std::vector<JointBinding*> jointQueue_;
    // Shapes replaced since the last rebuild; an old compound may still point at them.
    std::vector<ShapeData> retired_;
    std::vector<BodyBinding*> writeOrder_;  // dynamic bodies, parents before children
    bool writeOrderStale_ = true;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    const Scene* unloading_ = nullptr;
    std::uint64_t nextId_ = 1;
    bool stepping_ = false;
};

}  // namespace engine::detail
