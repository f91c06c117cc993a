/*
 * Keeps Bullet's world in step with the scene's colliders, bodies and hinge joints, and moves the
 * simulation on one step at a time. Attaching a component makes a binding and queues it; flush()
 * then builds what is queued, colliders before bodies before joints. step() settles the queues,
 * copies changed scene poses in, runs Bullet, writes simulated poses back and then delivers
 * contact reports. All bindings draw ids from one rising counter, which keeps the lists sorted and
 * the work in a fixed order. The transform revision stored in a binding tells a pose already dealt
 * with from a new one.
 */
#include "engine/physics/detail/Simulation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Assembly.h"
#include "engine/physics/detail/BulletConvert.h"

namespace engine::detail {

namespace {

// Below these speeds for two seconds a body falls asleep.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;

// The binary search relies on new bindings going to the back with ever higher ids. An id not in
// the list is ignored. Erasing frees the binding, so raw pointers to it must have left the queues
// first.
template <typename Binding>
void eraseById(std::vector<std::unique_ptr<Binding>>& list, std::uint64_t id) {
    auto it = std::lower_bound(list.begin(), list.end(), id, [](const auto& b, std::uint64_t v) { return b->id < v; });
    if (it != list.end() && (*it)->id == id) list.erase(it);
}

// Takes what is queued, in id order, and hands each to `apply` (which may queue more).
template <typename Binding, typename Fn>
void drain(std::vector<Binding*>& queue, Fn&& apply) {
    // The queue is emptied before the walk, so whatever `apply` queues lands in the member and
    // waits for a later drain instead of growing the vector being walked.
    auto batch = std::move(queue);
    queue.clear();
    std::sort(batch.begin(), batch.end(), [](const Binding* a, const Binding* b) { return a->id < b->id; });
    for (Binding* b : batch) {
        // Cleared before the call, so that `apply` could queue the same binding again.
        b->queued = false;
        apply(*b);
    }
}

// Counts the ancestors: 0 for a root object, 2 for a root's grandchild. writeBack() sorts by this
// to write parents before children.
int depthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
    return depth;
}

int groupOf(const Rigidbody& body) { return body.isKinematic() ? group::kKinematic : group::kDynamic; }

}  // namespace

Simulation::Simulation(PhysicsWorld& world) : world_(world) {}

// Everything leaves Bullet's world before anything is freed. The components get their last
// velocities back and lose their `binding_`, so none is left pointing at a freed binding.
Simulation::~Simulation() {
    auto& bt = bullet_.world();
    for (auto& j : joints_) {
        if (j->constraint) bt.removeConstraint(j->constraint.get());
        j->joint->binding_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) bt.removeRigidBody(b->body.get());
        b->rigidbody->velocity_ = toGlm(b->body->getLinearVelocity());
        b->rigidbody->angularVelocity_ = toGlm(b->body->getAngularVelocity());
        b->rigidbody->binding_ = nullptr;
    }
    for (auto& c : colliders_) {
        if (c->object) bt.removeCollisionObject(c->object.get());
        c->collider->binding_ = nullptr;
    }
    // Joints go before the bodies their constraints refer to, and bodies before the collider
    // bindings listed in their `children`.
    joints_.clear();
    bodies_.clear();
    colliders_.clear();
}

Simulation* Simulation::of(const Runtime& runtime) {
    PhysicsWorld* world = PhysicsWorld::find(runtime);
    return world ? world->sim_.get() : nullptr;
}

void Simulation::adoptExisting(Runtime& runtime) {
    for (Scene* scene : {&runtime.scene(), &runtime.persistentScene()}) {
        scene->forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (auto& c : o.components()) {
                if (!c->isActiveAndEnabled()) continue;
                // The order of components on an object does not matter: a body's attach queues the
                // bound colliders below it again, and nothing is placed before flush(). The
                // `binding_` checks keep a component from being attached twice.
                if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && !body->binding_) attach(*body);
                if (auto* col = dynamic_cast<Collider*>(c.get()); col && !col->binding_) attach(*col);
                if (auto* joint = dynamic_cast<HingeJoint*>(c.get()); joint && !joint->binding_) attach(*joint);
            }
        });
    }
}

