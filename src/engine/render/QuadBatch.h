#pragma once

#include <span>
#include <vector>

#include "engine/render/GlShader.h"
#include "engine/render/Quad2D.h"

namespace engine {

// Draws 2D quads in as few calls as their textures and clip rectangles allow,
// keeping their order (later quads cover earlier ones).
class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Returns the number of draw calls made.
    int draw(std::span<const Quad2D> quads, glm::ivec2 screenSize, const GpuResources& resources);

private:
    struct QuadVertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::u8vec4 colour;
    };
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<QuadVertex> vertices_;
};

}  // namespace engine
