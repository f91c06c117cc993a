#include "engine/physics/detail/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

// Bullet's world with the engine's damping and angular-speed rules in place of its own.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // Runs before the solver adds this step's forces: the drags act here, as
    // v <- v / (1 + drag * dt). (Bullet's own damping is set to zero on every body.)
    // Then each awake body's pose at the end of the step if nothing pushed it, as
    // Bullet's own pass does, which also works it out for sleeping bodies, every step:
    // their speed is zero and that pose is never read before they wake and it is
    // worked out again.
    void predictUnconstraintMotion(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            const Rigidbody& rb = *PhysicsHandle::of(body)->body->rigidbody;
            body->setLinearVelocity(body->getLinearVelocity() * (btScalar(1) / (btScalar(1) + rb.drag() * dt)));
            body->setAngularVelocity(body->getAngularVelocity() *
                                     (btScalar(1) / (btScalar(1) + rb.angularDrag() * dt)));
            // Bullet's damping multiplies by (1 - damping)^dt, which is 1 at zero damping.
            if (body->getLinearDamping() != btScalar(0) || body->getAngularDamping() != btScalar(0))
                body->applyDamping(dt);
            body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    }

    // Bullet works out every awake body's end pose here once more, only to see whether
    // it moves far enough to need swept contacts; no body asks for those (none has a
    // motion threshold), so all that is left of the pass is resetting the hit fractions.
    void createPredictiveContacts(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != btScalar(0)) {
                btDiscreteDynamicsWorld::createPredictiveContacts(dt);
                return;
            }
        }
        releasePredictiveContacts();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
    }

    // Runs after the solver, before positions move: clamp the spin, and make frozen
    // axes exact (a velocity set from outside is not filtered by the solver).
    void integrateTransforms(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            const Rigidbody& rb = *PhysicsHandle::of(body)->body->rigidbody;
            btVector3 w = body->getAngularVelocity();
            const btScalar limit = rb.maxAngularVelocity();
            if (w.length2() > limit * limit) {
                const btScalar length = w.length();
                w = length > btScalar(0) ? w * (limit / length) : btVector3(0, 0, 0);
            }
            if (rb.constraints() != RigidbodyConstraints::None) {
                body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
                w *= body->getAngularFactor();
            }
            body->setAngularVelocity(w);
        }
        btDiscreteDynamicsWorld::integrateTransforms(dt);
    }

    // Bullet's own pass hands each island's contacts to the solver after an unstable
    // sort of every contact in the world, so a train's motion changed, in the last
    // bits and then by whole centimetres, whenever a body anywhere else came, went or
    // fell asleep. Here the solver meets the contacts and joints of all awake islands
    // at once (islands share no rows, so solving them together changes nothing for
    // any of them) in an order of their own: the touching objects' arrival order, then
    // the touching parts; joints in the order they joined.
    void solveConstraints(btContactSolverInfo& info) override {
        btDispatcher* dispatcher = getDispatcher();
        // Island sleeping, and kinematic bodies waking what they touch.
        m_islandManager->buildIslands(dispatcher, this);
        bodies_.clear();
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (o->getIslandTag() >= 0 && o->isActive()) bodies_.push_back(o);
        }
        manifolds_.clear();
        const int manifolds = dispatcher->getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0 || !awake(m->getBody0(), m->getBody1())) continue;
            if (!dispatcher->needsResponse(m->getBody0(), m->getBody1())) continue;
            manifolds_.push_back(m);
        }
        // Sorted by key and then by place in Bullet's list, which is the order a stable
        // sort gives, without the buffer a stable sort takes on every step.
        keyed_.clear();
        for (std::size_t i = 0; i < manifolds_.size(); ++i)
            keyed_.push_back({manifoldKey(manifolds_[i]), static_cast<int>(i), manifolds_[i]});
        std::sort(keyed_.begin(), keyed_.end(), [](const Keyed& a, const Keyed& b) {
            return std::tie(a.key, a.place) < std::tie(b.key, b.place);
        });
        for (std::size_t i = 0; i < keyed_.size(); ++i) manifolds_[i] = keyed_[i].manifold;
        joints_.clear();
        for (int i = 0; i < m_constraints.size(); ++i) {
            btTypedConstraint* c = m_constraints[i];
            if (awake(&c->getRigidBodyA(), &c->getRigidBodyB())) joints_.push_back(c);
        }
        // Every joint has an id of its own: no two compare equal.
        std::sort(joints_.begin(), joints_.end(), [](const btTypedConstraint* a, const btTypedConstraint* b) {
            return a->getUserConstraintId() < b->getUserConstraintId();
        });
        m_constraintSolver->prepareSolve(getNumCollisionObjects(), manifolds);
        if (!bodies_.empty())
            m_constraintSolver->solveGroup(bodies_.data(), static_cast<int>(bodies_.size()), manifolds_.data(),
                                           static_cast<int>(manifolds_.size()), joints_.data(),
                                           static_cast<int>(joints_.size()), info, m_debugDrawer, dispatcher);
        m_constraintSolver->allSolved(info, m_debugDrawer);
    }

