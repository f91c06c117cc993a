#pragma once

#include <string>

#include "simulation/LevelLayout.h"
#include "state/GameEnums.h"

namespace engine {
class GameObject;
}

// Lays out one level's world under a level object: the ground, the track along the
// route, the platforms, and the trigger volumes the engine runs through (speed
// limits, horn zones, the platform side and the station stops), the switches,
// signals and crossings, plus "TrainPos", where the train is built.
class LevelWorldBuilder {
public:
    static constexpr float kTriggerWidth = 5.0f;
    static constexpr float kTriggerHeight = 4.0f;
    // Platforms: the middle's distance from the centre line, width and top.
    static constexpr float kPlatformOffset = 3.2f;
    static constexpr float kPlatformWidth = 3.0f;
    static constexpr float kPlatformHeight = 0.9f;

    // Builds under `levelObject` (which keeps its identity pose). Returns the object
    // holding one station object per stop (each with its "StationStop" volume), in the
    // order the train reaches them; "RoadBlockers" holds a barrier past each station.
    static engine::GameObject& build(engine::GameObject& levelObject, const LevelLayout& layout);
    // A box volume of `kind` across the track, `length` long from `from` along the route.
    static engine::GameObject& volume(engine::GameObject& parent, const TrackPath& path, const std::string& name,
                                      float from, float length, eTRIGGER_STATE kind);
    // The same box with no description (a tutorial volume carries its own script).
    static engine::GameObject& triggerBox(engine::GameObject& parent, const TrackPath& path, const std::string& name,
                                          float from, float length);
};
