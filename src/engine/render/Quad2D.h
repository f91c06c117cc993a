#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/render/GpuResources.h"

namespace engine {

// One textured, coloured rectangle of a 2D overlay (interface canvases, fades).
// Positions are output pixels with the origin at the BOTTOM-LEFT, like touch input.
// Texture coordinates are in picture space: (0, 0) is the texture's top-left corner
// and (1, 1) its bottom-right, the way glyph atlases and sprite sheets are laid out.
struct Quad2D {
    glm::vec2 min{0.0f};  // bottom-left corner
    glm::vec2 max{0.0f};  // top-right corner
    glm::vec2 uvTopLeft{0.0f, 0.0f};
    glm::vec2 uvBottomRight{1.0f, 1.0f};
    glm::vec4 colour{1.0f};  // multiplies the texture; alpha blends
    TextureHandle texture;   // none: plain colour
    float rotation = 0.0f;   // radians, counter-clockwise about `pivot`
    glm::vec2 pivot{0.0f};
    // Pixels outside this rectangle (x0, y0, x1, y1, origin bottom-left) are not drawn:
    // scroll areas.
    std::optional<glm::vec4> clip;
};

}  // namespace engine
