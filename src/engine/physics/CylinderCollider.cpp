/*
 * Describes a cylinder to the simulation as a Bullet shape, a volume and local bounds. The setters
 * store the raw value, sign included, and call shapeChanged(). buildShape() and volume() both
 * measure through scaled(), so they agree on the size, while localBounds() leaves the scale out.
 */
#include "engine/physics/CylinderCollider.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/physics/detail/Bindings.h"

namespace engine {

void CylinderCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CylinderCollider::setHalfLength(float halfLength) {
    halfLength_ = halfLength;
    shapeChanged();
}

void CylinderCollider::setAxis(Axis axis) {
    axis_ = axis;
    shapeChanged();
}

glm::vec2 CylinderCollider::scaled(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const int a = static_cast<int>(axis_);
    const float along = s[a];
    // The cross axes follow the chosen one cyclically: for Z, a is 2 and the indices are 0 and 1.
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    // The floor of 1e-4 keeps a zero radius, length or scale from giving a shape without
    // thickness.
    return {std::max(std::abs(radius_) * across, 1e-4f), std::max(std::abs(halfLength_) * along, 1e-4f)};
}

void CylinderCollider::buildShape(detail::ShapeData& out, const glm::vec3& scale, bool) const {
    const glm::vec2 rh = scaled(scale);
    switch (axis_) {
        case Axis::X:
            // rh.y, the half length, goes in the slot of the cylinder's own axis, the radius in
            // the other two.
            out.shape = std::make_unique<btCylinderShapeX>(btVector3(rh.y, rh.x, rh.x));
            break;
        case Axis::Y:
            out.shape = std::make_unique<btCylinderShape>(btVector3(rh.x, rh.y, rh.x));
            break;
        case Axis::Z:
            out.shape = std::make_unique<btCylinderShapeZ>(btVector3(rh.x, rh.x, rh.y));
            break;
    }
}

float CylinderCollider::volume(const glm::vec3& scale) const {
    const glm::vec2 rh = scaled(scale);
    return glm::pi<float>() * rh.x * rh.x * 2.0f * rh.y;
}

Aabb CylinderCollider::localBounds() const {
    glm::vec3 half(std::abs(radius_));
    half[static_cast<int>(axis_)] = std::abs(halfLength_);
    return {center() - half, center() + half};
}

}  // namespace engine
