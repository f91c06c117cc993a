/*
 * Converts local points to world space and measures the path there.
 */
#include "engine/paths/WaypointPath.h"

#include "engine/core/Transform.h"

namespace engine {

// at() throws std::out_of_range for a bad index.
glm::vec3 WaypointPath::worldPoint(std::size_t index) const { return transform().transformPoint(points.at(index)); }

float WaypointPath::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += glm::distance(worldPoint(i - 1), worldPoint(i));
    return total;
}

}  // namespace engine
