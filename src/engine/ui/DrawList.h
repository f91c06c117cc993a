#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the interface hands to a renderer each frame: plain data, no behaviour.
//
// Coordinates are screen pixels with the origin at the bottom-left corner of the
// window and y growing upwards (the same convention as touches).
//
// Texture coordinates address the pixel array as stored: (0, 0) is the first byte
// of `pixels` (the top-left texel of an image stored top row first), u grows along
// a row and v grows down the rows. A quad's (u0, v0) belongs to its bottom-left
// corner (x, y) and (u1, v1) to its top-right corner (x + width, y + height); for a
// whole image stored top row first that is u0 = 0, v0 = 1, u1 = 1, v1 = 0.
namespace engine {

enum class UiPixelFormat : std::uint8_t {
    Rgba8,   // 4 bytes per texel, straight (not premultiplied) alpha
    Alpha8,  // 1 byte per texel, coverage: sample as (1, 1, 1, a) and multiply by the quad colour
};

// Texture 0 is plain white: a quad with texture 0 is filled with its colour.
inline constexpr std::uint32_t kUiWhiteTexture = 0;

struct UiQuad {
    float x = 0, y = 0, width = 0, height = 0;  // rectangle before rotation
    float u0 = 0, v0 = 1, u1 = 1, v1 = 0;       // see the texture-coordinate note above
    float r = 1, g = 1, b = 1, a = 1;           // straight alpha, multiplies the texel
    std::uint32_t texture = kUiWhiteTexture;
    // Radians, counter-clockwise, about the corner (x, y). 0 for nearly every quad;
    // a renderer maps a corner c to (x, y) + R(rotation) * (c - (x, y)).
    float rotation = 0;
};

// One canvas: draw its quads in order (later quads on top), with alpha blending
// and without depth testing.
struct UiCanvasBatch {
    std::string canvasName;
    int sortOrder = 0;
    std::vector<UiQuad> quads;
};

// A texture the quads of this frame refer to. `pixels` is null for a sprite whose
// image the renderer loads itself by `name`; otherwise it stays valid until the
// next draw list is built. Upload again whenever `revision` changes.
struct UiTextureView {
    std::uint32_t id = 0;
    std::string name;
    int width = 0, height = 0;
    UiPixelFormat format = UiPixelFormat::Rgba8;
    const std::uint8_t* pixels = nullptr;
    std::uint64_t revision = 0;
};

// Everything to draw over the 3D view this frame: canvases in drawing order
// (lowest sort order first), then the textures they use.
struct UiDrawList {
    int screenWidth = 0, screenHeight = 0;
    std::vector<UiCanvasBatch> canvases;
    std::vector<UiTextureView> textures;

    std::size_t quadCount() const {
        std::size_t n = 0;
        for (auto& c : canvases) n += c.quads.size();
        return n;
    }
};

}  // namespace engine
