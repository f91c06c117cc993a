#include "scenes/HudArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "scenes/SpriteDrawing.h"

namespace hudart {

using namespace spritedrawing;

namespace {

constexpr int kIcon = 128;
constexpr float kPi = std::numbers::pi_v<float>;

float radians(float degrees) { return degrees * kPi / 180.0f; }

// A rectangle with round corners of radius r, in the unit square.
bool inRoundedBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return inBox(x, y, x0, y0, x1, y1) && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool pauseShape(float x, float y) {
    return inRoundedBox(x, y, 0.28f, 0.22f, 0.43f, 0.78f, 0.04f) ||
           inRoundedBox(x, y, 0.57f, 0.22f, 0.72f, 0.78f, 0.04f);
}

bool cameraShape(float x, float y) {
    // The body with its viewfinder bump, and a lens: a ring around a glass.
    const bool body =
        inRoundedBox(x, y, 0.14f, 0.32f, 0.86f, 0.78f, 0.07f) || inRoundedBox(x, y, 0.36f, 0.22f, 0.60f, 0.36f, 0.03f);
    if (!body) return false;
    if (inRing(x, y, 0.5f, 0.55f, 0.13f, 0.18f)) return false;
    return !inCircle(x, y, 0.74f, 0.41f, 0.035f);  // the little window of the flash
}

bool lightShape(float x, float y) {
    // A lamp seen from the side (a D, flat face forward) and three beams ahead of it.
    const bool lamp = x <= 0.50f && inCircle(x, y, 0.50f, 0.5f, 0.26f) && x >= 0.24f;
    if (lamp) return true;
    const glm::vec2 p{x, y};
    for (float dy : {-0.16f, 0.0f, 0.16f})
        if (toSegment(p, {0.60f, 0.5f + dy}, {0.86f, 0.5f + dy * 1.3f}) < 0.035f) return true;
    return false;
}

bool hornShape(float x, float y) {
    // A horn that flares from its mouthpiece to a wide bell, and the sound out of it.
    if (inBox(x, y, 0.10f, 0.44f, 0.20f, 0.56f)) return true;
    if (x >= 0.20f && x <= 0.58f) {
        const float t = (x - 0.20f) / 0.38f;
        if (std::abs(y - 0.5f) <= 0.04f + 0.24f * t * t) return true;
    }
    for (float r : {0.14f, 0.25f})
        if (x > 0.62f && inRing(x, y, 0.56f, 0.5f, r - 0.03f, r + 0.03f) && std::abs(y - 0.5f) < r * 0.75f) return true;
    return false;
}

bool dialScale(float x, float y) {
    const float dx = x - 0.5f, dy = 0.5f - y;  // y up from the middle
    const float d = std::hypot(dx, dy);
    if (d >= 0.455f && d <= 0.49f) return true;  // the rim
    if (d > 0.44f || d < 0.33f) return false;
    // The angle clockwise from straight up, in degrees.
    const float clockwise = std::atan2(dx, dy) * 180.0f / kPi;
    if (std::abs(clockwise) > kDialSweep * 0.5f + 1.0f) return false;
    const float speed = (clockwise + kDialSweep * 0.5f) / kDialSweep * kDialTop;
    const float nearest = std::round(speed / 10.0f) * 10.0f;
    const bool major = static_cast<int>(nearest) % 20 == 0;
    // Tick width as a distance, so ticks are as wide at the rim as further in.
    const float off = std::abs(speed - nearest) / kDialTop * radians(kDialSweep) * d;
    return off < (major ? 0.012f : 0.007f) && d >= (major ? 0.33f : 0.38f);
}

bool inDisc(float x, float y) { return inCircle(x, y, 0.5f, 0.5f, 0.49f); }

Pixel discHint(int x, int y, int w, int h) { return inAnnulus(x, y, w, h, 0.5f, 0.5f, 0.0f, 0.49f); }

// The rim is solid; nothing lies off the band of the rim and the ticks.
Pixel dialScaleHint(int x, int y, int w, int h) {
    if (inAnnulus(x, y, w, h, 0.5f, 0.5f, 0.455f, 0.49f) == Pixel::Inside) return Pixel::Inside;
    return inAnnulus(x, y, w, h, 0.5f, 0.5f, 0.33f, 0.49f) == Pixel::Outside ? Pixel::Outside : Pixel::Sample;
}

std::string hex(const engine::UiColor& c) {
    char text[16];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", static_cast<int>(c.r * 255.0f + 0.5f),
                  static_cast<int>(c.g * 255.0f + 0.5f), static_cast<int>(c.b * 255.0f + 0.5f),
                  static_cast<int>(c.a * 255.0f + 0.5f));
    return text;
}

}  // namespace

