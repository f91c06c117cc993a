#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/detail/Bindings.h"

namespace engine::detail {

// Follows which pairs of colliders touch from one step to the next and turns the
// changes into trigger enters and exits and collision enters. Pairs are keyed by the
// colliders' ids, so the reports come out in the same order on every run.
class ContactTracker {
public:
    // Reads the contact manifolds of the step just taken and queues the changes.
    void gather(btCollisionDispatcher& dispatcher);
    // Delivers the queued reports. `find` gives the collider of an id while it is
    // still in the world; reports about colliders that left meanwhile are dropped.
    void dispatch(const std::function<Collider*(std::uint64_t)>& find);
    // A collider leaves the world: its pairs are forgotten. Returns the ids of the
    // colliders it was inside of, or that were inside it, as already reported.
    std::vector<std::uint64_t> forget(std::uint64_t id);
    void clear();

    static void sendTriggerEnter(Collider& self, Collider& other);
    static void sendTriggerExit(Collider& self, Collider& other);
    static void sendCollisionEnter(Collider& self, const Collision& collision);

private:
    struct Pair {
        std::uint64_t lo = 0, hi = 0;
        bool trigger = false;
        bool touching = false;  // else close enough for Bullet to look at, no more
        bool entered = false;   // trigger pairs: the enter has been delivered
        // While not yet touching: the hi side's velocity minus the lo side's at the
        // start of the latest step. Bullet starts braking a pair before it touches, so
        // this is the speed of the impact.
        glm::vec3 approach{0.0f};
    };
    struct Touch {
        std::uint64_t lo = 0, hi = 0;
        ColliderBinding* a = nullptr;  // the collider with id `lo`
        ColliderBinding* b = nullptr;
        const PhysicsHandle* handleA = nullptr;
        const PhysicsHandle* handleB = nullptr;
        const btManifoldPoint* point = nullptr;
        bool aIsBody0 = true;  // whether `a` is on the point's A side
    };
    // Consecutive gathered touches of one pair: [begin, end) in `gathered_`.
    struct Run {
        std::uint64_t lo = 0, hi = 0;
        std::size_t begin = 0, end = 0;
    };
    struct Event {
        enum class Kind : std::uint8_t { TriggerExit, TriggerEnter, CollisionEnter };
        Kind kind = Kind::TriggerExit;
        std::uint64_t lo = 0, hi = 0;
        Collision forLo, forHi;
    };

    // Events of the step, in the order they are delivered; kept from step to step
    // with their contact lists, so that reporting takes nothing from the heap.
    struct EventList {
        std::vector<Event> events;
        std::size_t count = 0;  // the first `count` are this step's
        Event& add(Event::Kind kind, std::uint64_t lo, std::uint64_t hi);
    };

    Pair* findPair(std::uint64_t lo, std::uint64_t hi);
    void deliver(const Event& e, const std::function<Collider*(std::uint64_t)>& find);
    void collisionFor(const std::vector<Touch>& touches, std::size_t begin, std::size_t end,
                      const glm::vec3& relativeVelocity, Event& event) const;

    std::vector<Pair> pairs_;      // sorted by (lo, hi)
    std::vector<Pair> nextPairs_;  // the step's new list, kept for its capacity
    std::vector<Touch> gathered_;  // the step's touches in Bullet's order
    std::vector<Run> runs_;
    std::vector<Touch> touches_;   // the same, by pair
    EventList exits_, enters_, collisions_;
};

}  // namespace engine::detail