// ---- joining and leaving ----

void Simulation::attach(Collider& collider) {
    auto b = std::make_unique<ColliderBinding>();
    b->sim = this;
    b->id = nextId_++;
    b->collider = &collider;
    b->layer = collider.gameObject().layer();
    b->handle.kind = PhysicsHandle::Kind::Static;
    b->handle.collider = b.get();
    // Set before the move below, which leaves `b` empty; the queue call then reaches the binding
    // through the component.
    collider.binding_ = b.get();
    colliders_.push_back(std::move(b));
    queue(*collider.binding_);
}

// With `report`, the trigger partners hear exits, but only after the binding is gone, so handlers
// see a collider that has already left the simulation.
void Simulation::detach(Collider& collider, bool report) {
    ColliderBinding* b = collider.binding_;
    if (!b) return;
    // The shape is retired, not freed: the owner's Bullet compound may refer to it until the body
    // is rebuilt in the next flush().
    unplace(*b, true);
    // The queue holds raw pointers, so this one has to go before the binding is freed below.
    std::erase(colliderQueue_, b);
    std::vector<Collider*> partners;
    // Only trigger pairs whose enter was delivered come back from forget(), so nobody hears an
    // exit without an enter. Ids are turned into colliders here, before any handler runs.
    for (std::uint64_t id : contacts_.forget(b->id))
        if (Collider* other = findCollider(id)) partners.push_back(other);
    collider.binding_ = nullptr;
    eraseById(colliders_, b->id);
    if (!report || !reportsAllowed(collider)) return;
    for (Collider* other : partners) {
        if (!reportsAllowed(*other)) continue;
        ContactTracker::sendTriggerExit(collider, *other);
        ContactTracker::sendTriggerExit(*other, collider);
    }
}

// The body starts with an empty compound and a placeholder inertia. It enters the world in
// rebuild(), once place() has filled its `children`.
void Simulation::attach(Rigidbody& rb) {
    auto b = std::make_unique<BodyBinding>();
    b->sim = this;
    b->id = nextId_++;
    b->rigidbody = &rb;
    b->handle.kind = PhysicsHandle::Kind::Body;
    b->handle.body = b.get();
    b->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, b->compound.get(), btVector3(1, 1, 1));
    info.m_friction = Collider::kDefaultFriction;
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(&b->handle);
    // Without this flag Bullet would give the body the world's gravity each time it is added.
    // Gravity is set body by body instead, so that useGravity() can be honoured.
    b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const Transform& t = rb.transform();
    const btTransform pose = Assembly::objectPose(t);
    b->body->setWorldTransform(pose);
    b->body->setInterpolationWorldTransform(pose);
    // detach() leaves the velocities in the component, so a body that is detached and attached
    // again goes on with the motion it had.
    b->body->setLinearVelocity(toBt(rb.velocity_));
    b->body->setAngularVelocity(toBt(rb.angularVelocity_));
    b->revision = t.revision();
    b->scale = glm::abs(t.lossyScale());
    b->layer = rb.gameObject().layer();
    b->depth = depthOf(rb.gameObject());
    rb.binding_ = b.get();
    bodies_.push_back(std::move(b));
    queue(*rb.binding_);
    // Colliders on this object and below may belong to it now.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
        if (c->binding_) queue(*c->binding_);
    // A joint made before this body was bound has been waiting unconnected and can be tried again
    // now.
    queueJointsOf(rb);
    writeOrderStale_ = true;
}

