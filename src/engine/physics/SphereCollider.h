#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center`; the radius grows with the largest axis of the
// object's scale.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    Aabb bounds() const override;

protected:
    void buildShape(detail::ShapeData& out, const glm::vec3& scale, bool convex) const override;
    float volume(const glm::vec3& scale) const override;
    Aabb localBounds() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
