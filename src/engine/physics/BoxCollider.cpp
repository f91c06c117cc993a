/*
 * Turns a box's size into a Bullet shape, a volume and local bounds.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/detail/Bindings.h"
#include "engine/physics/detail/BulletConvert.h"

namespace engine {

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider::buildShape(detail::ShapeData& out, const glm::vec3& scale, bool) const {
    // Bullet takes half extents. The absolute value copes with mirrored scales, and the floor
    // keeps a flat box from having zero thickness.
    const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(detail::toBt(half));
    // Bullet keeps its margin inside the box; a thin box needs a thinner one.
    const float thinnest = std::min({half.x, half.y, half.z});
    // With a margin of 0.04, a thinnest half extent of 0.05 is under 0.08, so the margin becomes
    // 0.025.
    if (thinnest < 2.0f * box->getMargin()) box->setMargin(thinnest * 0.5f);
    out.shape = std::move(box);
}

float BoxCollider::volume(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(size_ * scale);
    return s.x * s.y * s.z;
}

Aabb BoxCollider::localBounds() const {
    const glm::vec3 half = glm::abs(size_) * 0.5f;
    return {center() - half, center() + half};
}

}  // namespace engine
