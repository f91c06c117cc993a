#pragma once

#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilders.h"

// A palette colour (0 to 1 a channel) as a mesh's vertex colour.
glm::u8vec4 vertexColour(const glm::vec3& colour);

// Solids gathered into one mesh, so a whole set of scenery is one draw call. The
// deque keeps every piece where the parts point.
struct SolidBatch {
    std::deque<engine::Mesh> meshes;
    std::vector<engine::meshes::MeshPart> parts;

    // A piece placed many times: kept once here, then placed with `place`.
    const engine::Mesh& keep(engine::Mesh piece);
    void place(const engine::Mesh& kept, const glm::mat4& pose);
    // A piece placed once.
    void add(engine::Mesh piece, const glm::mat4& pose = glm::mat4(1.0f));
    // The merged mesh as a new child `name` of `parent`; nothing when the batch is empty.
    void addTo(engine::GameObject& parent, const char* name, bool castShadows = true) const;
};
