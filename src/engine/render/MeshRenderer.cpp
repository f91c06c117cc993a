/*
 * Resolves what a renderer draws: setFarMeshes sorts the list that meshAt scans, and material()
 * swaps a shared material for a private copy on first use.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Material& MeshRenderer::material() {
    if (!material_) {
        material_ = std::make_shared<Material>();
        ownsMaterial_ = true;
    } else if (!ownsMaterial_) {
        material_ = material_->clone();
        ownsMaterial_ = true;
    }
    return *material_;
}

void MeshRenderer::setFarMeshes(std::vector<FarMesh> far) {
    // Stable, so of two entries with equal `from` the later one wins in meshAt.
    std::stable_sort(far.begin(), far.end(), [](const FarMesh& a, const FarMesh& b) { return a.from < b.from; });
    far_ = std::move(far);
}

const MeshPtr& MeshRenderer::meshAt(float distance) const {
    const MeshPtr* chosen = &mesh_;
    // With entries at 50 and 200, a distance of 120 takes the first.
    for (const FarMesh& f : far_) {
        if (distance < f.from) break;
        chosen = &f.mesh;
    }
    return *chosen;
}

Bounds MeshRenderer::worldBounds() const {
    const glm::mat4 m = transform().localToWorld();
    if (!mesh_) {
        const glm::vec3 p(m[3]);
        return Bounds{p, p};
    }
    return mesh_->bounds().transformed(m);
}

}  // namespace engine
