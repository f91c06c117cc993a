#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point where two colliders touch, as seen from the receiving side.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};   // unit, pointing from the other collider towards this one
    float separation = 0.0f;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What onCollisionEnter receives: the other party of a pair of solid colliders that
// has just started touching.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, if it has one
    GameObject* gameObject = nullptr;  // the other body's object, or the other collider's without a body
    Collider* thisCollider = nullptr;
    std::vector<ContactPoint> contacts;
    // The other body's velocity minus this one's, as they were before the step.
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
