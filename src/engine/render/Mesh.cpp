/*
 * Holds triangle geometry and keeps bounds, triangle count and revision in step with it. set()
 * validates and takes over new data, then raises the revision, which tells GpuResources to upload
 * again; uploaded() afterwards drops the CPU copy if the mesh is marked for that.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace engine {

Bounds Bounds::transformed(const glm::mat4& m) const {
    Bounds out;
    // The box starts inside out, so the first corner replaces both ends.
    out.min = glm::vec3(std::numeric_limits<float>::max());
    out.max = glm::vec3(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 takes max.x, min.y, max.z.
        const glm::vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices, std::string name)
    : name_(std::move(name)) {
    set(std::move(vertices), std::move(indices));
}

void Mesh::set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    // Both checks come before any member is changed, so a throw from them leaves the old geometry
    // whole.
    if (indices.size() % 3 != 0) throw std::invalid_argument("mesh indices must come in triangles");
    for (auto i : indices)
        if (i >= vertices.size()) throw std::invalid_argument("mesh index points past the last vertex");
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    vertices_.shrink_to_fit();  // builders grow their vectors; a mesh lives long
    indices_.shrink_to_fit();
    triangles_ = indices_.size() / 3;
    computeBounds();
    ++revision_;
}

void Mesh::uploaded() {
    if (!gpuOnly_) return;
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    std::vector<Vertex>().swap(vertices_);
    std::vector<std::uint32_t>().swap(indices_);
}

// Needs the vertices still here, so tint a GPU-only mesh before its upload.
void Mesh::setColour(glm::u8vec4 colour) {
    for (auto& v : vertices_) v.colour = colour;
    ++revision_;
}

void Mesh::computeBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    bounds_.min = bounds_.max = vertices_.front().position;
    for (auto& v : vertices_) {
        bounds_.min = glm::min(bounds_.min, v.position);
        bounds_.max = glm::max(bounds_.max, v.position);
    }
}

}  // namespace engine
