#include "simulation/HornBoardFaces.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "engine/render/ProceduralTextures.h"

namespace {

const engine::Rgba8 kWhite(246, 246, 240, 255);
const engine::Rgba8 kBlack(18, 18, 18, 255);
// The horn button's gold, so the board reads as "the horn, here".
const engine::Rgba8 kGold(255, 204, 51, 255);

// The horn in dark on a gold board in a black frame: a mouthpiece, a bell that flares
// towards the line, and two waves of sound out of it.
bool hornAt(float u, float v) {
    const float dv = std::abs(v - 0.5f);
    if (u >= 0.14f && u <= 0.27f && dv <= 0.05f) return true;
    if (u > 0.27f && u <= 0.6f) {
        const float t = (u - 0.27f) / 0.33f;
        if (dv <= 0.05f + 0.2f * t * t) return true;
    }
    const float d = std::hypot(u - 0.56f, v - 0.5f);
    for (float r : {0.17f, 0.29f})
        if (u > 0.64f && std::abs(d - r) < 0.035f && dv < r * 0.72f) return true;
    return false;
}

engine::Picture hornBoard(int width, int height) {
    engine::Picture p(width, height, kBlack);
    const int frame = width / 14;
    for (int y = frame; y < height - frame; ++y)
        for (int x = frame; x < width - frame; ++x) {
            // The pictogram sits in a square in the middle of the board.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = 0.5f + (static_cast<float>(y) + 0.5f - height * 0.5f) / static_cast<float>(width);
            p.set(x, y, hornAt(u, v) ? kBlack : kGold);
        }
    return p;
}

engine::MaterialPtr face(engine::Picture picture, const std::string& name) {
    auto texture = std::make_shared<engine::Texture>(std::move(picture), name);
    texture->wrap = engine::TextureWrap::Clamp;
    auto material = engine::Material::lit(glm::vec4(1.0f), std::move(texture));
    material->doubleSided = true;
    return material;
}

struct Plates {
    std::mutex lock;
    std::map<int, engine::MaterialPtr> byMetres;
};

Plates& plates() {
    static Plates p;
    return p;
}

}  // namespace

namespace HornBoardFaces {

const engine::MaterialPtr& Board() {
    static const engine::MaterialPtr board = face(hornBoard(96, 120), "HornBoard");
    return board;
}

engine::MaterialPtr Plate(float metres) {
    const int m = static_cast<int>(std::lround(metres / 10.0f)) * 10;
    Plates& p = plates();
    std::lock_guard<std::mutex> hold(p.lock);
    auto& slot = p.byMetres[m];
    if (!slot) slot = face(engine::textures::stationBoard(96, 40, std::to_string(m) + "m", kWhite, kBlack),
                          "HornBoardPlate" + std::to_string(m));
    return slot;
}

std::optional<int> MetresOn(const engine::Material* plate) {
    if (!plate) return std::nullopt;
    Plates& p = plates();
    std::lock_guard<std::mutex> hold(p.lock);
    for (const auto& [metres, material] : p.byMetres)
        if (material.get() == plate) return metres;
    return std::nullopt;
}

}  // namespace HornBoardFaces
