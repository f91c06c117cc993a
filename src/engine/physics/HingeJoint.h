#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

namespace detail {
struct JointBinding;
class Simulation;
class Assembly;
}  // namespace detail

// Couples the Rigidbody on this object to `connectedBody` (or to the world when there
// is none) so that they may only turn about one axis through one point. The joint
// breaks when the component is destroyed or switched off or its object deactivated;
// while the connected body is out of the world the joint holds nothing.
class HingeJoint : public Component {
public:
    ~HingeJoint() override;

    Rigidbody* connectedBody() const { return connectedBody_; }
    void setConnectedBody(Rigidbody* body);

    // Pivot and axis in this object's local space.
    glm::vec3 anchor() const { return anchor_; }
    void setAnchor(const glm::vec3& local);
    glm::vec3 axis() const { return axis_; }
    void setAxis(const glm::vec3& local);

    // Pivot in the connected body's local space. Worked out from `anchor` when the
    // joint first connects unless set (which turns the automatic choice off).
    glm::vec3 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(const glm::vec3& local);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool automatic);

    // Whether the two coupled bodies still collide with each other (off by default).
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable);

    // Optional limits of the hinge angle, in degrees.
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    float minAngle() const { return minAngle_; }
    float maxAngle() const { return maxAngle_; }
    void setLimits(float minDegrees, float maxDegrees);

    // Whether the joint currently holds its bodies together.
    bool connected() const;
    // Current hinge angle in degrees (0 while not connected).
    float angle() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class Rigidbody;
    friend class detail::Simulation;
    friend class detail::Assembly;

    void changed();

    detail::JointBinding* binding_ = nullptr;
    Rigidbody* connectedBody_ = nullptr;
    glm::vec3 anchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    glm::vec3 connectedAnchor_{0.0f};
    glm::vec3 connectedAxis_{1.0f, 0.0f, 0.0f};  // the axis in the connected body's local space
    bool autoConfigure_ = true;
    bool connectedFrameKnown_ = false;  // connectedAnchor_/connectedAxis_ describe the coupling
    bool connectedBodyLost_ = false;    // the connected body was destroyed: hold nothing
    bool enableCollision_ = false;
    bool useLimits_ = false;
    float minAngle_ = -180.0f;
    float maxAngle_ = 180.0f;
};

}  // namespace engine