void Simulation::detach(Rigidbody& rb) {
    BodyBinding* b = rb.binding_;
    if (!b) return;
    // Constraints go first: Bullet's must not outlive the bodies they join.
    for (auto& j : joints_)
        if (j->bodyA == &rb || j->bodyB == &rb) {
            // Queued again so that rebuild() looks at what is left. While the body is unbound the
            // joint stays unconnected, and attaching the body queues it once more.
            disconnect(*j);
            queue(*j);
        }
    removeFromWorld(*b);
    for (auto& c : colliders_)
        if (c->owner == &rb) {
            // The shape is kept, since only the owner changes. place() later finds the next body
            // above or makes the collider static, and builds a new shape only if that calls for
            // one.
            unplace(*c, false);
            queue(*c);
        }
    // This has to follow the loop: unplace() queues the owner, so an earlier erase could leave a
    // pointer to the freed binding in the queue.
    std::erase(bodyQueue_, b);
    std::erase(writeOrder_, b);
    rb.velocity_ = toGlm(b->body->getLinearVelocity());
    rb.angularVelocity_ = toGlm(b->body->getAngularVelocity());
    rb.binding_ = nullptr;
    eraseById(bodies_, b->id);
}

void Simulation::attach(HingeJoint& joint) {
    auto j = std::make_unique<JointBinding>();
    j->sim = this;
    j->id = nextId_++;
    j->joint = &joint;
    joint.binding_ = j.get();
    joints_.push_back(std::move(j));
    queue(*joint.binding_);
}

void Simulation::detach(HingeJoint& joint) {
    JointBinding* j = joint.binding_;
    if (!j) return;
    disconnect(*j);
    std::erase(jointQueue_, j);
    joint.binding_ = nullptr;
    eraseById(joints_, j->id);
}

// The flag holds a binding to one place in its queue. Five changed colliders on one body ask for
// that body five times, yet it is rebuilt once in that drain.
void Simulation::queue(ColliderBinding& b) {
    if (b.queued) return;
    b.queued = true;
    colliderQueue_.push_back(&b);
}

void Simulation::queue(BodyBinding& b) {
    if (b.queued) return;
    b.queued = true;
    bodyQueue_.push_back(&b);
}

void Simulation::queue(JointBinding& j) {
    if (j.queued) return;
    j.queued = true;
    jointQueue_.push_back(&j);
}

// A joint counts if it connects to this body or sits on the same object, because rebuild() takes
// the joint's first body from its own object.
void Simulation::queueJointsOf(const Rigidbody& body) {
    for (auto& j : joints_)
        if (j->joint->connectedBody() == &body || &j->joint->gameObject() == &body.gameObject()) queue(*j);
}

// ---- structure ----

void Simulation::flush() {
    // Colliders first (placing one queues its body), then bodies (a rebuilt body
    // queues its joints), then joints.
    while (!colliderQueue_.empty() || !bodyQueue_.empty() || !jointQueue_.empty()) {
        drain(colliderQueue_, [this](ColliderBinding& c) { place(c); });
        drain(bodyQueue_, [this](BodyBinding& b) { rebuild(b); });
        drain(jointQueue_, [this](JointBinding& j) { rebuild(j); });
    }
    // Each body that held a retired shape has been rebuilt or destroyed by now, so nothing in
    // Bullet refers to these shapes any more.
    retired_.clear();
}

// Climbs from the collider's own object to the root. Bodies without a binding are passed over, so
// a collider under an unbound body goes to the next bound one above, or to none.
Rigidbody* Simulation::nearestBody(const Collider& collider) const {
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->binding_) return body;
    return nullptr;
}

