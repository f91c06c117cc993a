#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A value a hair under 360 after rounding reads as 0, as a designer would expect.
    if (d >= 359.9999f) d = 0.0f;
    return d;
}
}  // namespace

glm::quat quatFromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 eulerDegreesFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    const float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    touch();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    touch();
}

glm::vec3 Transform::localEulerAngles() const { return eulerDegreesFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(quatFromEulerDegrees(degrees)); }
glm::vec3 Transform::eulerAngles() const { return eulerDegreesFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEulerDegrees(degrees)); }

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

void Transform::invalidate() {
    if (revisionStale_ && worldStale_) return;
    revisionStale_ = true;
    worldStale_ = true;
    for (const auto& child : owner_.children()) child->transform().invalidate();
}

void Transform::refreshRevision() const {
    const Transform* p = parent();
    worldRevision_ = p ? revision_ + p->revision() : revision_;
    revisionStale_ = false;
}

// The same products, in the same order, as walking the chain on every read would
// give, so cached and fresh values agree to the bit. The matrix is left for when it is
// asked for: most moved objects (vehicles on paths, bodies written back by the
// physics) are only asked where they are, and their matrix would be thrown away at the
// next move.
void Transform::refreshWorld() const {
    if (const Transform* p = parent()) {
        worldPosition_ = glm::vec3(p->localToWorld() * glm::vec4(localPosition_, 1.0f));
        worldRotation_ = p->rotation() * localRotation_;
        worldScale_ = p->lossyScale() * localScale_;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
    matrixStale_ = true;
    inverseStale_ = true;
}

glm::mat4 Transform::localToWorld() const {
    if (worldStale_) refreshWorld();
    if (matrixStale_) {
        const Transform* p = parent();
        localToWorld_ = p ? p->localToWorld() * localMatrix() : localMatrix();
        matrixStale_ = false;
    }
    return localToWorld_;
}

// Kept like the forward matrix: children placed in world terms (a body written back
// by the physics, a vehicle on its path) ask their parent for it on every move.
glm::mat4 Transform::worldToLocal() const {
    if (inverseStale_ || worldStale_) {
        worldToLocal_ = glm::inverse(localToWorld());
        inverseStale_ = false;
    }
    return worldToLocal_;
}

glm::vec3 Transform::position() const {
    if (worldStale_) refreshWorld();
    return worldPosition_;
}

glm::quat Transform::rotation() const {
    if (worldStale_) refreshWorld();
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    if (worldStale_) refreshWorld();
    return worldScale_;
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* p = parent();
    setLocalPosition(p ? glm::vec3(p->worldToLocal() * glm::vec4(world, 1.0f)) : world);
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::setPositionAndRotation(const glm::vec3& world, const glm::quat& worldRotation) {
    setPosition(world);
    setRotation(worldRotation);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

std::uint64_t Transform::revision() const {
    if (revisionStale_) refreshRevision();
    return worldRevision_;
}

}  // namespace engine