float dialAngle(float speed) {
    const float t = std::clamp(speed / kDialTop, 0.0f, 1.0f);
    return kDialSweep * 0.5f - kDialSweep * t;
}

std::string disc() {
    return draw("ui/hud_disc", kIcon, kIcon, inDisc, discHint);
}

std::string limitSign() {
    return drawLayers(
        "ui/hud_limit_sign", kIcon, kIcon,
        {{inDisc, kText, discHint},
         {[](float x, float y) { return inRing(x, y, 0.5f, 0.5f, 0.40f, 0.49f); }, kStop,
          [](int x, int y, int w, int h) { return inAnnulus(x, y, w, h, 0.5f, 0.5f, 0.40f, 0.49f); }}});
}

std::string stationIcon() {
    return draw("ui/hud_station", kIcon, kIcon, [](float x, float y) {
        // A station house: pitched roof, walls with a door, a platform under it.
        const bool roof = y >= 0.18f && y <= 0.42f && std::abs(x - 0.5f) <= (y - 0.18f) / 0.24f * 0.40f;
        const bool walls = inBox(x, y, 0.20f, 0.42f, 0.80f, 0.74f) && !inBox(x, y, 0.42f, 0.52f, 0.58f, 0.74f);
        const bool platform = inBox(x, y, 0.06f, 0.78f, 0.94f, 0.86f);
        return roof || walls || platform;
    });
}

std::string clockIcon() {
    return draw("ui/hud_clock", kIcon, kIcon, [](float x, float y) {
        const glm::vec2 p{x, y};
        return inRing(x, y, 0.5f, 0.5f, 0.32f, 0.40f) || toSegment(p, {0.5f, 0.5f}, {0.5f, 0.26f}) < 0.04f ||
               toSegment(p, {0.5f, 0.5f}, {0.68f, 0.58f}) < 0.04f;
    });
}

std::string arrowIcon(bool right) {
    return draw(right ? "ui/hud_arrow_right" : "ui/hud_arrow_left", kIcon, kIcon, [right](float x, float y) {
        const float u = right ? x : 1.0f - x;
        const glm::vec2 p{u, y};
        // Two chevrons, the leading one bolder.
        return toSegment(p, {0.46f, 0.20f}, {0.80f, 0.5f}) < 0.08f ||
               toSegment(p, {0.80f, 0.5f}, {0.46f, 0.80f}) < 0.08f ||
               toSegment(p, {0.18f, 0.28f}, {0.44f, 0.5f}) < 0.055f ||
               toSegment(p, {0.44f, 0.5f}, {0.18f, 0.72f}) < 0.055f;
    });
}

std::string brakePedal() {
    return draw("ui/hud_pedal", kIcon, kIcon, [](float x, float y) {
        // A plate a little narrower at the top, with four ribs across it.
        const float half = 0.34f + 0.08f * y;
        if (std::abs(x - 0.5f) > half || !inRoundedBox(x, y, 0.06f, 0.06f, 0.94f, 0.94f, 0.12f)) return false;
        for (float rib : {0.28f, 0.42f, 0.56f, 0.70f})
            if (std::abs(y - rib) < 0.025f && std::abs(x - 0.5f) < half - 0.10f) return false;
        return true;
    });
}

std::string leverKnob() {
    return draw("ui/hud_knob", 160, 56, [](float x, float y) {
        if (!inRoundedBox(x, y, 0.0f, 0.0f, 1.0f, 1.0f, 0.18f)) return false;
        for (float groove : {0.40f, 0.5f, 0.60f})
            if (std::abs(x - groove) < 0.012f && y > 0.22f && y < 0.78f) return false;
        return true;
    });
}

std::string buttonFace(Icon icon, engine::UiColor discColour, engine::UiColor ink) {
    static const std::pair<const char*, bool (*)(float, float)> shapes[] = {
        {"pause", pauseShape}, {"camera", cameraShape}, {"light", lightShape}, {"horn", hornShape}};
    const auto& [name, shape] = shapes[static_cast<int>(icon)];
    return drawLayers(std::string("ui/hud_button_") + name + "_" + hex(discColour) + "_" + hex(ink), kIcon, kIcon,
                      {{inDisc, discColour, discHint}, shrunk(shape, 0.72f, ink)});
}

std::string dialFace(engine::UiColor back, engine::UiColor scale) {
    return drawLayers("ui/hud_dial_" + hex(back) + "_" + hex(scale), 256, 256, {{inDisc, back, discHint}, {dialScale, scale, dialScaleHint}});
}

}  // namespace hudart
