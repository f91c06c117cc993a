#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace engine {

// RGBA, each 0..1, straight alpha.
using UiColor = glm::vec4;

// Axis-aligned rectangle: minimum corner and size, y up.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    static UiRect fromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Minimum edges inside, maximum edges outside, so that touching rectangles never
    // both claim a point on their shared edge.
    bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool empty() const { return !(width > 0 && height > 0); }
    UiRect intersect(const UiRect& o) const {
        const glm::vec2 lo = glm::max(min(), o.min());
        const glm::vec2 hi = glm::min(max(), o.max());
        if (hi.x <= lo.x || hi.y <= lo.y) return {lo.x, lo.y, 0, 0};
        return fromMinMax(lo, hi);
    }
    bool operator==(const UiRect&) const = default;
};

// 2D affine map p' = M p + t (rotation, scale and translation of interface elements).
struct UiAffine {
    glm::mat2 m{1.0f};
    glm::vec2 t{0.0f};

    glm::vec2 apply(glm::vec2 p) const { return m * p + t; }
    glm::vec2 applyVector(glm::vec2 v) const { return m * v; }
    UiAffine operator*(const UiAffine& o) const { return {m * o.m, m * o.t + t}; }
    float determinant() const { return glm::determinant(m); }
    bool invertible() const { return std::fabs(determinant()) > 1e-12f; }
    UiAffine inverse() const {
        const glm::mat2 inv = glm::inverse(m);
        return {inv, -(inv * t)};
    }
    static UiAffine translation(glm::vec2 d) { return {glm::mat2(1.0f), d}; }
    static UiAffine scaling(glm::vec2 s) { return {glm::mat2(s.x, 0.0f, 0.0f, s.y), glm::vec2(0.0f)}; }
    static UiAffine rotation(float radians) {
        const float c = std::cos(radians), s = std::sin(radians);
        return {glm::mat2(c, s, -s, c), glm::vec2(0.0f)};  // column-major
    }
};

// One finger (or the mouse) as the interface sees it: pixel position with the origin
// at the bottom-left of the window.
struct UiTouch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int id = 0;
    Phase phase = Phase::Began;
    glm::vec2 position{0.0f};
};

}  // namespace engine
