#pragma once

#include "simulation/LevelLayout.h"

namespace engine {
class GameObject;
}

// Lays a level's track with its switches, and the devices beside it: switch windows
// with their path lights and the volumes that close them, signals with their alert
// and exit volumes, and level crossings with their gates.
class TracksideBuilder {
public:
    static constexpr float kSignalOffset = 3.0f;  // from the centre line, on the right
    static constexpr float kGateOffset = 3.4f;    // each barrier's post, either side of the line
    static constexpr float kRoadWidth = 8.0f;

    // The route in pieces under "Track", a switch (under "Switches", in the order the
    // train meets them) wherever the layout forks, each with its dead-end siding.
    static void buildTrack(engine::GameObject& levelObject, const TrackPath& path, const LevelLayout& layout);
    // Windows, signals and crossings; their volumes go under `triggers`.
    static void buildDevices(engine::GameObject& levelObject, engine::GameObject& triggers, const TrackPath& path,
                             const LevelLayout& layout);
};
