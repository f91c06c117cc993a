#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class HingeJoint;

namespace detail {
struct BodyBinding;
class Simulation;
class Assembly;
}  // namespace detail

// Makes its object a simulated body. The colliders on the object and on its children
// (up to the next Rigidbody below) give it its shape, centre of mass and inertia.
// The world moves the object's Transform after every step; writing the Transform
// from outside teleports the body.
//
// Drag is the engine's velocity damping: every step the velocity is multiplied by
// 1 / (1 + drag * dt), so drag 0 lets a body coast and drag 50 all but holds it.
class Rigidbody : public Component {
public:
    static constexpr float kDefaultMaxAngularVelocity = 7.0f;

    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);  // values below 1e-7 are raised to it
    float drag() const { return drag_; }
    void setDrag(float drag);  // negative values count as 0
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // A kinematic body follows its Transform and pushes dynamic bodies; forces do not
    // move it.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);
    // |angular velocity| is clamped to this after every step (radians per second).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const glm::vec3& velocity);

    // Centre of mass in the object's local space: worked out from the colliders unless
    // set.
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(const glm::vec3& local);
    void resetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Torque about axes of the object's own (the wheel's local X, say).
    void addRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);
    // A push away from `center` that falls off linearly to nothing at `radius` (radius
    // 0: full force at any distance). `upwardsModifier` lowers the centre by that much
    // for the direction only, so the body is thrown upwards as well.
    void addExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // A body at rest for a while sleeps until something touches, pushes or moves it.
    // Bodies that are driven every frame may turn sleeping off.
    bool isSleeping() const;
    void wakeUp();
    void sleep();
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void setSleepingAllowed(bool allowed);

    bool inWorld() const { return binding_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class HingeJoint;
    friend class detail::Simulation;
    friend class detail::Assembly;

    void applyForce(const glm::vec3& force, const glm::vec3* worldPoint, ForceMode mode);
    void applyConstraintFactors();

    detail::BodyBinding* binding_ = nullptr;
    std::vector<HingeJoint*> connectedJoints_;  // joints whose connected body this is
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool sleepingAllowed_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    std::optional<glm::vec3> centerOfMass_;
    // Kept while the body is out of the world, and handed to it when it joins.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};

}  // namespace engine
