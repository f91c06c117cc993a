#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/BulletScene.h"

namespace engine::detail {

namespace {

// A trigger pair starts when the shapes overlap; a solid pair once they are within a
// centimetre, as touching contacts come and go by fractions of that. Both last while
// Bullet keeps a contact point for them (a little beyond touching), so resting
// contacts do not flicker in and out.
constexpr btScalar kTriggerEnterDistance = 0.0f;
constexpr btScalar kCollisionEnterDistance = 0.01f;

glm::vec3 velocityOf(const PhysicsHandle& h) {
    if (h.kind == PhysicsHandle::Kind::Body) return toGlm(h.body->stepStartVelocity);
    if (const auto* body = btRigidBody::upcast(h.collider->object.get())) return toGlm(body->getLinearVelocity());
    return glm::vec3(0.0f);
}

void forEachComponent(GameObject& object, const std::function<void(Component&)>& call) {
    // The list may grow while the hooks run; those newcomers wait for the next report.
    // Objects seldom hold more than a handful: those are copied without the heap.
    constexpr std::size_t kOnStack = 16;
    const auto& list = object.components();
    std::array<Component*, kOnStack> few{};
    std::vector<Component*> many;
    const std::size_t count = list.size();
    if (count > kOnStack) many.resize(count);
    Component** copy = count > kOnStack ? many.data() : few.data();
    for (std::size_t i = 0; i < count; ++i) copy[i] = list[i].get();
    for (std::size_t i = 0; i < count; ++i) call(*copy[i]);
}

// Trigger reports go to the collider's object and to its body's object above it.
template <typename Fn>
void forTriggerReceivers(Collider& self, Fn&& fn) {
    GameObject& own = self.gameObject();
    Rigidbody* body = self.attachedRigidbody();
    GameObject* bodyObject = body ? &body->gameObject() : nullptr;
    fn(own);
    if (bodyObject && bodyObject != &own) fn(*bodyObject);
}

}  // namespace

void ContactTracker::sendTriggerEnter(Collider& self, Collider& other) {
    forTriggerReceivers(self,
                        [&](GameObject& o) { forEachComponent(o, [&](Component& c) { c.onTriggerEnter(other); }); });
}

void ContactTracker::sendTriggerExit(Collider& self, Collider& other) {
    forTriggerReceivers(self,
                        [&](GameObject& o) { forEachComponent(o, [&](Component& c) { c.onTriggerExit(other); }); });
}

void ContactTracker::sendCollisionEnter(Collider& self, const Collision& collision) {
    Rigidbody* body = self.attachedRigidbody();
    GameObject& receiver = body ? body->gameObject() : self.gameObject();
    forEachComponent(receiver, [&](Component& c) { c.onCollisionEnter(collision); });
}

ContactTracker::Pair* ContactTracker::findPair(std::uint64_t lo, std::uint64_t hi) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair{lo, hi},
                               [](const Pair& p, const std::pair<std::uint64_t, std::uint64_t>& k) {
                                   return std::pair{p.lo, p.hi} < k;
                               });
    return it != pairs_.end() && it->lo == lo && it->hi == hi ? &*it : nullptr;
}

void ContactTracker::gather(btCollisionDispatcher& dispatcher) {
    gathered_.clear();
    runs_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const PhysicsHandle* h0 = PhysicsHandle::of(manifold->getBody0());
        const PhysicsHandle* h1 = PhysicsHandle::of(manifold->getBody1());
        if (!h0 || !h1) continue;
        for (int i = 0; i < count; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            ColliderBinding* b0 = colliderOf(*h0, p.m_index0);
            ColliderBinding* b1 = colliderOf(*h1, p.m_index1);
            if (!b0 || !b1 || b0 == b1) continue;
            Touch t;
            t.aIsBody0 = b0->id < b1->id;
            t.a = t.aIsBody0 ? b0 : b1;
            t.b = t.aIsBody0 ? b1 : b0;
            t.handleA = t.aIsBody0 ? h0 : h1;
            t.handleB = t.aIsBody0 ? h1 : h0;
            t.lo = t.a->id;
            t.hi = t.b->id;
            t.point = &p;
            if (runs_.empty() || runs_.back().lo != t.lo || runs_.back().hi != t.hi)
                runs_.push_back({t.lo, t.hi, gathered_.size(), gathered_.size()});
            ++runs_.back().end;
            gathered_.push_back(t);
        }
    }
    // The touches by pair, and within a pair in gathering order. A manifold's points
    // nearly always belong to one pair, so its run of them is sorted as one: the same
    // order as sorting the points themselves, at a fraction of the work (resting
    // bodies keep four points each in the list on every step).
    std::sort(runs_.begin(), runs_.end(), [](const Run& x, const Run& y) {
        return std::tuple{x.lo, x.hi, x.begin} < std::tuple{y.lo, y.hi, y.begin};
    });
    touches_.clear();
    for (const Run& r : runs_)
        touches_.insert(touches_.end(), gathered_.begin() + static_cast<std::ptrdiff_t>(r.begin),
                        gathered_.begin() + static_cast<std::ptrdiff_t>(r.end));

    std::vector<Pair>& next = nextPairs_;
    next.clear();
    auto previous = pairs_.begin();
    auto retire = [&](const Pair& p) {
        if (p.trigger && p.entered) exits_.add(Event::Kind::TriggerExit, p.lo, p.hi);
    };
    for (std::size_t begin = 0; begin < touches_.size();) {
        std::size_t end = begin;
        btScalar closest = BT_LARGE_FLOAT;
        const Touch& first = touches_[begin];
        while (end < touches_.size() && touches_[end].lo == first.lo && touches_[end].hi == first.hi) {
            closest = std::min(closest, touches_[end].point->getDistance());
            ++end;
        }
        const bool trigger = first.a->collider->isTrigger() || first.b->collider->isTrigger();
        while (previous != pairs_.end() && std::pair{previous->lo, previous->hi} < std::pair{first.lo, first.hi})
            retire(*previous++);
        const Pair* known = nullptr;
        if (previous != pairs_.end() && previous->lo == first.lo && previous->hi == first.hi) known = &*previous++;
        if (known && known->trigger != trigger) {  // switched between trigger and solid: a new pair
            retire(*known);
            known = nullptr;
        }
        const glm::vec3 relative = velocityOf(*first.handleB) - velocityOf(*first.handleA);
        Pair pair{first.lo, first.hi, trigger, false, false, relative};
        if (known && known->touching) {
            pair.touching = true;
            pair.entered = known->entered;
        } else if (closest <= (trigger ? kTriggerEnterDistance : kCollisionEnterDistance)) {
            pair.touching = true;
            if (trigger) {
                enters_.add(Event::Kind::TriggerEnter, first.lo, first.hi);
            } else {
                collisionFor(touches_, begin, end, known ? known->approach : relative,
                             collisions_.add(Event::Kind::CollisionEnter, first.lo, first.hi));
            }
        }
        next.push_back(pair);
        begin = end;
    }
    while (previous != pairs_.end()) retire(*previous++);
    pairs_.swap(next);
}

