/*
 * Keeps a capsule's dimensions and derives its Bullet shape, volume and local bounds; buildShape()
 * and volume() share scaled() so that they agree.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/physics/detail/Bindings.h"

namespace engine {

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // direction_ indexes vectors below, so it must stay within 0 to 2.
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

// The larger cross-axis scale sets the radius, and both caps come off the height. With the default
// capsule and scale (1, 2, 3), radius is 0.5 * 3 = 1.5 and cylinder is 2 * 2 - 3 = 1. Too short a
// height leaves 0, a sphere.
void CapsuleCollider::scaled(const glm::vec3& scale, float& radius, float& cylinder) const {
    const glm::vec3 s = glm::abs(scale);
    const int a = (direction_ + 1) % 3, b = (direction_ + 2) % 3;
    radius = std::max(std::abs(radius_) * std::max(s[a], s[b]), 1e-4f);
    cylinder = std::max(std::abs(height_) * s[direction_] - 2.0f * radius, 0.0f);
}

void CapsuleCollider::buildShape(detail::ShapeData& out, const glm::vec3& scale, bool) const {
    float radius, cylinder;
    scaled(scale, radius, cylinder);
    if (direction_ == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
    else if (direction_ == 2)
        out.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    else
        out.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
}

float CapsuleCollider::volume(const glm::vec3& scale) const {
    float r, cylinder;
    scaled(scale, r, cylinder);
    return glm::pi<float>() * r * r * (cylinder + 4.0f / 3.0f * r);
}

Aabb CapsuleCollider::localBounds() const {
    glm::vec3 half(std::abs(radius_));
    // A height below the diameter still bounds a full sphere.
    half[direction_] = std::max(std::abs(height_) * 0.5f, std::abs(radius_));
    return {center() - half, center() + half};
}

}  // namespace engine
