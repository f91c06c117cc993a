/*
 * Turns an object to a heading, giving up early where none can be computed.
 */
#include "engine/paths/Facing.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace engine {

void faceDirection(Transform& t, const glm::vec3& direction) {
    const float length = glm::length(direction);
    if (length < 1e-6f) return;
    const glm::vec3 d = direction / length;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Within about 0.8 degrees of vertical, up gives no usable sideways axis.
    if (std::abs(glm::dot(d, up)) > 0.9999f) return;
    t.setRotation(glm::quatLookAtLH(d, up));
}

}  // namespace engine
