#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "scenes/SceneryPlan.h"

struct ThemeStyle;

// The grid the land's tiles are cut from: which cells they cover (the land near the
// line) and the height of every corner, so what lies beyond can meet them corner for
// corner.
struct LandGrid {
    glm::vec2 origin{0.0f};
    int nx = 0, nz = 0;          // cells each way
    std::vector<float> heights;  // (nx + 1) * (nz + 1) corners, row by row
    std::vector<char> covered;   // nx * nz cells

    bool coveredAt(int i, int j) const {
        return i >= 0 && j >= 0 && i < nx && j < nz && covered[static_cast<std::size_t>(j * nx + i)];
    }
    glm::vec3 corner(int i, int j) const;
};

// The land around a level's line: hills and hollows that flatten out to the line's
// own level beside the track (so it runs through cuttings and along embankments),
// dip into river valleys under the bridges, rise over the tunnels and lie flat where
// the roads cross and the towns stand. Only looks: the wheels and the wrecks keep the
// flat ground the physics has.
class Terrain {
public:
    static constexpr float kTrackLevel = -0.46f;  // just under the ballast
    static constexpr float kFlatBeside = 9.0f;    // flat this far from the centre line
    static constexpr float kCell = 12.0f;
    static constexpr float kReach = 270.0f;       // land this far from the line; lowland beyond
    static constexpr float kFarLevel = -1.6f;
    static constexpr float kTunnelHill = 11.0f;   // the hill's top over a tunnel
    static constexpr float kTunnelOpen = 11.0f;   // land left open over a bore, each side of the line
    static constexpr float kRiverBed = -5.5f;
    static constexpr float kWaterLevel = -3.6f;

    Terrain(const LevelLayout& layout, const TrackPath& path, const SceneryPlan& plan, int theme);

    // The land's height at (x, z) of the ground plane.
    float height(glm::vec2 at) const;
    // Distance from the nearest point of the line and that point's route distance.
    void nearestLine(glm::vec2 at, float& lateral, float& along) const;

    // The land's heights on its grid, out to kReach from the line.
    LandGrid grid() const;
    // The land in tiles (each its own mesh, so the renderer can leave out what is off
    // screen), coloured by height and slope in the theme's colours.
    std::vector<engine::Mesh> tiles(const ThemeStyle& style, const LandGrid& grid) const;

private:
    // The line's samples in a tree of boxes over runs of consecutive samples: a point
    // asks only the runs whose box could hold a nearer sample than one already found.
    struct LineBox {
        glm::vec2 lo, hi;
        std::uint32_t begin = 0, end = 0;  // samples [begin, end)
        std::uint32_t left = 0, right = 0; // the two halves; 0 for a leaf
    };
    std::uint32_t addBoxes(std::uint32_t begin, std::uint32_t end);
    // The index of the nearest sample (the first of equals) and its squared distance.
    std::size_t nearestSample(glm::vec2 at, float& squared) const;
    float height(glm::vec2 at, float lateral, float along) const;
    float hills(glm::vec2 at) const;

    const SceneryPlan& plan_;
    std::vector<glm::vec3> line_;     // route samples (x, z, distance)
    std::vector<LineBox> boxes_;      // [0] holds every sample
    std::vector<glm::vec4> roads_;    // crossing roads: centre (x, z) and direction
    std::vector<glm::vec2> towns_;    // flat ground by the stations
    glm::vec2 lo_{0.0f}, hi_{0.0f};
    float amplitude_ = 8.0f;
    float seed_ = 0.0f;
};
