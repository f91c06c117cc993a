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

// What a hint can tell of a pixel without sampling it.
enum class Pixel { Sample, Inside, Outside };

// How many of the 16 sample points of pixel (x, y) of a w x h picture are inside.
template <class Inside>
int sampleHits(const Inside& inside, int x, int y, int w, int h) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (inside((x + (sx + 0.5f) / 4.0f) / w, (y + (sy + 0.5f) / 4.0f) / h)) ++hits;
    return hits;
}

// Registers the shape under `name` in the interface's texture registry, once, and
// returns the name; it is drawn the first time the picture is shown. `inside` takes
// x, y in [0, 1], y down; `hint(x, y, w, h)` may say a pixel is wholly inside or
// outside, so large pictures sample only their edges. A hint must never guess: the
// picture is the same with or without it.
template <class Inside, class Hint>
std::string draw(const std::string& name, int w, int h, Inside inside, Hint hint) {
    auto& registry = engine::TextureRegistry::shared();
    if (registry.contains(name)) return name;
    // White shapes: coverage alone (a byte a texel, drawn white in the quad's colour).
    registry.setPainter(name, w, h, engine::UiPixelFormat::Alpha8, [w, h, inside, hint] {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Pixel known = hint(x, y, w, h);
                if (known == Pixel::Inside) continue;
                const int hits = known == Pixel::Outside ? 0 : sampleHits(inside, x, y, w, h);
                px[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(hits * 255 / 16);
            }
        return px;
    });
    return name;
}

template <class Inside>
std::string draw(const std::string& name, int w, int h, Inside inside) {
    return draw(name, w, h, inside, [](int, int, int, int) { return Pixel::Sample; });
}

// What pixel (x, y) of a w x h picture holds of the ring r0 <= distance <= r1 about
// (cx, cy), in the shapes' unit coordinates (r0 = 0: a disc). Inside or Outside only
// when the whole pixel is, by a margin far above any rounding of the shape's own test.
inline Pixel inAnnulus(int x, int y, int w, int h, float cx, float cy, float r0, float r1) {
    const float x0 = static_cast<float>(x) / w, x1 = static_cast<float>(x + 1) / w;
    const float y0 = static_cast<float>(y) / h, y1 = static_cast<float>(y + 1) / h;
    const float nx = std::clamp(cx, x0, x1) - cx, ny = std::clamp(cy, y0, y1) - cy;
    const float fx = std::max(std::abs(x0 - cx), std::abs(x1 - cx)), fy = std::max(std::abs(y0 - cy), std::abs(y1 - cy));
    const float nearest = std::sqrt(nx * nx + ny * ny), farthest = std::sqrt(fx * fx + fy * fy);
    constexpr float kMargin = 1e-4f;
    if (farthest < r0 - kMargin || nearest > r1 + kMargin) return Pixel::Outside;
    if (nearest > r0 + kMargin && farthest < r1 - kMargin) return Pixel::Inside;
    return Pixel::Sample;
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
    std::function<Pixel(int, int, int, int)> hint = {};  // as draw's; empty: sample every pixel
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
                const Pixel known = layer.hint ? layer.hint(x, y, w, h) : Pixel::Sample;
                const int hits = known == Pixel::Inside    ? 16
                                 : known == Pixel::Outside ? 0
                                                           : sampleHits(layer.inside, x, y, w, h);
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

// `shape` shrunk to `share` of the square, about its middle. The shape lies within
// the unit square, so the layer's hint can leave the margin around it unsampled.
inline Layer shrunk(std::function<bool(float, float)> shape, float share, glm::vec4 colour) {
    const float lo = 0.5f - share * 0.5f, hi = 0.5f + share * 0.5f;
    return {[shape = std::move(shape), share](float x, float y) {
                return shape(0.5f + (x - 0.5f) / share, 0.5f + (y - 0.5f) / share);
            },
            colour, [lo, hi](int x, int y, int w, int h) {
                constexpr float kMargin = 1e-4f;
                const bool outside = static_cast<float>(x + 1) / w < lo - kMargin || static_cast<float>(x) / w > hi + kMargin ||
                                     static_cast<float>(y + 1) / h < lo - kMargin || static_cast<float>(y) / h > hi + kMargin;
                return outside ? Pixel::Outside : Pixel::Sample;
            }};
}

}  // namespace spritedrawing
