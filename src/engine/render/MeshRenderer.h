#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const MeshPtr& mesh() const { return mesh_; }
    void setMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

    // The material as assigned, possibly shared with other renderers.
    const MaterialPtr& sharedMaterial() const { return material_; }
    void setSharedMaterial(MaterialPtr material) {
        material_ = std::move(material);
        ownsMaterial_ = false;
    }
    // This renderer's own material: the first call copies a shared one, so a colour
    // change or texture scroll touches only this renderer.
    Material& material();

    bool castShadows = true;
    bool receiveShadows = true;

    // The mesh's bounds in world space (empty bounds at the origin without a mesh).
    Bounds worldBounds() const;

private:
    MeshPtr mesh_;
    MaterialPtr material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
