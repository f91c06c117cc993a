/*
 * Turns a list of 2D quads into triangles and draws them with OpenGL in list order, joining
 * neighbours that share a texture and clip. The constructor records the vertex layout once; each
 * draw sets its own state, then refills the single vertex buffer for each visible run.
 * Construction, drawing and destruction all need the GL context to be current.
 */
#include "engine/render/QuadBatch.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>

#include "engine/render/Shaders.h"

namespace engine {

namespace {

glm::u8vec4 toBytes(const glm::vec4& c) {
    // The added half turns the cut to whole bytes into rounding: 0.5 becomes 128, and 1 becomes
    // 255.5, stored as 255.
    const glm::vec4 k = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(k);
}

bool sameClip(const std::optional<glm::vec4>& a, const std::optional<glm::vec4>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || *a == *b;
}

}  // namespace

QuadBatch::QuadBatch() : program_("2D overlay", shaders::kQuadVertex, shaders::kQuadFragment) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The attribute calls below capture whichever buffer is bound here, so this must come before
    // them.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes 0 to 255 onto 0 to 1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, colour)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

int QuadBatch::draw(std::span<const Quad2D> quads, glm::ivec2 screen, const GpuResources& resources) {
    if (quads.empty() || screen.x <= 0 || screen.y <= 0) return 0;
    program_.use();
    glUniform2f(program_.uniform("uScreenSize"), static_cast<float>(screen.x), static_cast<float>(screen.y));
    glUniform1i(program_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 over an opaque pixel gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, screen.x, screen.y);

    int calls = 0;
    std::size_t start = 0;
    while (start < quads.size()) {
        // A run of quads with the same texture and clip goes in one call.
        std::size_t end = start + 1;
        // Only neighbours are joined, since moving a quad past another could change which one
        // covers which. Textures A, B, A therefore take three calls.
        while (end < quads.size() && quads[end].texture == quads[start].texture &&
               sameClip(quads[end].clip, quads[start].clip))
            ++end;
        vertices_.clear();
        for (std::size_t q = start; q < end; ++q) {
            const Quad2D& quad = quads[q];
            const glm::u8vec4 c = toBytes(quad.colour);
            // Fully see-through (a faded-out page): blending it would leave every pixel as it is.
            if (c.a == 0) continue;
            // Bottom-left, bottom-right, top-right, top-left; picture v grows downwards.
            glm::vec2 corners[4] = {quad.min, {quad.max.x, quad.min.y}, quad.max, {quad.min.x, quad.max.y}};
            const glm::vec2 uvs[4] = {{quad.uvTopLeft.x, quad.uvBottomRight.y},
                                      quad.uvBottomRight,
                                      {quad.uvBottomRight.x, quad.uvTopLeft.y},
                                      quad.uvTopLeft};
            if (quad.rotation != 0.0f) {
                const float s = std::sin(quad.rotation), co = std::cos(quad.rotation);
                for (auto& p : corners) {
                    // With y pointing up, a positive angle turns counter-clockwise: a quarter turn
                    // takes (1, 0) to (0, 1).
                    const glm::vec2 d = p - quad.pivot;
                    p = quad.pivot + glm::vec2(d.x * co - d.y * s, d.x * s + d.y * co);
                }
            }
            for (int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back(QuadVertex{corners[k], uvs[k], c});
        }
        // The whole run was see-through, so it costs no call and is not counted.
        if (vertices_.empty()) {
            start = end;
            continue;
        }
        if (quads[start].clip) {
            const glm::vec4 r = *quads[start].clip;
            glEnable(GL_SCISSOR_TEST);
            // Rounds outwards so partly covered pixels stay: 10.4 to 20.2 gives x0 = 10 and width
            // 11. The width and height stop at 0 because glScissor rejects negative ones.
            const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
            glScissor(x0, y0, std::max(0, static_cast<int>(std::ceil(r.z)) - x0),
                      std::max(0, static_cast<int>(std::ceil(r.w)) - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, resources.glTexture(quads[start].texture));
        // New storage for each run means the driver need not wait for earlier calls still reading
        // the old data.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
        ++calls;
        start = end;
    }
    // Depth testing and face culling stay off after this, so a later 3D pass has to enable them
    // itself.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
