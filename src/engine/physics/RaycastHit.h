#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

// The nearest collider a ray met.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if it has one
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// Bit i set: objects on layer i are hit.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

}  // namespace engine