void ContactTracker::collisionFor(const std::vector<Touch>& touches, std::size_t begin, std::size_t end,
                                  const glm::vec3& relativeVelocity, Event& event) const {
    const Touch& first = touches[begin];
    Collider* a = first.a->collider;
    Collider* b = first.b->collider;
    auto describe = [](Collision& c, ColliderBinding& self, ColliderBinding& other) {
        c.thisCollider = self.collider;
        c.collider = other.collider;
        c.rigidbody = other.owner;
        c.gameObject = other.owner ? &other.owner->gameObject() : &other.collider->gameObject();
    };
    describe(event.forLo, *first.a, *first.b);
    describe(event.forHi, *first.b, *first.a);
    event.forLo.relativeVelocity = relativeVelocity;
    event.forHi.relativeVelocity = -relativeVelocity;
    for (std::size_t i = begin; i < end; ++i) {
        const btManifoldPoint& p = *touches[i].point;
        const glm::vec3 point = toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
        // Bullet's normal points from the point's B side to its A side.
        const glm::vec3 towardsA = toGlm(p.m_normalWorldOnB);
        const glm::vec3 normalForA = touches[i].aIsBody0 ? towardsA : -towardsA;
        const float separation = p.getDistance();
        event.forLo.contacts.push_back(ContactPoint{point, normalForA, separation, a, b});
        event.forHi.contacts.push_back(ContactPoint{point, -normalForA, separation, b, a});
    }
}

ContactTracker::Event& ContactTracker::EventList::add(Event::Kind kind, std::uint64_t lo, std::uint64_t hi) {
    if (count == events.size()) events.emplace_back();
    Event& e = events[count++];
    e.kind = kind;
    e.lo = lo;
    e.hi = hi;
    // The contact lists keep their room from earlier steps.
    for (Collision* c : {&e.forLo, &e.forHi}) {
        std::vector<ContactPoint> contacts = std::move(c->contacts);
        contacts.clear();
        *c = Collision{};
        c->contacts = std::move(contacts);
    }
    return e;
}

void ContactTracker::dispatch(const std::function<Collider*(std::uint64_t)>& find) {
    if (exits_.count == 0 && enters_.count == 0 && collisions_.count == 0) return;  // most steps
    // Exits, then enters, then collisions. Nothing a report's receiver does queues
    // more reports here, so the lists are read in place and emptied after.
    for (EventList* list : {&exits_, &enters_, &collisions_})
        for (std::size_t i = 0; i < list->count; ++i) deliver(list->events[i], find);
    exits_.count = enters_.count = collisions_.count = 0;
}

void ContactTracker::deliver(const Event& e, const std::function<Collider*(std::uint64_t)>& find) {
    Collider* lo = find(e.lo);
    Collider* hi = find(e.hi);
    if (!lo || !hi) return;  // one of them left the world meanwhile
    switch (e.kind) {
        case Event::Kind::TriggerExit:
            // Both sides hear of it even if the first one's handler removes the other.
            sendTriggerExit(*lo, *hi);
            sendTriggerExit(*hi, *lo);
            break;
        case Event::Kind::TriggerEnter: {
            Pair* pair = findPair(e.lo, e.hi);
            if (!pair || pair->entered) break;
            pair->entered = true;
            sendTriggerEnter(*lo, *hi);
            if (find(e.lo) && find(e.hi)) sendTriggerEnter(*hi, *lo);
            break;
        }
        case Event::Kind::CollisionEnter:
            sendCollisionEnter(*lo, e.forLo);
            if (find(e.lo) && find(e.hi)) sendCollisionEnter(*hi, e.forHi);
            break;
    }
}

std::vector<std::uint64_t> ContactTracker::forget(std::uint64_t id) {
    std::vector<std::uint64_t> partners;
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.lo != id && p.hi != id) return false;
        if (p.trigger && p.entered) partners.push_back(p.lo == id ? p.hi : p.lo);
        return true;
    });
    return partners;
}

void ContactTracker::clear() {
    pairs_.clear();
    exits_.count = enters_.count = collisions_.count = 0;
}

}  // namespace engine::detail
