/*
 * Computes pictures pixel by pixel from their arguments alone, so equal arguments give equal
 * pixels. Round shapes turn the distance to their edge into alpha or a colour mix, which softens
 * the outline. Lettering starts from the largest whole font scale for the height, shrinks until
 * the width fits, and is then centred. Later steps paint over earlier ones, so backgrounds have to
 * come first.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/BitmapFont.h"

namespace engine::textures {

namespace {

Rgba8 mix(Rgba8 a, Rgba8 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Rgba8 out;
    // The bytes promote to int, so the difference may be negative: from 200 to 100 at t = 0.25
    // gives 175.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(std::lround(a[i] + (b[i] - a[i]) * t));
    return out;
}

// The shifts fold high bits down and the multiplications carry low bits up, so neighbouring pixels
// get unlike values. Unsigned wraparound is part of the mixing.
unsigned hash(unsigned x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Coverage of a pixel by a disc, with a one-pixel soft edge so signs are not jagged.
float discCoverage(float x, float y, float cx, float cy, float r) {
    const float d = std::hypot(x - cx, y - cy);
    // Exactly on the edge the coverage is one half; with r = 10 it falls from 1 at distance 9.5 to
    // 0 at 10.5.
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

// Largest font scale at which `text` fits in `w` x `h`, at least 1.
int fittingScale(std::string_view text, int w, int h) {
    // The height sets the first guess and the loop then narrows it for the width. Scale 1 is
    // returned even when the text is still too wide, so callers get a drawable scale for any box.
    int scale = std::max(1, h / bitmapfont::kGlyphHeight);
    while (scale > 1 && bitmapfont::textWidth(text, scale) > w) --scale;
    return scale;
}

}  // namespace

Picture checker(int size, int cells, Rgba8 a, Rgba8 b) {
    Picture img(size, size);
    cells = std::max(cells, 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Multiplying before dividing spreads the remainder over the cells: size 8 with 3
            // cells gives widths 3, 3 and 2.
            const int cx = x * cells / size, cy = y * cells / size;
            img.set(x, y, ((cx + cy) % 2 == 0) ? a : b);
        }
    return img;
}

Picture stripes(int width, int height, int count, Rgba8 a, Rgba8 b, bool vertical) {
    Picture img(width, height);
    count = std::max(count, 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int band = vertical ? x * count / std::max(width, 1) : y * count / std::max(height, 1);
            img.set(x, y, band % 2 == 0 ? a : b);
        }
    return img;
}

Picture verticalGradient(int width, int height, Rgba8 top, Rgba8 bottom) {
    Picture img(width, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 makes the last row exactly `bottom`; a single row takes `top`
        // instead of dividing by zero.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        const Rgba8 c = mix(top, bottom, t);
        for (int x = 0; x < width; ++x) img.set(x, y, c);
    }
    return img;
}

Picture speckle(int size, Rgba8 base, int variation, unsigned seed) {
    Picture img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const unsigned h = hash(static_cast<unsigned>(x) * 73856093U ^ static_cast<unsigned>(y) * 19349663U ^ seed);
            // Needs a variation of 0 or more: 14 gives h % 29 - 14, so -14 to 14. The remainder is
            // taken unsigned, because a signed hash could make it negative. One offset serves all
            // three channels, changing brightness while alpha stays as in `base`.
            const int d = static_cast<int>(h % static_cast<unsigned>(2 * variation + 1)) - variation;
            Rgba8 c = base;
            for (int i = 0; i < 3; ++i) c[i] = static_cast<std::uint8_t>(std::clamp(base[i] + d, 0, 255));
            img.set(x, y, c);
        }
    return img;
}

Picture speedLimitSign(int size, int limit) {
    Picture img(size, size, Rgba8(0, 0, 0, 0));
    const float c = size * 0.5f;
    const float outer = size * 0.5f - 1.0f, inner = outer * 0.78f;
    const Rgba8 red(214, 30, 36, 255), white(250, 250, 250, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float ring = discCoverage(px, py, c, c, outer);
            const float face = discCoverage(px, py, c, c, inner);
            // Pixels outside the disc keep the red colour with zero alpha, so a filtered edge
            // blends towards red and not towards black.
            Rgba8 col = mix(red, white, face);
            col.a = static_cast<std::uint8_t>(std::lround(ring * 255.0f));
            img.set(x, y, col);
        }
    const std::string text = std::to_string(limit);
    // A box of 1.3 by 0.9 radii has a diagonal of about 1.58 radii, less than the diameter of 2,
    // so its corners stay on the white face.
    const int box = static_cast<int>(inner * 1.3f);
    const int scale = fittingScale(text, box, static_cast<int>(inner * 0.9f));
    const int tw = bitmapfont::textWidth(text, scale), th = bitmapfont::kGlyphHeight * scale;
    bitmapfont::drawText(img, text, (size - tw) / 2, (size - th) / 2, scale, Rgba8(16, 16, 16, 255));
    return img;
}

Picture stationBoard(int width, int height, std::string_view name, Rgba8 board, Rgba8 text) {
    Picture img(width, height, text);
    const int frame = std::max(1, std::min(width, height) / 12);
    // The picture was filled with the text colour, so what this leaves uncovered becomes the
    // frame. A 256 x 64 board gets a frame of 5 pixels, and the text box below keeps another 5
    // clear inside it.
    img.fillRect(frame, frame, width - 2 * frame, height - 2 * frame, board);
    const int innerW = width - 4 * frame, innerH = height - 4 * frame;
    const int scale = fittingScale(name, innerW, innerH);
    const int tw = bitmapfont::textWidth(name, scale), th = bitmapfont::kGlyphHeight * scale;
    bitmapfont::drawText(img, name, (width - tw) / 2, (height - th) / 2, scale, text);
    return img;
}

Picture appIcon(int size) {
    Picture img(size, size, Rgba8(0, 0, 0, 0));
    const float s = static_cast<float>(size);
    const float r = s * 0.18f;
    const Rgba8 skyTop(86, 170, 240, 255), skyLow(250, 214, 150, 255);
    // Rounded square with a sky gradient.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Distance past an inner square shrunk by the corner radius. Beside a flat side one of
            // the two is 0, so only the corners come out round.
            const float qx = std::max(std::abs(px - s * 0.5f) - (s * 0.5f - r), 0.0f);
            const float qy = std::max(std::abs(py - s * 0.5f) - (s * 0.5f - r), 0.0f);
            const float cover = std::clamp(r - std::hypot(qx, qy) + 0.5f, 0.0f, 1.0f);
            Rgba8 c = mix(skyTop, skyLow, py / s);
            c.a = static_cast<std::uint8_t>(std::lround(cover * 255.0f));
            img.set(x, y, c);
        }
    auto rect = [&](float x0, float y0, float x1, float y1, Rgba8 c) {
        img.fillRect(static_cast<int>(x0 * s), static_cast<int>(y0 * s), static_cast<int>((x1 - x0) * s),
                     static_cast<int>((y1 - y0) * s), c);
    };
    // These fills replace alpha as well, so they must stay inside the rounded outline: the grass
    // corner lies about 0.17 from the centre of the corner arc, whose radius is 0.18. The order
    // matters too, as the window has to land on the cab.
    rect(0.06f, 0.70f, 0.94f, 0.94f, Rgba8(92, 160, 70, 255));    // grass
    rect(0.06f, 0.76f, 0.94f, 0.80f, Rgba8(120, 90, 60, 255));    // track bed
    rect(0.16f, 0.40f, 0.66f, 0.70f, Rgba8(220, 50, 40, 255));    // boiler and body
    rect(0.56f, 0.28f, 0.84f, 0.70f, Rgba8(240, 200, 40, 255));   // cab
    rect(0.62f, 0.34f, 0.78f, 0.46f, Rgba8(200, 235, 255, 255));  // cab window
    rect(0.22f, 0.26f, 0.32f, 0.40f, Rgba8(60, 60, 70, 255));     // chimney
    for (float cx : {0.26f, 0.46f, 0.70f}) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float cover = discCoverage(x + 0.5f, y + 0.5f, cx * s, 0.72f * s, 0.08f * s);
                // Blended and not set, so the soft wheel edges mix with whatever was painted
                // beneath them.
                if (cover > 0.0f) img.blend(x, y, Rgba8(40, 40, 48, static_cast<std::uint8_t>(cover * 255.0f)));
            }
    }
    return img;
}

}  // namespace engine::textures
