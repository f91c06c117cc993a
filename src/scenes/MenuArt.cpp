/*
 * Paints the menu's sprites from formulas and returns the name under which the texture registry
 * knows them. Most functions hand draw() a test that says whether a point, in coordinates from 0
 * to 1 with y growing downwards, belongs to the shape. Some add a second function that settles
 * whole pixels as inside or outside, so that just the doubtful ones are sampled. The gradient and
 * the press glow need graded values instead of a yes or no, so they give the registry a painter
 * that fills the bytes themselves. The name is the cache key, so whatever changes the picture has
 * to be part of it.
 */
#include "scenes/MenuArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

#include "engine/ui/TextureRegistry.h"
#include "scenes/SpriteDrawing.h"

namespace menuart {

using namespace spritedrawing;

namespace {

constexpr int kIcon = 128;
constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

// The radius may be at most half the shorter side, otherwise the clamps below get a lower bound
// above the upper one. Size and radius are in the name, so each combination is a texture of its
// own, such as "ui/rounded_240x92_30".
std::string roundedBox(int width, int height, int radius) {
    const std::string name =
        "ui/rounded_" + std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(radius);
    const float w = static_cast<float>(width), h = static_cast<float>(height), r = static_cast<float>(radius);
    // Only the corners are round: a pixel in the band across the middle or the band down
    // it is covered whole (panels are large, and sampling all of them slowed the start).
    auto inBand = [=](int px, int size) { return px >= radius && px + 1 <= size - radius; };
    return draw(
        name, width, height,
        [=](float u, float v) {
            const float x = u * w, y = v * h;
            // Takes the nearest point of the rectangle shrunk by the radius and asks whether it
            // lies within r. With r = 30 the corner point (10, 10) is measured from (30, 30): 400
            // + 400 = 800 is under 900, so it is inside; (5, 5) gives 1250 and is outside.
            const float cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        },
        [=](int x, int y, int, int) {
            // One band is enough: a pixel away from the corners in either direction cannot touch
            // an arc. What remains are the four corner squares.
            return inBand(x, width) || inBand(y, height) ? Pixel::Inside : Pixel::Sample;
        });
}

std::string roundedRing(int width, int height, int radius, int thickness) {
    const std::string name = "ui/ring_" + std::to_string(width) + "x" + std::to_string(height) + "_" +
                             std::to_string(radius) + "_" + std::to_string(thickness);
    const float w = static_cast<float>(width), h = static_cast<float>(height), r = static_cast<float>(radius);
    // Reducing the radius by the thickness gives both arcs the same centre, so the rim is as wide
    // round the corner as along the edges: 30 and 5 give an inner radius of 25.
    const float t = static_cast<float>(thickness), inner = std::max(0.0f, r - t);
    auto inRounded = [](float x, float y, float x0, float y0, float x1, float y1, float rr) {
        const float cx = std::clamp(x, x0 + rr, x1 - rr), cy = std::clamp(y, y0 + rr, y1 - rr);
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= rr * rr;
    };
    // Away from the corners the rim is a band `thickness` wide along each edge: a pixel
    // wholly in the band is inside, one wholly within the inner edge outside.
    auto straight = [=](int px, int size) { return px >= radius && px + 1 <= size - radius; };
    // Sorts a pixel by its position across the rim. For a height of 92 and a thickness of 5, rows
    // 0 to 4 and 87 to 91 are inside and rows 5 to 86 outside.
    auto across = [=](int px, int size) {
        if (px + 1 <= thickness || px >= size - thickness) return Pixel::Inside;
        return px >= thickness && px + 1 <= size - thickness ? Pixel::Outside : Pixel::Sample;
    };
    return draw(
        name, width, height,
        [=](float u, float v) {
            const float x = u * w, y = v * h;
            return inRounded(x, y, 0.0f, 0.0f, w, h, r) && !inRounded(x, y, t, t, w - t, h - t, inner);
        },
        [=](int x, int y, int, int) {
            // The shortcut needs the straight part to begin beyond the rim. With radius 2 and
            // thickness 5, column 3 would count as straight and be called outside at mid-height,
            // although it lies in the left rim.
            if (radius < thickness) return Pixel::Sample;
            if (straight(x, width)) return across(y, height);
            if (straight(y, height)) return across(x, width);
            return Pixel::Sample;
        });
}

std::string listArrow(bool up) {
    // y grows downwards, so the upward arrow has its tip at 0.28 and its base at 0.72.
    const std::vector<glm::vec2> outline = up ? std::vector<glm::vec2>{{0.15f, 0.72f}, {0.85f, 0.72f}, {0.5f, 0.28f}}
                                              : std::vector<glm::vec2>{{0.15f, 0.28f}, {0.85f, 0.28f}, {0.5f, 0.72f}};
    return draw(up ? "ui/list_arrow_up" : "ui/list_arrow_down", 64, 64,
                [outline](float x, float y) { return inPolygon(outline, x, y); });
}

// Unlike the shapes it carries its own colours. They are part of the name to three decimals, so
// two pairs that agree that far share one texture.
std::string gradient(glm::vec3 top, glm::vec3 bottom) {
    // Components from 0 to 1 make a name of 47 characters, well within the buffer.
    char key[96];
    std::snprintf(key, sizeof key, "ui/gradient_%.3f_%.3f_%.3f_%.3f_%.3f_%.3f", top.r, top.g, top.b, bottom.r, bottom.g,
                  bottom.b);
    auto& registry = engine::TextureRegistry::shared();
    if (registry.contains(key)) return key;
    // One pixel wide, as the colour changes from row to row only; the Image stretches it sideways.
    constexpr int h = 256;
    registry.setPainter(key, 1, h, engine::UiPixelFormat::Rgba8, [top, bottom] {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(h) * 4);
        for (int y = 0; y < h; ++y) {
            const float t = static_cast<float>(y) / (h - 1);
            // Smoothstep, which flattens the blend at both ends so that no edge shows: a quarter
            // of the way down the mix is 0.156 instead of 0.25.
            const glm::vec3 c = glm::mix(top, bottom, t * t * (3.0f - 2.0f * t));
            // The conversion cuts off the fraction, so 0.5 becomes 127; components are expected
            // between 0 and 1.
            for (int i = 0; i < 3; ++i)
                px[static_cast<std::size_t>(y) * 4 + i] = static_cast<std::uint8_t>(c[i] * 255.0f);
            px[static_cast<std::size_t>(y) * 4 + 3] = 255;
        }
        return px;
    });
    return key;
}

std::string soundIcon(bool on) {
    return draw(on ? "ui/icon_sound_on" : "ui/icon_sound_off", kIcon, kIcon, [on](float x, float y) {
        // The speaker: a box and a cone opening to the right.
        if (inBox(x, y, 0.14f, 0.38f, 0.32f, 0.62f)) return true;
        if (x >= 0.30f && x <= 0.52f) {
            // The half height grows from 0.12 at x = 0.30, the half height of the box it joins, to
            // 0.34 at x = 0.52.
            const float half = 0.12f + (x - 0.30f) / 0.22f * 0.22f;
            if (std::abs(y - 0.5f) <= half) return true;
        }
        if (on) {
            // Two sound waves.
            for (float r : {0.14f, 0.26f}) {
                // Both arcs are centred on the mouth of the cone. The limit on x drops their left
                // side, and the limit on y trims their ends in proportion to the radius, to 0.112
                // and 0.208 from the middle.
                if (x > 0.56f && inRing(x, y, 0.52f, 0.5f, r - 0.035f, r + 0.035f) && std::abs(y - 0.5f) < r * 0.8f)
                    return true;
            }
            return false;
        }
        // A cross where the waves would be.
        const glm::vec2 p{x, y};
        // Being within 0.05 of a segment makes a stroke 0.1 wide with round ends; the other
        // strokes in these icons are made the same way.
        return toSegment(p, {0.62f, 0.36f}, {0.88f, 0.64f}) < 0.05f ||
               toSegment(p, {0.62f, 0.64f}, {0.88f, 0.36f}) < 0.05f;
    });
}

std::string gearIcon() {
    return draw("ui/icon_gear", kIcon, kIcon, [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f;
        const float d = std::hypot(dx, dy);
        if (d < 0.13f) return false;  // the hole
        const float a = std::atan2(dy, dx);
        // The cosine peaks eight times in a turn, which gives eight teeth. The threshold of 0.2
        // makes a tooth about 20 of its 45 degrees wide.
        const float tooth = std::cos(a * 8.0f) > 0.2f ? 0.40f : 0.31f;
        return d <= tooth;
    }, [](int x, int y, int w, int h) {
        // Solid between the hole and the roots of the teeth, empty beyond their tips.
        if (inAnnulus(x, y, w, h, 0.5f, 0.5f, 0.13f, 0.31f) == Pixel::Inside) return Pixel::Inside;
        return inAnnulus(x, y, w, h, 0.5f, 0.5f, 0.13f, 0.40f) == Pixel::Outside ? Pixel::Outside : Pixel::Sample;
    });
}

std::string podiumIcon() {
    return draw("ui/icon_podium", kIcon, kIcon, [](float x, float y) {
        // The three steps share a base at 0.84 and touch at the sides; the middle is tallest, then
        // the left, then the right.
        return inBox(x, y, 0.14f, 0.50f, 0.38f, 0.84f) || inBox(x, y, 0.38f, 0.24f, 0.62f, 0.84f) ||
               inBox(x, y, 0.62f, 0.62f, 0.86f, 0.84f);
    });
}

std::string starIcon() {
    // Five points: the outline alternates between an outer and an inner radius.
    std::vector<glm::vec2> outline;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * kPi / 5.0f;
        const float r = i % 2 == 0 ? 0.42f : 0.18f;
        // Point 0 is the top one, at (0.5, 0.12). A five-pointed star reaches less far down than
        // up, so its centre sits at 0.54; the lowest points then end at 0.88 and the margins
        // match.
        outline.push_back({0.5f + r * std::sin(a), 0.54f - r * std::cos(a)});
    }
    return draw("ui/icon_star", kIcon, kIcon, [outline](float x, float y) { return inPolygon(outline, x, y); });
}

