#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule of total `height` (end to end) and `radius` along a local axis
// (0 = X, 1 = Y, 2 = Z).
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);

protected:
    void buildShape(detail::ShapeData& out, const glm::vec3& scale, bool convex) const override;
    float volume(const glm::vec3& scale) const override;
    Aabb localBounds() const override;

private:
    // Radius and cylinder length at the given scale.
    void scaled(const glm::vec3& scale, float& radius, float& cylinder) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
