#pragma once

#include <vector>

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

    // Lighter stand-ins for the mesh far from the camera (track without its sleepers'
    // hidden faces, say). Each is drawn once the mesh's bounds are at least `from`
    // away, in the view and in the sun's shadow map alike; the mesh's own bounds still
    // decide what is culled. Kept in rising order of `from`.
    struct FarMesh {
        float from = 0.0f;
        MeshPtr mesh;
    };
    void setFarMeshes(std::vector<FarMesh> far);
    const std::vector<FarMesh>& farMeshes() const { return far_; }
    // What is drawn when the nearest point of the bounds is `distance` away.
    const MeshPtr& meshAt(float distance) const;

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
    // Opaque meshes are drawn by this first (lower first), then near to far. A large
    // backdrop that everything else stands on or in front of (a ground plane under the
    // land, far hills) goes later, so the pixels others cover are never shaded for it.
    int drawOrder = 0;

    // The mesh's bounds in world space (empty bounds at the origin without a mesh).
    Bounds worldBounds() const;

private:
    MeshPtr mesh_;
    std::vector<FarMesh> far_;
    MaterialPtr material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