std::string coinIcon() {
    return draw("ui/icon_coin", kIcon, kIcon, [](float x, float y) {
        // The stamped ring is a transparent gap, so it shows whatever lies behind the coin.
        return inCircle(x, y, 0.5f, 0.5f, 0.44f) && !inRing(x, y, 0.5f, 0.5f, 0.30f, 0.35f);
    });
}

std::string playerIcon(bool signedIn) {
    return draw(signedIn ? "ui/icon_player_in" : "ui/icon_player_out", kIcon, kIcon, [signedIn](float x, float y) {
        // The figure stands left of the middle in both states, so it does not jump when the tick
        // appears at its right.
        if (inCircle(x, y, 0.44f, 0.34f, 0.16f)) return true;
        // Shoulders: the top half of an ellipse.
        const float ex = (x - 0.44f) / 0.30f, ey = (y - 0.86f) / 0.30f;
        if (y <= 0.86f && ex * ex + ey * ey <= 1.0f) return true;
        if (!signedIn) return false;
        const glm::vec2 p{x, y};
        return toSegment(p, {0.66f, 0.70f}, {0.74f, 0.80f}) < 0.04f ||
               toSegment(p, {0.74f, 0.80f}, {0.92f, 0.56f}) < 0.04f;
    });
}

std::string tickIcon() {
    return draw("ui/icon_tick", kIcon, kIcon, [](float x, float y) {
        const glm::vec2 p{x, y};
        return toSegment(p, {0.20f, 0.52f}, {0.42f, 0.74f}) < 0.08f ||
               toSegment(p, {0.42f, 0.74f}, {0.82f, 0.28f}) < 0.08f;
    });
}

