/*
 * Sizes a ball for Bullet, for mass sharing and for bounds, taking the radius's magnitude each
 * time, so a negative radius acts like a positive one.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/detail/Bindings.h"

namespace engine {

namespace {
float largest(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
}  // namespace

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void SphereCollider::buildShape(detail::ShapeData& out, const glm::vec3& scale, bool) const {
    // The floor keeps a zero radius or scale from giving Bullet an empty ball; volume() has no
    // floor and returns 0 there.
    out.shape = std::make_unique<btSphereShape>(std::max(std::abs(radius_) * largest(scale), 1e-4f));
}

float SphereCollider::volume(const glm::vec3& scale) const {
    const float r = std::abs(radius_) * largest(scale);
    return 4.0f / 3.0f * glm::pi<float>() * r * r * r;
}

Aabb SphereCollider::localBounds() const {
    const glm::vec3 r(std::abs(radius_));
    return {center() - r, center() + r};
}

Aabb SphereCollider::bounds() const {
    const glm::vec3 c = transform().transformPoint(center());
    // Rotation cannot change a ball's extent: radius 0.5 at scale (1, -3, 2) reaches 1.5 along
    // each world axis.
    const glm::vec3 r(std::abs(radius_) * largest(transform().lossyScale()));
    return {c - r, c + r};
}

}  // namespace engine
