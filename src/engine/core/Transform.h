#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. World
// values are derived from the parent chain when first read after a change and kept
// until this transform or one of its ancestors is written again: the physics and the
// scripts read world poses far more often than anything moves.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& r);
    void setLocalScale(const glm::vec3& s);

    // Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    void setPositionAndRotation(const glm::vec3& world, const glm::quat& worldRotation);

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

    void translate(const glm::vec3& worldOffset) { setPosition(position() + worldOffset); }

    // Grows whenever this transform or one of its ancestors is written, so that a
    // physics body can tell an outside move (a teleport) from its own.
    std::uint64_t revision() const;

    // The owner moved under another parent: world values are derived anew.
    void parentChanged() { invalidate(); }

private:
    void touch() {
        ++revision_;
        invalidate();
    }
    // Marks this transform and everything below it stale. A stale transform's
    // descendants are always stale too, so the walk stops at one already marked.
    void invalidate();
    void refreshRevision() const;
    void refreshWorld() const;

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t revision_ = 0;

    // Derived from the chain; valid while the matching flag is clear.
    mutable bool revisionStale_ = true;
    mutable bool worldStale_ = true;
    mutable std::uint64_t worldRevision_ = 0;
    mutable bool matrixStale_ = true;   // localToWorld_ lags the world pose
    mutable bool inverseStale_ = true;  // worldToLocal_ lags localToWorld_
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
};

glm::quat quatFromEulerDegrees(const glm::vec3& degrees);
glm::vec3 eulerDegreesFromQuat(const glm::quat& q);

}  // namespace engine