private:
    // As Bullet decides it: a pair or joint belongs to the island of its first
    // simulated object and is solved while that island is awake.
    static bool awake(const btCollisionObject* a, const btCollisionObject* b) {
        const btCollisionObject* owner = a->getIslandTag() >= 0 ? a : b;
        return owner->getIslandTag() >= 0 && owner->isActive();
    }

    using ManifoldKey = std::tuple<int, int, int, int, int, int>;
    struct Keyed {
        ManifoldKey key;
        int place = 0;
        btPersistentManifold* manifold = nullptr;
    };

    static ManifoldKey manifoldKey(const btPersistentManifold* m) {
        const btManifoldPoint& p = m->getContactPoint(0);
        return {m->getBody0()->getBroadphaseHandle()->m_uniqueId, m->getBody1()->getBroadphaseHandle()->m_uniqueId,
                p.m_index0, p.m_index1, p.m_partId0, p.m_partId1};
    }

    std::vector<btCollisionObject*> bodies_;
    std::vector<btPersistentManifold*> manifolds_;
    std::vector<Keyed> keyed_;
    std::vector<btTypedConstraint*> joints_;
};

namespace {

bool isStaticMeshTriangle(const btCollisionObjectWrapper* w) {
    return w->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE &&
           w->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

// Turns a contact point around so that its A and B sides trade places.
void swapSides(btManifoldPoint& cp) {
    std::swap(cp.m_positionWorldOnA, cp.m_positionWorldOnB);
    std::swap(cp.m_localPointA, cp.m_localPointB);
    cp.m_normalWorldOnB = -cp.m_normalWorldOnB;
}

// The friction of the collider a contact belongs to: a body of several colliders
// holds one Bullet object, so its children's frictions are looked up here.
btScalar frictionAt(const btCollisionObjectWrapper* w, int index) {
    const auto* handle = PhysicsHandle::of(w->getCollisionObject());
    const ColliderBinding* c = handle ? colliderOf(*handle, index) : nullptr;
    return c ? c->collider->friction() : w->getCollisionObject()->getFriction();
}

// Runs for every new contact point of objects that ask for it: static meshes and
// bodies whose colliders differ in friction.
//
// Wheels rolling over a mesh would bump on the edges between its triangles; Bullet's
// edge information bends those contact normals back to the surface normal. Bullet's
// helper expects the mesh on side B, so a point with the mesh on side A is turned
// round for the call.
bool adjustContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                   const btCollisionObjectWrapper* w1, int partId1, int index1) {
    if (isStaticMeshTriangle(w1)) {
        btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    } else if (isStaticMeshTriangle(w0)) {
        swapSides(cp);
        btAdjustInternalEdgeContacts(cp, w0, w1, partId0, index0);
        swapSides(cp);
    }
    const auto mixed = [](const btCollisionObjectWrapper* w) {
        return w->getCollisionObject()->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE &&
               (w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    };
    if (mixed(w0) || mixed(w1)) {
        constexpr btScalar kMaxFriction = 10;  // Bullet's own ceiling
        cp.m_combinedFriction = btMin(frictionAt(w0, index0) * frictionAt(w1, index1), kMaxFriction);
    }
    return false;  // Bullet ignores the result
}

struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject()) body->activate(true);
        return true;
    }
};