// Works out from the scene as it is now where the collider belongs, and rebuilds only what differs
// from the binding's last state.
void Simulation::place(ColliderBinding& b) {
    using Placement = ColliderBinding::Placement;
    Collider& c = *b.collider;
    Rigidbody* owner = nearestBody(c);
    // Trigger is tested first: a trigger under a body never joins the compound, but keeps its own
    // object and follows its owner.
    const Placement want = c.isTrigger() ? Placement::Trigger : owner ? Placement::Compound : Placement::Static;
    // Meshes collide triangle by triangle only as static scenery.
    const bool convex = c.isTrigger() || owner != nullptr;
    // Sizes are taken without sign, so mirroring from (2, 1, 1) to (-2, 1, 1) does not build a new
    // shape.
    const glm::vec3 scale = glm::abs(c.transform().lossyScale());
    const bool reshape = b.shapeStale || scale != b.shapeScale || convex != b.shapeConvex;
    b.layer = c.gameObject().layer();
    // Nothing structural changed. A compound child leaves the work to its body's rebuild; a
    // collider with its own object gets its material and pose refreshed in place.
    if (!reshape && want == b.placement && owner == b.owner) {
        if (want == Placement::Compound) {
            queue(*owner->binding_);
        } else if (b.object) {
            Assembly::applyMaterial(*b.object, c);
            pushPose(b);
        }
        return;
    }
    // Taken out before the new shape is built, because the old one may still be in use and has to
    // move to `retired_` rather than be overwritten.
    unplace(b, reshape);
    if (reshape) {
        Assembly::buildShape(b, scale, convex);
        b.shapeScale = scale;
        b.shapeConvex = convex;
        b.shapeStale = false;
    }
    // The binding stays at Placement::None, which syncIn() passes over, until something queues it
    // again.
    if (!b.shape.shape) return;  // nothing to collide with, an empty mesh say
    b.owner = owner;
    if (want == Placement::Compound) {
        auto& children = owner->binding_->children;
        // Kept sorted by id, so the order does not depend on which collider was placed first: 7
        // goes between 4 and 9 even if it comes last.
        children.insert(
            std::upper_bound(children.begin(), children.end(), &b,
                             [](const ColliderBinding* x, const ColliderBinding* y) { return x->id < y->id; }),
            &b);
        b.placement = Placement::Compound;
        b.revision = Assembly::relativeRevision(c, *owner);
        queue(*owner->binding_);
        return;
    }
    b.placement = want;
    addOwnObject(b);
}

