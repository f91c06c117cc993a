#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// The six planes of a view volume, taken from a view-projection matrix; normals point
// inwards.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the box lies wholly outside one plane (conservative).
    bool intersects(const Bounds& box) const;
    bool contains(const glm::vec3& point) const;

private:
    std::array<glm::vec4, 6> planes_;
};

// Shortest distance from a point to a box (0 inside it).
float distanceToBounds(const glm::vec3& point, const Bounds& box);

}  // namespace engine
