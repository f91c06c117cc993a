/*
 * Stores mesh pieces with their poses, then merges them into a single rendered child object.
 */
#include "scenes/SolidBatch.h"

#include <memory>
#include <optional>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

glm::u8vec4 vertexColour(const glm::vec3& colour) {
    return glm::u8vec4(glm::clamp(colour, 0.0f, 1.0f) * 255.0f, 255);
}

const engine::Mesh& SolidBatch::keep(engine::Mesh piece) {
    meshes.push_back(std::move(piece));
    return meshes.back();
}

// The empty colour leaves the piece its own vertex colours.
void SolidBatch::place(const engine::Mesh& kept, const glm::mat4& pose) { parts.push_back({&kept, pose, std::nullopt}); }

void SolidBatch::add(engine::Mesh piece, const glm::mat4& pose) { place(keep(std::move(piece)), pose); }

void SolidBatch::addTo(engine::GameObject& parent, const char* name, bool castShadows) const {
    if (parts.empty()) return;
    engine::GameObject& o = parent.createChild(name);
    auto mesh = std::make_shared<engine::Mesh>(engine::meshes::merge(parts));
    mesh->keepOnGpuOnly();  // scenery: nothing reads it back once it is built
    // A white material lets those vertex colours show unchanged.
    auto& renderer = o.addComponent<engine::MeshRenderer>(std::move(mesh), engine::Material::lit(glm::vec4(1.0f)));
    renderer.castShadows = castShadows;
}
