/*
 * Keeps the settings of a hinge and tells the simulation when they change. A setter stores its
 * value and calls changed(), which queues the binding, so the constraint itself is not altered
 * here; without a binding the value just waits in its field. The joint and its connected body
 * refer to each other through connectedBody_ and connectedJoints_, which must be changed together.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Simulation.h"

namespace engine {

HingeJoint::~HingeJoint() {
    if (binding_) binding_->sim->detach(*this);
    if (connectedBody_) std::erase(connectedBody_->connectedJoints_, this);
}

void HingeJoint::onEnable() {
    if (auto* sim = detail::Simulation::of(runtime())) sim->attach(*this);
}

void HingeJoint::onDisable() {
    if (binding_) binding_->sim->detach(*this);
}

void HingeJoint::changed() {
    if (binding_) binding_->sim->queue(*binding_);
}

void HingeJoint::setConnectedBody(Rigidbody* body) {
    // Cleared before the comparison, because after the body was destroyed connectedBody_ is
    // already null: passing null then takes the early return, yet must still turn a lost
    // connection into one to the world.
    connectedBodyLost_ = false;
    if (connectedBody_ == body) {
        changed();
        return;
    }
    if (connectedBody_) std::erase(connectedBody_->connectedJoints_, this);
    connectedBody_ = body;
    // The early return above keeps a joint from being listed twice on the same body.
    if (body) body->connectedJoints_.push_back(this);
    connectedFrameKnown_ = false;
    changed();
}

void HingeJoint::setAnchor(const glm::vec3& local) {
    anchor_ = local;
    connectedFrameKnown_ = false;
    changed();
}

void HingeJoint::setAxis(const glm::vec3& local) {
    axis_ = local;
    connectedFrameKnown_ = false;
    changed();
}

void HingeJoint::setConnectedAnchor(const glm::vec3& local) {
    connectedAnchor_ = local;
    // With the automatic choice left on, the anchor given here could be replaced by a computed
    // one.
    autoConfigure_ = false;
    changed();
}

void HingeJoint::setAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigure_ = automatic;
    if (automatic) connectedFrameKnown_ = false;
    changed();
}

void HingeJoint::setEnableCollision(bool enable) {
    enableCollision_ = enable;
    changed();
}

void HingeJoint::setUseLimits(bool use) {
    useLimits_ = use;
    changed();
}

void HingeJoint::setLimits(float minDegrees, float maxDegrees) {
    // The order of the arguments does not matter: (30, -10) is stored as -10 to 30.
    minAngle_ = std::min(minDegrees, maxDegrees);
    maxAngle_ = std::max(minDegrees, maxDegrees);
    changed();
}

bool HingeJoint::connected() const { return binding_ && binding_->constraint; }

float HingeJoint::angle() const {
    if (!connected()) return 0.0f;
    return binding_->constraint->getHingeAngle() * 180.0f / glm::pi<float>();
}

}  // namespace engine
