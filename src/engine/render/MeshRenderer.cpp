#include "engine/render/MeshRenderer.h"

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

Bounds MeshRenderer::worldBounds() const {
    const glm::mat4 m = transform().localToWorld();
    if (!mesh_) {
        const glm::vec3 p(m[3]);
        return Bounds{p, p};
    }
    return mesh_->bounds().transformed(m);
}

}  // namespace engine
