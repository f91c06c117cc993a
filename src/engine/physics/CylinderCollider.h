#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A flat-ended drum: `radius` around an axis along local X, Y or Z, `halfLength`
// either side of `center`. A wheel set rolls on one.
class CylinderCollider : public Collider {
public:
    enum class Axis { X, Y, Z };

    float radius() const { return radius_; }
    void setRadius(float radius);
    float halfLength() const { return halfLength_; }
    void setHalfLength(float halfLength);
    Axis axis() const { return axis_; }
    void setAxis(Axis axis);

protected:
    void buildShape(detail::ShapeData& out, const glm::vec3& scale, bool convex) const override;
    float volume(const glm::vec3& scale) const override;
    Aabb localBounds() const override;

private:
    // Radius and half length at this scale: the radius follows the larger of the two
    // cross axes, the length its own axis.
    glm::vec2 scaled(const glm::vec3& scale) const;

    float radius_ = 0.5f;
    float halfLength_ = 0.5f;
    Axis axis_ = Axis::X;
};

}  // namespace engine
