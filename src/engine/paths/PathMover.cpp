/*
 * Moves an object along a path by a distance per frame. While moving_ is set, update() turns speed
 * and frame time into a distance; advance() spends it leg by leg and clears moving_ at the end of
 * a path that does not loop.
 */
#include "engine/paths/PathMover.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/paths/Facing.h"
#include "engine/paths/WaypointPath.h"

namespace engine {

void PathMover::startMoving() {
    if (!path || path->size() == 0) return;
    if (finished_ && !loop) return;  // at the end already: nothing left to drive
    moving_ = true;
}

void PathMover::update() {
    if (moving_) advance(speed * runtime().clock().deltaTime());
}

void PathMover::advance(float distance) {
    if (!path || path->size() == 0) {
        moving_ = false;
        return;
    }
    // A looping path whose points all coincide would never use up the distance.
    std::size_t legsLeft = path->size() + 1;
    while (distance > 0.0f && legsLeft-- > 0) {
        const glm::vec3 here = transform().position();
        const glm::vec3 target = path->worldPoint(next_);
        const glm::vec3 delta = target - here;
        const float gap = glm::length(delta);
        if (orientToPath) faceDirection(transform(), delta);
        if (gap > distance) {
            // Spends the rest inside this leg; gap exceeds a positive distance, so the division is
            // defined. From x = 0 with points at 1 and 3, a distance of 2 uses 1 on the first leg
            // and ends at x = 2.
            transform().setPosition(here + delta * (distance / gap));
            return;
        }
        transform().setPosition(target);
        distance -= gap;
        if (++next_ < path->size()) continue;
        if (!loop) {
            next_ = path->size() - 1;
            moving_ = false;
            finished_ = true;
            return;
        }
        next_ = 0;
    }
}

}  // namespace engine
