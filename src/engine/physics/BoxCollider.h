#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (local units) around `center`.
class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& size);

protected:
    void buildShape(detail::ShapeData& out, const glm::vec3& scale, bool convex) const override;
    float volume(const glm::vec3& scale) const override;
    Aabb localBounds() const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
