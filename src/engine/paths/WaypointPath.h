#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// An ordered list of points in its object's local space. Followers read it in world
// space, so moving the path's object moves the whole path.
class WaypointPath : public Component {
public:
    std::vector<glm::vec3> points;

    std::size_t size() const { return points.size(); }
    glm::vec3 worldPoint(std::size_t index) const;
    // Sum of the straight legs between consecutive points, in world units.
    float length() const;
};

}  // namespace engine
