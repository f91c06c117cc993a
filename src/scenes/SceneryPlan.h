#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "simulation/LevelLayout.h"
#include "simulation/TrackRoute.h"

// Where a level's land does something: the rivers the line bridges, the hills it
// tunnels through, the towns by its stations. Worked out from the layout so that none
// of it lies where the line has work to do (platforms, crossings, switches, signals,
// signs and their sighting, passing tracks, camera shots, the run-off): the track,
// its triggers and stations never move for the scenery. The same level always gets
// the same plan.
struct SceneryPlan {
    struct River {
        float at = 0.0f;            // where it passes under the line (route distance)
        float turn = 0.0f;          // degrees off square across the line
        float halfSpan = 0.0f;      // the bridge, each way along the line from `at`
        glm::vec2 centre{0.0f};     // where it crosses, in the ground plane (x, z)
        glm::vec2 direction{0.0f};  // unit, across the line
        float reachBack = 0.0f, reachAhead = 0.0f;  // how far it runs each way from the line
    };
    struct Tunnel {
        float from = 0.0f, to = 0.0f;  // portals, route distances
    };
    struct Town {
        float at = 0.0f;  // beside this station (route distance)
        LevelLayout::Side side = LevelLayout::Side::Left;
    };

    static constexpr float kRiverHalfWidth = 7.0f;
    static constexpr float kBankWidth = 22.0f;   // from the water's edge up to the line's level
    static constexpr float kTunnelShortest = 40.0f;
    static constexpr float kTunnelLongest = 90.0f;

    std::vector<River> rivers;
    std::vector<Tunnel> tunnels;
    std::vector<Town> towns;

    // Stretches of the route (from, to) kept clear of bridges and tunnels.
    static std::vector<glm::vec2> busyStretches(const LevelLayout& layout, bool forTunnels);
    static SceneryPlan make(const LevelLayout& layout, const TrackPath& path);

    bool inTunnel(float distance) const;
    bool onBridge(float distance) const;
};