void Simulation::addOwnObject(ColliderBinding& b) {
    using Placement = ColliderBinding::Placement;
    const Collider& c = *b.collider;
    const btTransform pose = Assembly::colliderPose(c);
    auto& bt = bullet_.world();
    if (b.placement == Placement::Static) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape.shape.get());
        info.m_friction = Collider::kDefaultFriction;
        auto body = std::make_unique<btRigidBody>(info);
        Assembly::applyMaterial(*body, c);
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        int flags = body->getCollisionFlags();
        // Bullet calls its contact-added callback only for objects with this flag, and the
        // mesh-edge smoothing needs that call.
        if (b.shape.edges) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        // Scenery that has moved once stays kinematic when it is placed again. It keeps the static
        // group, so what it collides with does not change.
        if (b.movedStatic)
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        b.handle.kind = PhysicsHandle::Kind::Static;
        body->setUserPointer(&b.handle);
        bt.addRigidBody(body.get(), group::kStatic, group::maskOf(group::kStatic));
        // Bullet does not derive the speed of a kinematic body that is asleep.
        if (b.movedStatic) body->setActivationState(DISABLE_DEACTIVATION);
        b.object = std::move(body);
    } else {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(b.shape.shape.get());
        object->setWorldTransform(pose);
        object->setInterpolationWorldTransform(pose);
        const bool moves = b.owner || b.movedStatic;
        // Bullet still makes contact points for such an object but does not push anything apart;
        // gather() reads those points for trigger reports.
        object->setCollisionFlags(
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (moves ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        b.handle.kind = PhysicsHandle::Kind::Trigger;
        object->setUserPointer(&b.handle);
        const int g = b.owner ? group::kBodyTrigger : group::kStaticTrigger;
        bt.addCollisionObject(object.get(), g, group::maskOf(g));
        // Bullet skips a pair when neither object is active. A moving trigger is therefore kept
        // awake to meet sleeping bodies, while a still one may sleep, since a body moving into it
        // is awake itself.
        object->setActivationState(moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        b.object = std::move(object);
    }
    b.revision = c.transform().revision();
    // Sleeping bodies in or on it would not notice it otherwise.
    bullet_.wakeBodiesAround(*b.object);
}

// Undoes place() from any placement, including none. With `retireShape` the shape is given up and
// marked stale; otherwise it stays for the next placement.
void Simulation::unplace(ColliderBinding& b, bool retireShape) {
    using Placement = ColliderBinding::Placement;
    if (b.placement == Placement::Compound) {
        if (BodyBinding* owner = b.owner ? b.owner->binding_ : nullptr) {
            std::erase(owner->children, &b);
            queue(*owner);
        }
    } else if (b.object) {
        // Woken while the object is still in place, so that bodies resting on it notice the loss
        // and fall.
        bullet_.wakeBodiesAround(*b.object);
        // For a rigid body Bullet passes this on to removeRigidBody(), so static bodies and
        // triggers can share the call.
        bullet_.world().removeCollisionObject(b.object.get());
        b.object.reset();
    }
    if (retireShape && b.shape.shape) {
        retired_.push_back(std::move(b.shape));
        b.shape = ShapeData{};
        b.shapeStale = true;
    }
    b.placement = Placement::None;
    b.owner = nullptr;
}

void Simulation::pushPose(ColliderBinding& b) {
    if (!b.object) return;
    const Collider& c = *b.collider;
    auto& bt = bullet_.world();
    const bool moved = c.transform().revision() != b.revision;
    // Runs once per collider, at its first move without an owner. Later moves only push the pose.
    if (moved && !b.movedStatic && !b.owner) {
        // Scenery that moves becomes kinematic, so that Bullet knows its speed and it
        // keeps meeting sleeping bodies.
        b.movedStatic = true;
        if (auto* body = btRigidBody::upcast(b.object.get())) {
            bullet_.wakeBodiesAround(*body);
            // Bullet sorts a rigid body as static or not when it is added, so the flags are
            // changed while it is out of the world.
            bt.removeRigidBody(body);
            body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            bt.addRigidBody(body, group::kStatic, group::maskOf(group::kStatic));
        } else {
            b.object->setCollisionFlags((b.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        b.object->forceActivationState(DISABLE_DEACTIVATION);
    }
    const btTransform pose = Assembly::colliderPose(c);
    b.object->setWorldTransform(pose);
    // Kinematic rigid bodies keep their previous pose so that Bullet can derive their speed.
    if (!btRigidBody::upcast(b.object.get())) b.object->setInterpolationWorldTransform(pose);
    bt.updateSingleAabb(b.object.get());
    b.revision = c.transform().revision();
}

void Simulation::addToWorld(BodyBinding& b) {
    if (b.inWorld) return;
    const Rigidbody& rb = *b.rigidbody;
    const int g = groupOf(rb);
    bullet_.world().addRigidBody(b.body.get(), g, group::maskOf(g));
    // Forced, because setActivationState() does not leave DISABLE_DEACTIVATION: a body turned from
    // kinematic to dynamic would otherwise never sleep.
    if (rb.isKinematic() || !rb.sleepingAllowed())
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    else
        b.body->forceActivationState(ACTIVE_TAG);
    // Gives the body the full quiet time again before it may fall asleep.
    b.body->setDeactivationTime(0);
    b.inWorld = true;
    bullet_.wakeBodiesAround(*b.body);
    writeOrderStale_ = true;
}

void Simulation::removeFromWorld(BodyBinding& b) {
    if (!b.inWorld) return;
    bullet_.wakeBodiesAround(*b.body);
    bullet_.world().removeRigidBody(b.body.get());
    b.inWorld = false;
    writeOrderStale_ = true;
}

// Removed and added again because the collision group is chosen on adding, and the body may have
// switched between kinematic and dynamic.
void Simulation::rebuild(BodyBinding& b) {
    removeFromWorld(b);
    Assembly::assembleBody(b, gravity_);
    // Records the scene state just used, so that the next syncIn() does not take it for a change.
    b.revision = b.rigidbody->transform().revision();
    b.scale = glm::abs(b.rigidbody->transform().lossyScale());
    b.layer = b.rigidbody->gameObject().layer();
    b.depth = depthOf(b.rigidbody->gameObject());
    addToWorld(b);
    // Its frame may have moved with its centre of mass: joints on it are set up anew.
    queueJointsOf(*b.rigidbody);
}

void Simulation::disconnect(JointBinding& j) {
    if (!j.constraint) return;
    bullet_.world().removeConstraint(j.constraint.get());
    // Either body may be null, as for a hinge to the world, or already unbound. The others wake,
    // since the joint no longer holds them.
    for (Rigidbody* body : {j.bodyA, j.bodyB})
        if (body && body->binding_) body->binding_->body->activate(true);
    j.constraint.reset();
    j.bodyA = j.bodyB = nullptr;
}

void Simulation::rebuild(JointBinding& j) {
    disconnect(j);
    HingeJoint& joint = *j.joint;
    Rigidbody* a = joint.gameObject().getComponent<Rigidbody>();
    Rigidbody* b = joint.connectedBody();
    // A joint that fails here stays unconnected until it is queued again. The lost flag is needed
    // because a null connectedBody() otherwise means a hinge to the world.
    if (!a || !a->binding_ || !a->binding_->inWorld || a == b || joint.connectedBodyLost_) return;
    if (b && (!b->binding_ || !b->binding_->inWorld)) return;  // waits for its partner
    j.constraint = Assembly::hinge(joint, *a->binding_, b ? b->binding_ : nullptr);
    // The solver takes joints in this order (see BulletScene).
    j.constraint->setUserConstraintId(static_cast<int>(j.id));
    // Bullet's second argument turns collisions between the joined bodies off, hence the negation.
    bullet_.world().addConstraint(j.constraint.get(), !joint.enableCollision());
    j.bodyA = a;
    j.bodyB = b;
    a->binding_->body->activate(true);
    if (b) b->binding_->body->activate(true);
}

std::size_t Simulation::connectedJointCount() const {
    return static_cast<std::size_t>(
        std::count_if(joints_.begin(), joints_.end(), [](const auto& j) { return j->constraint != nullptr; }));
}

// The value is kept for bodies assembled later. Bodies using gravity are woken, since a sleeping
// one would hang where it is under the new pull.
void Simulation::setGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    for (auto& b : bodies_) {
        if (!b->rigidbody->useGravity()) continue;
        b->body->setGravity(toBt(gravity));
        b->body->activate(true);
    }
}

// ---- keeping Bullet and the scene in step ----

void Simulation::syncIn() {
    using Placement = ColliderBinding::Placement;
    auto& bt = bullet_.world();
    for (auto& b : bodies_) {
        if (!b->inWorld) continue;
        Rigidbody& rb = *b->rigidbody;
        const Transform& t = rb.transform();
        const std::uint64_t revision = t.revision();
        // writeBack() stores the revision of its own writes, so a difference here means that
        // something else moved the object or one above it.
        if (revision != b->revision) {
            b->revision = revision;
            const glm::vec3 scale = glm::abs(t.lossyScale());
            if (scale != b->scale) {
                b->scale = scale;
                for (ColliderBinding* c : b->children) queue(*c);
            }
            const int depth = depthOf(rb.gameObject());
            if (depth != b->depth) {
                b->depth = depth;
                writeOrderStale_ = true;
            }
            // `principal` leads from the object's pose to Bullet's body frame. With an offset of
            // (0, 1, 0), an unrotated object at (5, 0, 0) puts the body at (5, 1, 0); writeBack()
            // applies the inverse to get (5, 0, 0) again.
            const btTransform pose = Assembly::objectPose(t) * b->principal;
            b->body->setWorldTransform(pose);
            // For a dynamic body the move is a jump, so the previous pose follows at once. A
            // kinematic body keeps the old one, from which Bullet derives its speed.
            if (!rb.isKinematic()) {
                b->body->setInterpolationWorldTransform(pose);
                b->body->activate(true);
            }
            bt.updateSingleAabb(b->body.get());
        }
        // A child that moved relative to the body changes the compound, whereas moving together
        // with the body does not.
        for (ColliderBinding* c : b->children)
            if (Assembly::relativeRevision(*c->collider, rb) != c->revision) queue(*c);
        if (rb.gameObject().layer() != b->layer) {
            b->layer = rb.gameObject().layer();
            // Layers are looked at when the broadphase makes a pair, so existing pairs must be
            // dropped for the new layer to count.
            bt.refreshBroadphaseProxy(b->body.get());
        }
    }
    for (auto& c : colliders_) {
        if (c->placement != Placement::Static && c->placement != Placement::Trigger) continue;
        const Collider& collider = *c->collider;
        if (collider.transform().revision() != c->revision) {
            // Scaled, or moved under a body: placed anew. Otherwise just moved.
            if (glm::abs(collider.transform().lossyScale()) != c->shapeScale || nearestBody(collider) != c->owner)
                queue(*c);
            else
                pushPose(*c);
        }
        if (collider.gameObject().layer() != c->layer) {
            c->layer = collider.gameObject().layer();
            // The object still exists even if the collider was queued just above, since queueing
            // changes nothing before the next flush().
            bt.refreshBroadphaseProxy(c->object.get());
        }
    }
}

// The first flush gives syncIn() settled bindings to compare with the scene; the second carries
// out what syncIn() queued, such as a new shape after a change of scale.
void Simulation::prepare() {
    flush();
    syncIn();
    flush();
}

void Simulation::writeBack() {
    if (writeOrderStale_) {
        // Kinematic bodies are left out, as the scene drives them. The stable sort keeps bodies of
        // equal depth in id order.
        writeOrder_.clear();
        for (auto& b : bodies_)
            if (b->inWorld && !b->rigidbody->isKinematic()) writeOrder_.push_back(b.get());
        std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                         [](const BodyBinding* x, const BodyBinding* y) { return x->depth < y->depth; });
        writeOrderStale_ = false;
    }
    // Parents first: a child body moved along by its parent's write is put back where
    // it was simulated to be, and its revision is taken after that.
    for (BodyBinding* b : writeOrder_) {
        Transform& t = b->rigidbody->transform();
        // A sleeping body is skipped only if its transform is untouched. If a parent's write
        // dragged it from x = 3 to x = 4, its revision differs and it is put back at 3.
        if (!b->body->isActive() && t.revision() == b->revision) continue;
        const btTransform pose = b->body->getWorldTransform() * b->principal.inverse();
        t.setPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
        // Taken after the write, so that syncIn() does not mistake the simulated pose for a move
        // made by the scene.
        b->revision = t.revision();
    }
}

void Simulation::step(float dt) {
    // A report handler that calls step() returns here at once. The negated test also turns away a
    // NaN dt, which `dt <= 0` would let through.
    if (stepping_ || !(dt > 0.0f)) return;
    stepping_ = true;
    // The mark of an unloading scene silences reports only until the next step begins.
    unloading_ = nullptr;
    prepare();
    // Taken after the scene's changes are in and before Bullet brakes anything, so that collision
    // reports can give the speed of impact.
    for (auto& b : bodies_) b->stepStartVelocity = b->body->getLinearVelocity();
    // One step of exactly dt: no substeps, no interpolation.
    bullet_.world().stepSimulation(dt, 0, dt);
    // Comes before the reports, so that handlers find the objects at the poses of this step.
    writeBack();
    contacts_.gather(bullet_.dispatcher());
    // Looked up by id at delivery, because an earlier handler may have detached the collider; the
    // lookup then gives null and the report is dropped.
    contacts_.dispatch([this](std::uint64_t id) { return findCollider(id); });
    stepping_ = false;
}

// ---- reports ----

Collider* Simulation::findCollider(std::uint64_t id) const {
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), id,
                               [](const auto& b, std::uint64_t v) { return b->id < v; });
    return it != colliders_.end() && (*it)->id == id ? (*it)->collider : nullptr;
}

bool Simulation::reportsAllowed(const Collider& collider) const {
    // A runtime shutting down or a scene being unloaded is not gameplay.
    if (!world_.runtimeAlive()) return false;
    return !unloading_ || &collider.gameObject().scene() != unloading_;
}

}  // namespace engine::detail