std::string giftIcon() {
    return draw("ui/icon_gift", kIcon, kIcon, [](float x, float y) {
        // The ribbon is a gap cut through lid and box, not a painted strip.
        const bool ribbonGap = std::abs(x - 0.5f) < 0.04f;
        const bool lid = x > 0.12f && x < 0.88f && y > 0.34f && y < 0.48f;
        const bool box = x > 0.18f && x < 0.82f && y > 0.52f && y < 0.88f;
        const bool bow = inRing(x, y, 0.37f, 0.24f, 0.05f, 0.11f) || inRing(x, y, 0.63f, 0.24f, 0.05f, 0.11f);
        // The loops of the bow reach down to 0.35; cutting them at 0.33 leaves a thin line free
        // above the lid, which starts at 0.34.
        return ((lid || box) && !ribbonGap) || (bow && y < 0.33f);
    });
}

std::string calendarIcon() {
    return draw("ui/icon_calendar", kIcon, kIcon, [](float x, float y) {
        const bool page = x > 0.16f && x < 0.84f && y > 0.22f && y < 0.86f;
        const bool inside = x > 0.22f && x < 0.78f && y > 0.38f && y < 0.80f;
        const bool rings = (std::abs(x - 0.34f) < 0.04f || std::abs(x - 0.66f) < 0.04f) && y > 0.12f && y < 0.30f;
        // Six days marked on the page.
        bool day = false;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) day = day || inCircle(x, y, 0.33f + 0.17f * c, 0.52f + 0.16f * r, 0.05f);
        // Taking the inside from the page leaves a frame, thin at the sides and 0.16 deep at the
        // top as the calendar's heading. The days are added afterwards because they lie in the
        // emptied part.
        return rings || (page && !inside) || day;
    });
}

