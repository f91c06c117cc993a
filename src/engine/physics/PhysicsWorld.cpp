/*
 * Ties one simulation to one runtime and passes settings, steps and queries on to it. A list
 * shared by all worlds lets find() get from a runtime to its world. The weak lifetime handle tells
 * whether the runtime still exists, so that either may be destroyed first. Ray queries bring the
 * simulation up to date, run Bullet's ray test with a filtering callback and convert the nearest
 * accepted hit.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/Simulation.h"

namespace engine {

namespace {

std::vector<PhysicsWorld*>& registry() {
    // A function-local static is constructed on first use, so the list is ready whatever the order
    // of static initialisation.
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

int checkedLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer must be 0 to 31");
    return layer;
}

// Rays meet the nearest collider that passes the layer mask; triggers only when asked.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

    // Replaces Bullet's own group and mask test. Objects without a handle are skipped; layers wait
    // until addSingleResult(), where the collider that was hit is known.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* h = detail::PhysicsHandle::of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return h && (hitTriggers || h->kind != detail::PhysicsHandle::Kind::Trigger);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const auto* h = detail::PhysicsHandle::of(result.m_collisionObject);
        // -1 stands for a hit that came without shape information.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        detail::ColliderBinding* c = h ? detail::colliderOf(*h, child) : nullptr;
        // Returning the current fraction leaves the ray at its length, so a collider on a
        // masked-out layer does not hide one behind it. With a mask of 4, bit 2 is set and only
        // layer 2 passes.
        if (!c || !((layerMask >> c->collider->gameObject().layer()) & 1u)) return m_closestHitFraction;
        hit = c;
        // The base class shortens the ray to this hit, so later hits are nearer ones and the last
        // value of hit is the nearest collider.
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    std::uint32_t layerMask;
    bool hitTriggers;
    detail::ColliderBinding* hit = nullptr;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(&runtime), runtimeLifetime_(runtime.lifetime()) {
    // Has to run before this world is listed, or find() would return the world being built.
    if (find(runtime)) throw std::logic_error("this runtime already has a physics world");
    sim_ = std::make_unique<detail::Simulation>(*this);
    registry().push_back(this);
    runtime.addSystem(*this);
    // Comes last, when the world is listed and can already be found through find().
    sim_->adoptExisting(runtime);
}

PhysicsWorld::~PhysicsWorld() {
    // Unlisted first, so find() no longer returns this world while its simulation is torn down.
    std::erase(registry(), this);
    if (runtimeAlive()) runtime_->removeSystem(*this);
    sim_.reset();
}

PhysicsWorld* PhysicsWorld::find(const Runtime& runtime) {
    for (PhysicsWorld* w : registry())
        if (w->runtime_ == &runtime && w->runtimeAlive()) return w;
    return nullptr;
}

glm::vec3 PhysicsWorld::gravity() const { return sim_->gravity(); }
void PhysicsWorld::setGravity(const glm::vec3& gravity) { sim_->setGravity(gravity); }

bool PhysicsWorld::layersCollide(int a, int b) const {
    return sim_->bullet().layersCollide(checkedLayer(a), checkedLayer(b));
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    // layersCollide() also checks the range of both layers, so a bad number throws here before
    // anything is written.
    if (layersCollide(a, b) == collide) return;
    sim_->bullet().setLayersCollide(a, b, collide);
    sim_->bullet().refilterAll();
}

int PhysicsWorld::solverIterations() const { return sim_->bullet().world().getSolverInfo().m_numIterations; }

void PhysicsWorld::setSolverIterations(int iterations) {
    sim_->bullet().world().getSolverInfo().m_numIterations = iterations > 1 ? iterations : 1;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    // Far enough for any level; Bullet's ray test wants an end point.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1.0e5f;
    sim_->prepare();
    auto& bt = sim_->bullet().world();
    // Comes after prepare(), so that the bounding boxes the ray is tested against match the
    // current state of the objects.
    bt.updateAabbs();
    const btVector3 from = detail::toBt(origin);
    // Dividing by the length makes the result independent of it: direction (0, 0, 2) with reach 10
    // ends 10 units along Z. A hit at fraction 0.25 then lies at distance 2.5.
    const btVector3 to = detail::toBt(origin + direction / length * reach);
    RayCallback callback(from, to, layerMask, hitTriggers);
    bt.rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = callback.hit->collider;
    hit.rigidbody = callback.hit->owner;
    hit.point = detail::toGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(detail::toGlm(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * reach;
    return hit;
}

void PhysicsWorld::step(float dt) { sim_->step(dt); }

std::size_t PhysicsWorld::bodyCount() const { return sim_->bodyCount(); }
std::size_t PhysicsWorld::colliderCount() const { return sim_->colliderCount(); }
std::size_t PhysicsWorld::connectedJointCount() const { return sim_->connectedJointCount(); }

// Ends the unloading mark set by onSceneUnloading(), which thus lasts until the next frame begins.
void PhysicsWorld::beginFrame(Runtime&) { sim_->setUnloading(nullptr); }

void PhysicsWorld::onSceneUnloading(Runtime&, Scene& scene) { sim_->setUnloading(&scene); }

}  // namespace engine
