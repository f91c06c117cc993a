/*
 * Checks triangle data once in setMesh() and turns it into a Bullet shape on request: a convex
 * hull when the caller or convex_ asks for one, otherwise a triangle tree with edge information.
 * The scale is baked into the points as they are copied, so another scale needs another shape.
 * center() enters localBounds() but not buildShape().
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/detail/Bindings.h"
#include "engine/physics/detail/BulletConvert.h"

namespace engine {

void MeshCollider::setMesh(std::shared_ptr<const CollisionMesh> mesh) {
    // A null mesh is accepted and clears the collider. The checks all come before the assignment,
    // so a throw leaves mesh_ as it was, and buildShape() can index the vertices without testing
    // bounds again.
    if (mesh) {
        if (mesh->indices.size() % 3 != 0)
            throw std::invalid_argument("MeshCollider: " + std::to_string(mesh->indices.size()) +
                                        " indices is not a whole number of triangles");
        for (std::size_t i = 0; i < mesh->indices.size(); ++i)
            if (mesh->indices[i] >= mesh->vertices.size())
                throw std::invalid_argument("MeshCollider: index " + std::to_string(mesh->indices[i]) +
                                            " at position " + std::to_string(i) + " is past the " +
                                            std::to_string(mesh->vertices.size()) + " vertices");
        for (const glm::vec3& v : mesh->vertices)
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
                throw std::invalid_argument("MeshCollider: a vertex is not a finite number");
    }
    mesh_ = std::move(mesh);
    shapeChanged();
}

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    setMesh(std::make_shared<const CollisionMesh>(CollisionMesh{std::move(vertices), std::move(indices)}));
}

void MeshCollider::setConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    shapeChanged();
}

void MeshCollider::buildShape(detail::ShapeData& out, const glm::vec3& scale, bool convex) const {
    // Leaves out.shape as it came, so a caller has to expect that no shape was made.
    if (!mesh_ || mesh_->indices.empty()) return;
    if (convex || convex_) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The false puts off the bounding box update for each point; recalcLocalAabb() then does
        // it once for all of them.
        for (const glm::vec3& v : mesh_->vertices) hull->addPoint(detail::toBt(v * scale), false);
        hull->recalcLocalAabb();
        // A hull's margin lies outside it; keep it small so the hull stays true to size.
        hull->setMargin(0.01f);
        out.shape = std::move(hull);
        return;
    }
    // Asks for 32-bit indices and for vertices of three components rather than four.
    out.mesh = std::make_unique<btTriangleMesh>(true, false);
    const auto& v = mesh_->vertices;
    const auto& idx = mesh_->indices;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        out.mesh->addTriangle(detail::toBt(v[idx[i]] * scale), detail::toBt(v[idx[i + 1]] * scale),
                              detail::toBt(v[idx[i + 2]] * scale));
    // The shape points to the triangles without owning them, so out.mesh has to live as long as
    // the shape. The same holds for out.edges below.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
    out.edges = std::make_unique<btTriangleInfoMap>();
    // Comes after the tree is built, because it searches the shape for the neighbours of each
    // triangle; it also hands the map to the shape.
    btGenerateInternalEdgeInfo(shape.get(), out.edges.get());
    out.shape = std::move(shape);
}

float MeshCollider::volume(const glm::vec3& scale) const {
    if (!mesh_ || mesh_->vertices.empty()) return 0.0f;
    // An estimate from the bounding box, not the enclosed space: extents of 2, 1 and 3 at scale 2
    // give 4 * 2 * 6 = 48. center() cancels out in the subtraction, and a flat mesh aligned with
    // the axes gives 0.
    const Aabb b = localBounds();
    const glm::vec3 s = glm::abs((b.max - b.min) * scale);
    return s.x * s.y * s.z;
}

Aabb MeshCollider::localBounds() const {
    if (!mesh_ || mesh_->vertices.empty()) return {center(), center()};
    Aabb b{mesh_->vertices.front(), mesh_->vertices.front()};
    for (const glm::vec3& v : mesh_->vertices) b.encapsulate(v);
    return {b.min + center(), b.max + center()};
}

}  // namespace engine