std::string pressGlow() {
    auto& registry = engine::TextureRegistry::shared();
    const std::string name = "ui/press_glow";
    if (registry.contains(name)) return name;
    constexpr int n = 64;
    registry.setPainter(name, n, n, engine::UiPixelFormat::Rgba8, [] {
        // Filling with 255 makes each pixel white, so the loop has just the alpha to set.
        std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
                // Falls from 1 in the middle to 0 on the circle that touches the edges; the
                // corners would go negative and are clamped. Squaring it below softens the rim:
                // halfway out 0.75 becomes an alpha of 143.
                const float a = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
                px[(static_cast<std::size_t>(y) * n + x) * 4 + 3] = static_cast<std::uint8_t>(a * a * 255.0f);
            }
        return px;
    });
    return name;
}

std::string wheelIcon() {
    std::array<glm::vec2, 6> spokeEnds;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * kPi / 3.0f;
        // The spokes end at 0.38, a little inside the rim that starts at 0.36, so no gap shows
        // between them.
        spokeEnds[static_cast<std::size_t>(i)] = {0.5f + 0.38f * std::cos(a), 0.5f + 0.38f * std::sin(a)};
    }
    return draw("ui/icon_wheel", kIcon, kIcon, [spokeEnds](float x, float y) {
        if (inRing(x, y, 0.5f, 0.5f, 0.36f, 0.46f)) return true;
        if (inCircle(x, y, 0.5f, 0.5f, 0.09f)) return true;
        const glm::vec2 p{x, y};
        for (const glm::vec2& end : spokeEnds)
            if (toSegment(p, {0.5f, 0.5f}, end) < 0.03f) return true;
        return false;
    }, [](int x, int y, int w, int h) {
        // The rim is solid; nothing lies beyond it (the spokes end inside it).
        if (inAnnulus(x, y, w, h, 0.5f, 0.5f, 0.36f, 0.46f) == Pixel::Inside) return Pixel::Inside;
        // The inner radius is 0 here, so the space between hub and rim is not ruled out and the
        // spokes there get sampled.
        return inAnnulus(x, y, w, h, 0.5f, 0.5f, 0.0f, 0.46f) == Pixel::Outside ? Pixel::Outside : Pixel::Sample;
    });
}

}  // namespace menuart
