/*
 * Computes little train scenes pixel by pixel and saves them as JPEG and PNG files. For each game
 * in a fixed table, draw asks scene for the colour of every pixel, and the stb writers store the
 * result. The scene is laid out in fractions of the width and height, so one description serves
 * all three shapes. The first failed write ends the run, and files written before it stay.
 */
#include "PromoPictures.h"

#include <stb_image_write.h>

#include <cmath>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

struct Game {
    const char* name;
    Rgb body, roof;
};

// The tests run from front to back and the first match wins, so their order matters.
Rgb scene(int x, int y, int w, int h, const Game& game) {
    const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / h;
    // Seven repeats across the width. The square runs from 0 to 0.25, so the horizon lies between
    // 0.62 and 0.635 of the height.
    const float wave = std::fmod(u * 7.0f, 1.0f) - 0.5f;
    const float ground = 0.62f + 0.06f * wave * wave;
    if (v < ground) return {90 + static_cast<int>(80 * v), 160 + static_cast<int>(60 * v), 235};  // sky
    if (std::abs(v - 0.8f) < 0.012f) return {70, 60, 55};                                         // rails
    if (u > 0.25f && u < 0.75f && v > 0.62f && v < 0.78f) return v < 0.66f ? game.roof : game.body;
    if (u > 0.25f && u < 0.75f && v >= 0.78f && v < 0.8f && static_cast<int>(u * 40) % 4 == 0) return {30, 30, 30};
    return {80, 150 + static_cast<int>(30 * v), 70};  // grass
}

std::vector<unsigned char> draw(int w, int h, const Game& game) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = scene(x, y, w, h, game);
            // Rows are packed without padding, which is why the PNG stride below is 96 * 3.
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 3];
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
        }
    return pixels;
}

}  // namespace

bool drawPromoPictures(const std::filesystem::path& folder, std::string& error) {
    const Game games[] = {{"harbour", {200, 60, 50}, {240, 220, 200}},
                          {"summit", {40, 90, 170}, {230, 230, 240}},
                          {"metro", {240, 170, 30}, {60, 60, 60}}};
    for (const Game& g : games) {
        const std::string base = (folder / g.name).string();
        const auto portrait = draw(270, 480, g), landscape = draw(480, 270, g), icon = draw(96, 96, g);
        if (!stbi_write_jpg((base + ".jpg").c_str(), 270, 480, 3, portrait.data(), 90) ||
            !stbi_write_jpg((base + "_L.jpg").c_str(), 480, 270, 3, landscape.data(), 90) ||
            !stbi_write_png((base + "_I.png").c_str(), 96, 96, 3, icon.data(), 96 * 3)) {
            error = "cannot write the pictures of " + std::string(g.name) + " in " + folder.string();
            return false;
        }
    }
    return true;
}
