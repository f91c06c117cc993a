/*
 * Builds one double-sided material for each limit in kLimits and shares the set between callers.
 * IndexOf gives the slot for a limit, which works because both arrays keep the same order.
 */
#include "simulation/SpeedSignMaterials.h"

#include <algorithm>
#include <string>

#include "engine/render/ProceduralTextures.h"

namespace {

engine::MaterialPtr face(int limit) {
    auto texture = std::make_shared<engine::Texture>(engine::textures::speedLimitSign(128, limit),
                                                     "SpeedLimit" + std::to_string(limit));
    texture->wrap = engine::TextureWrap::Clamp;
    auto material = engine::Material::lit(glm::vec4(1.0f), std::move(texture));
    material->blend = engine::BlendMode::Alpha;  // the disc, clear around it
    material->doubleSided = true;
    return material;
}

}  // namespace

namespace SpeedSignMaterials {

// Only exact matches count: 60 gives index 3, while 70 gives none.
std::optional<std::size_t> IndexOf(int limit) {
    const auto it = std::find(kLimits.begin(), kLimits.end(), limit);
    if (it == kLimits.end()) return std::nullopt;
    return static_cast<std::size_t>(it - kLimits.begin());
}

const std::array<engine::MaterialPtr, 9>& Shared() {
    // A local static is initialised once, on the first call; later calls return the same
    // materials, so a change to one shows wherever it is used.
    static const std::array<engine::MaterialPtr, 9> faces = [] {
        std::array<engine::MaterialPtr, 9> out;
        for (std::size_t i = 0; i < kLimits.size(); ++i) out[i] = face(kLimits[i]);
        return out;
    }();
    return faces;
}

}  // namespace SpeedSignMaterials
