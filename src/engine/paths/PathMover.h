#pragma once

#include <cstddef>

#include "engine/core/Component.h"

namespace engine {

class WaypointPath;

// Drives its own object along a WaypointPath at `speed` units per second of game time
// (so it holds still while the game is paused), once startMoving() is called. From
// wherever the object stands it heads for the next point (the first, to begin with);
// a point reached within a frame hands the rest of that frame's distance on to the
// next leg. At the last point it stops, or starts again from the first with `loop`.
// Destroying the component leaves the object where it stands.
class PathMover : public Component {
public:
    WaypointPath* path = nullptr;
    float speed = 5.0f;
    bool orientToPath = true;
    bool loop = false;

    void startMoving();
    void stopMoving() { moving_ = false; }
    bool isMoving() const { return moving_; }
    // Reached the last point (never, while looping).
    bool finished() const { return finished_; }
    // Index of the point it is heading for.
    std::size_t nextPoint() const { return next_; }

    void update() override;

    // Moves `distance` along the path at once, as a frame of that length would.
    void advance(float distance);

private:
    bool moving_ = false;
    bool finished_ = false;
    std::size_t next_ = 0;
};

}  // namespace engine
