/*
 * Turns one element rectangle into at most one screen-space quad and appends it to the caller's
 * list. An upright rectangle is unmirrored, then cut to the clip rectangle together with its
 * texture coordinates; a turned one goes out whole and unclipped, with its angle.
 */
#include "engine/ui/Graphic.h"

#include <cmath>
#include <utility>

namespace engine {

void appendUiQuad(std::vector<UiQuad>& out, const UiGeometry& g, const UiRect& local, float u0, float v0, float u1,
                  float v1, UiColor color, std::uint32_t texture, const std::optional<UiRect>& clip) {
    if (local.width <= 0 || local.height <= 0 || color.a <= 0.0f) return;
    UiQuad q;
    q.r = color.r;
    q.g = color.g;
    q.b = color.b;
    q.a = color.a;
    q.texture = texture;
    const glm::mat2& m = g.toScreen.m;
    // A half turn also leaves these terms near zero; it arrives below as two negative scales and
    // the swaps handle it. A quarter turn takes the rotated path.
    const bool axisAligned = std::fabs(m[0][1]) < 1e-6f && std::fabs(m[1][0]) < 1e-6f;
    if (!axisAligned) {
        // Turned: keep the quad whole, described by its first corner and its turn.
        const glm::vec2 origin = g.toScreen.apply(local.min());
        const glm::vec2 ex = g.toScreen.applyVector({local.width, 0.0f});
        const glm::vec2 ey = g.toScreen.applyVector({0.0f, local.height});
        q.x = origin.x;
        q.y = origin.y;
        q.width = glm::length(ex);
        q.height = glm::length(ey);
        q.rotation = std::atan2(ex.y, ex.x);
        q.u0 = u0, q.v0 = v0, q.u1 = u1, q.v1 = v1;
        out.push_back(q);
        return;
    }
    glm::vec2 lo = g.toScreen.apply(local.min());
    glm::vec2 hi = g.toScreen.apply(local.max());
    // A negative scale mirrors the element: swap the edges and their texture coordinates.
    if (hi.x < lo.x) std::swap(lo.x, hi.x), std::swap(u0, u1);
    if (hi.y < lo.y) std::swap(lo.y, hi.y), std::swap(v0, v1);
    if (clip) {
        const glm::vec2 clo = glm::max(lo, clip->min());
        const glm::vec2 chi = glm::min(hi, clip->max());
        if (chi.x <= clo.x || chi.y <= clo.y) return;
        // The overlap is not empty here, so both sizes are above zero and can be divided by.
        const glm::vec2 size = hi - lo;
        auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
        // An edge from 0 to 100 with u from 0 to 1, clipped to 25..75, gets u from 0.25 to 0.75.
        const float nu0 = lerp(u0, u1, (clo.x - lo.x) / size.x), nu1 = lerp(u0, u1, (chi.x - lo.x) / size.x);
        const float nv0 = lerp(v0, v1, (clo.y - lo.y) / size.y), nv1 = lerp(v0, v1, (chi.y - lo.y) / size.y);
        u0 = nu0, u1 = nu1, v0 = nv0, v1 = nv1;
        lo = clo;
        hi = chi;
    }
    if (hi.x - lo.x <= 0 || hi.y - lo.y <= 0) return;
    q.x = lo.x;
    q.y = lo.y;
    q.width = hi.x - lo.x;
    q.height = hi.y - lo.y;
    q.u0 = u0, q.v0 = v0, q.u1 = u1, q.v1 = v1;
    out.push_back(q);
}

}  // namespace engine
