#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/physics/detail/Bindings.h"

namespace engine::detail {

class DynamicsWorld;

// Bullet's world and the pieces it is made of, with the engine's broadphase rules
// (groups, layers, a body never meeting its own triggers) and mesh-edge smoothing.
class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world();
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }

    bool layersCollide(int a, int b) const { return (layerMatrix_[a] >> b) & 1u; }
    void setLayersCollide(int a, int b, bool collide);

    // Wakes every dynamic body whose box meets this one (something it rested on or
    // against has changed).
    void wakeBodiesIn(const btVector3& aabbMin, const btVector3& aabbMax);
    void wakeBodiesAround(btCollisionObject& object);

    // Throws away every pair the broadphase holds so that the filter is asked again.
    void refilterAll();

private:
    struct OverlapFilter : btOverlapFilterCallback {
        const BulletScene* scene = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_, boxSphere_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> world_;
    OverlapFilter filter_;
    std::array<std::uint32_t, 32> layerMatrix_;
};

// The layer a Bullet object's pairs are filtered by.
int layerOf(const PhysicsHandle& handle);
// The collider a contact point or ray hit on this object belongs to (`childIndex` is
// the compound child for bodies).
ColliderBinding* colliderOf(const PhysicsHandle& handle, int childIndex);

}  // namespace engine::detail
