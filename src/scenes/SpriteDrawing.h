#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/TextureRegistry.h"

// Drawing the interface's white-on-transparent sprites in code: a shape is a test
// "is this point inside", sampled 4 x 4 times a pixel so edges stay smooth at any tint.
namespace spritedrawing {

// Registers the shape under `name` in the interface's texture registry, once, and
// returns the name; it is drawn the first time the picture is shown. `inside` takes
// x, y in [0, 1], y down; `solid(x, y)` may say a pixel is wholly inside without
// sampling it.
template <class Inside, class Solid>
std::string draw(const std::string& name, int w, int h, const Inside& inside, const Solid& solid) {
    auto& registry = engine::TextureRegistry::shared();
    if (registry.contains(name)) return name;
    // White shapes: coverage alone (a byte a texel, drawn white in the quad's colour).
    registry.setPainter(name, w, h, engine::UiPixelFormat::Alpha8, [w, h, inside, solid] {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (solid(x, y)) continue;
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside((x + (sx + 0.5f) / 4.0f) / w, (y + (sy + 0.5f) / 4.0f) / h)) ++hits;
                px[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(hits * 255 / 16);
            }
        return px;
    });
    return name;
}

template <class Inside>
std::string draw(const std::string& name, int w, int h, const Inside& inside) {
    return draw(name, w, h, inside, [](int, int) { return false; });
}

inline bool inCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

inline bool inRing(float x, float y, float cx, float cy, float r0, float r1) {
    const float d = std::hypot(x - cx, y - cy);
    return d >= r0 && d <= r1;
}

inline bool inBox(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// Distance of p from the segment a-b.
inline float toSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

// Inside the closed polygon `outline` (even-odd rule).
inline bool inPolygon(const std::vector<glm::vec2>& outline, float x, float y) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const glm::vec2 a = outline[i], b = outline[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace spritedrawing

namespace spritedrawing {

// One coloured shape of a picture drawn in layers.
struct Layer {
    std::function<bool(float, float)> inside;  // x, y in [0, 1], y down
    glm::vec4 colour;                          // straight alpha
};

// A picture of coloured layers, later ones over earlier ones, sampled 4 x 4 a pixel,
// registered once under `name` as straight-alpha RGBA (so the quad drawing it takes a
// white tint) and drawn when first shown: one quad instead of one per layer.
inline std::vector<std::uint8_t> paintLayers(int w, int h, const std::vector<Layer>& layers) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            glm::vec4 premultiplied(0.0f);
            for (const Layer& layer : layers) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (layer.inside((x + (sx + 0.5f) / 4.0f) / w, (y + (sy + 0.5f) / 4.0f) / h)) ++hits;
                const float a = layer.colour.a * static_cast<float>(hits) / 16.0f;
                premultiplied = glm::vec4(glm::vec3(layer.colour) * a, a) + premultiplied * (1.0f - a);
            }
            std::uint8_t* out = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            const float a = premultiplied.a;
            const glm::vec3 straight = a > 0.0f ? glm::vec3(premultiplied) / a : glm::vec3(0.0f);
            for (int i = 0; i < 3; ++i)
                out[i] = static_cast<std::uint8_t>(std::clamp(straight[i], 0.0f, 1.0f) * 255.0f + 0.5f);
            out[3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return px;
}

inline std::string drawLayers(const std::string& name, int w, int h, const std::vector<Layer>& layers) {
    auto& registry = engine::TextureRegistry::shared();
    if (registry.contains(name)) return name;
    registry.setPainter(name, w, h, engine::UiPixelFormat::Rgba8, [w, h, layers] { return paintLayers(w, h, layers); });
    return name;
}

// `shape` shrunk to `share` of the square, about its middle.
inline std::function<bool(float, float)> shrunk(std::function<bool(float, float)> shape, float share) {
    return [shape = std::move(shape), share](float x, float y) {
        return shape(0.5f + (x - 0.5f) / share, 0.5f + (y - 0.5f) / share);
    };
}

}  // namespace spritedrawing
