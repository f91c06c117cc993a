#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/TrackRoute.h"

namespace engine {
class Resources;
}

// One level as it lies along the track (assets/levels/levelNN.json): the route, where
// the train starts, its stations and what stands beside the line. Distances are
// metres along the route from its start.
struct LevelLayout {
    enum class Side { Left, Right };
    struct Station {
        float at = 0.0f;  // middle of the stop zone
        Side side = Side::Left;
    };
    struct SpeedLimit {
        float at = 0.0f;
        int limit = 0;
    };
    struct HornZone {
        float at = 0.0f;  // where the zone begins
        float length = 0.0f;
    };

    int level = 0;
    int theme = 0;
    TrackRoute route;
    float trainStart = 0.0f;  // the engine's front, at the first platform
    Side startSide = Side::Left;
    std::vector<Station> stations;
    std::vector<SpeedLimit> speedLimits;
    std::vector<HornZone> hornZones;

    static constexpr float kStationLength = 60.0f;  // platform and stop zone
};

// Reads a layout; `label` names it in messages. On a bad layout returns nothing and
// sets `error` to "<label>: <what is wrong>", naming the field.
std::optional<LevelLayout> parseLevelLayout(std::string_view json, const std::string& label, std::string& error);

// levels/levelNN.json for level n (1-based) from the game's resources.
std::optional<LevelLayout> loadLevelLayout(const engine::Resources& resources, int level, std::string& error);
