#pragma once

#include <glm/glm.hpp>

namespace engine {

class Transform;

// Turns `t` so that its +Z looks along `direction` (world), keeping world up. A zero or
// vertical direction has no heading and leaves the rotation as it is.
void faceDirection(Transform& t, const glm::vec3& direction);

}  // namespace engine
