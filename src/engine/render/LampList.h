#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class Light;

// The lamps and headlights one mesh is lit by, packed as the lit shader reads them.
struct LampSet {
    static constexpr int kMax = 8;
    int count = 0;
    std::array<glm::vec4, kMax> position{};  // xyz, w = 1 / range^2
    std::array<glm::vec4, kMax> colour{};    // rgb times intensity, w = 2 for a spot
    std::array<glm::vec4, kMax> spot{};      // xyz direction, w = cos of the half angle
};

// A frame's lamps (point and spot lights), from which each mesh takes only those whose
// reach touches its bounds: most of the world is out of every lamp's range and is
// shaded without a lamp loop at all.
class LampList {
public:
    // Keeps the lights that can light anything: points and spots with intensity and range.
    void gather(const std::vector<Light*>& lights);
    bool empty() const { return lamps_.empty(); }
    // The lamps that reach the box, nearest first, at most LampSet::kMax.
    void select(const Bounds& box, LampSet& out) const;

private:
    struct Lamp {
        glm::vec3 position;
        float range;
        glm::vec4 packedPosition, colour, spot;
    };
    std::vector<Lamp> lamps_;
    mutable std::vector<std::pair<float, int>> reaching_;
};

}  // namespace engine
