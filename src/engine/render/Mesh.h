#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 colour{255, 255, 255, 255};  // multiplies the material colour
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    // The box around this one after `m` (the eight corners, transformed).
    Bounds transformed(const glm::mat4& m) const;
};

// Triangles in object space. Built in code (see MeshBuilders.h); the renderer uploads
// them on first use and again when revision() changes.
class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices, std::string name = {});

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Stays as it was when the geometry goes to the GPU only (see keepOnGpuOnly).
    std::size_t triangleCount() const { return triangles_; }
    const Bounds& bounds() const { return bounds_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Replaces the geometry (bounds follow).
    void set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    // Tints every vertex.
    void setColour(glm::u8vec4 colour);

    // For geometry nothing reads back once it is built (land, scenery): when the
    // renderer has uploaded it, the vertices and indices here are let go, and only the
    // bounds, the name and the triangle count stay. A renderer that has not seen the
    // mesh before cannot draw it after that; set() gives it geometry again.
    void keepOnGpuOnly() { gpuOnly_ = true; }
    bool gpuOnly() const { return gpuOnly_; }
    // Called by the renderer once it holds the geometry.
    void uploaded();

    std::uint64_t revision() const { return revision_; }

private:
    void computeBounds();

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::string name_;
    std::uint64_t revision_ = 0;
    std::size_t triangles_ = 0;
    bool gpuOnly_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
