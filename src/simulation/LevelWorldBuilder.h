#pragma once

#include <string>

#include "simulation/LevelLayout.h"

namespace engine {
class GameObject;
}

// Lays out one level's world under a level object: the ground, the track along the
// route, the platforms, and the trigger volumes the engine runs through (speed
// limits, horn zones, the platform side and the station stops), plus "TrainPos",
// where the train is built.
class LevelWorldBuilder {
public:
    static constexpr float kTriggerWidth = 5.0f;
    static constexpr float kTriggerHeight = 4.0f;

    // Builds under `levelObject` (which keeps its identity pose). Returns the object
    // holding one station object per stop (each with its "StationStop" volume), in the
    // order the train reaches them; "RoadBlockers" holds a barrier past each station.
    static engine::GameObject& build(engine::GameObject& levelObject, const LevelLayout& layout);
};
