#include "simulation/HornBoardFaces.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "engine/render/ProceduralTextures.h"

namespace {

const engine::Rgba8 kWhite(246, 246, 240, 255);
const engine::Rgba8 kBlack(18, 18, 18, 255);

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
    static const engine::MaterialPtr board = face(engine::textures::stationBoard(64, 80, "W", kWhite, kBlack), "HornBoard");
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
