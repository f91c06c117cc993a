#pragma once

#include "simulation/LevelLayout.h"

namespace engine {
class GameObject;
}
class TrackPath;

// What the layout puts beside the line besides the working volumes: a sign post by
// every speed-limit volume showing its number, a whistle board before every horn zone, the tutorial volumes, and the camera
// zones with their camera points.
class TracksideDressing {
public:
    // Distance of the sign posts from the centre line (on the right).
    static constexpr float kSignOffset = 3.4f;

    // `triggers` holds the level's trigger volumes (the speed-limit ones are read from
    // it); the tutorial and camera volumes are added to it.
    static void build(engine::GameObject& levelObject, engine::GameObject& triggers, const TrackPath& path,
                      const LevelLayout& layout);
};