// Bullet's default pools hold 4,096 contact manifolds and 4,096 pair algorithms:
// 4.4 MB taken before the first body arrives. Our worlds are small: a level with a
// hundred extra road vehicles has at most about 140 manifolds and 170 algorithms at
// once, a hundred loose boxes on a mesh about 510 of each (an algorithm for every
// triangle a box touches, made afresh each step). Past its pool Bullet takes from the
// heap, so a busier world still works, it only allocates on every step.
btDefaultCollisionConstructionInfo poolsForSmallWorlds() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

BulletScene::BulletScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(poolsForSmallWorlds())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
    layerMatrix_.fill(0xffffffffu);
    filter_.scene = this;
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Only objects that move have their boxes refreshed; the world refreshes the rest
    // itself when it moves them.
    world_->setForceUpdateAllAabbs(false);
    // Pairs and contacts are worked through in the order of the objects' arrival, not
    // the order of Bullet's pair cache, which shuffles whenever anything anywhere comes
    // or goes: a body's motion then depends only on what it touches.
    world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
    gContactAddedCallback = &adjustContact;
    // A ball against a box by the closest point on the box, not by the general convex
    // search: that search hands a rolling wheel contacts whose normals point into the
    // ground, which squeeze it between huge opposing pushes and brake it.
    sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
}

BulletScene::~BulletScene() = default;

btDiscreteDynamicsWorld& BulletScene::world() { return *world_; }

void BulletScene::setLayersCollide(int a, int b, bool collide) {
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        layerMatrix_[a] |= bitB;
        layerMatrix_[b] |= bitA;
    } else {
        layerMatrix_[a] &= ~bitB;
        layerMatrix_[b] &= ~bitA;
    }
}

void BulletScene::wakeBodiesIn(const btVector3& aabbMin, const btVector3& aabbMax) {
    WakeCallback wake;
    broadphase_->aabbTest(aabbMin, aabbMax, wake);
}

void BulletScene::wakeBodiesAround(btCollisionObject& object) {
    btVector3 aabbMin, aabbMax;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), aabbMin, aabbMax);
    wakeBodiesIn(aabbMin, aabbMax);
}

void BulletScene::refilterAll() {
    auto& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) world_->refreshBroadphaseProxy(objects[i]);
}

bool BulletScene::OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto* ha = PhysicsHandle::of(static_cast<const btCollisionObject*>(a->m_clientObject));
    const auto* hb = PhysicsHandle::of(static_cast<const btCollisionObject*>(b->m_clientObject));
    if (!ha || !hb) return true;
    // A body never meets the triggers riding with it, nor do they meet each other.
    auto bodyOf = [](const PhysicsHandle& h) -> const Rigidbody* {
        if (h.kind == PhysicsHandle::Kind::Body) return h.body->rigidbody;
        return h.collider->owner;
    };
    const Rigidbody* ba = bodyOf(*ha);
    if (ba && ba == bodyOf(*hb)) return false;
    return scene->layersCollide(layerOf(*ha), layerOf(*hb));
}

int layerOf(const PhysicsHandle& handle) {
    if (handle.kind == PhysicsHandle::Kind::Body) return handle.body->layer;
    return handle.collider->layer;
}

ColliderBinding* colliderOf(const PhysicsHandle& handle, int childIndex) {
    if (handle.kind != PhysicsHandle::Kind::Body) return handle.collider;
    const auto& children = handle.body->children;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size()) return children[childIndex];
    return children.size() == 1 ? children.front() : nullptr;
}

}  // namespace engine::detail
