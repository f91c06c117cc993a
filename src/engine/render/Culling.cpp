/*
 * Extracts the clip planes from a matrix and tests boxes and points against them, stopping at the
 * first plane that excludes the shape.
 */
#include "engine/render/Culling.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);  // rows of m
    // A visible point has -w <= x <= w in clip space, so row 3 plus row 0 is the left plane and
    // row 3 minus row 0 the right; y and z follow alike.
    planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::intersects(const Bounds& box) const {
    for (const auto& p : planes_) {
        // The box corner furthest along the plane normal.
        const glm::vec3 far(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                            p.z >= 0 ? box.max.z : box.min.z);
        // If even this corner is behind the plane, the whole box is.
        if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
    }
    return true;
}

bool Frustum::contains(const glm::vec3& point) const {
    for (const auto& p : planes_)
        if (glm::dot(glm::vec3(p), point) + p.w < 0.0f) return false;
    return true;
}

float distanceToBounds(const glm::vec3& point, const Bounds& box) {
    const glm::vec3 closest = glm::clamp(point, box.min, box.max);
    return glm::distance(point, closest);
}

}  // namespace engine
