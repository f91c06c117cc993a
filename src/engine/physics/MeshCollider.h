#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Triangles in the object's local space, shared between colliders that use them.
struct CollisionMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// A triangle mesh. Static and kinematic meshes collide triangle by triangle; a mesh
// on a moving body, a trigger mesh or one marked convex uses the convex hull of its
// vertices instead.
class MeshCollider : public Collider {
public:
    // Throws std::invalid_argument when the index count is not a multiple of three or
    // an index points past the vertices; the collider keeps its previous mesh then.
    void setMesh(std::shared_ptr<const CollisionMesh> mesh);
    void setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }

    bool convex() const { return convex_; }
    void setConvex(bool convex);

protected:
    void buildShape(detail::ShapeData& out, const glm::vec3& scale, bool convex) const override;
    float volume(const glm::vec3& scale) const override;
    Aabb localBounds() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
