/*
 * Makes shared materials and keeps texture offsets and scales by property name. The main texture's
 * name leads to the public textureOffset and textureScale fields, so both routes see the same
 * values; other names get an entry in a map on their first set.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
constexpr std::string_view kMainTexture = "_MainTex";
}

std::shared_ptr<Material> Material::lit(glm::vec4 colour, TexturePtr texture) {
    return std::make_shared<Material>(colour, std::move(texture), Shading::Lit);
}

std::shared_ptr<Material> Material::unlit(glm::vec4 colour, TexturePtr texture) {
    return std::make_shared<Material>(colour, std::move(texture), Shading::Unlit);
}

void Material::setTextureOffset(std::string_view property, glm::vec2 offset) {
    if (property == kMainTexture) {
        textureOffset = offset;
        return;
    }
    // The map compares string views directly, so a std::string is built only when an entry is
    // added.
    auto it = otherTextureTransforms_.find(property);
    // A new entry starts at offset 0 and scale 1, so setting one half leaves the other neutral:
    // offset (0.5, 0) stores (0.5, 0, 1, 1).
    if (it == otherTextureTransforms_.end())
        it = otherTextureTransforms_.emplace(std::string(property), glm::vec4(0, 0, 1, 1)).first;
    it->second.x = offset.x;
    it->second.y = offset.y;
}

glm::vec2 Material::getTextureOffset(std::string_view property) const {
    if (property == kMainTexture) return textureOffset;
    auto it = otherTextureTransforms_.find(property);
    // An unknown name reads as the neutral offset and adds no entry.
    return it == otherTextureTransforms_.end() ? glm::vec2(0.0f) : glm::vec2(it->second.x, it->second.y);
}

void Material::setTextureScale(std::string_view property, glm::vec2 scale) {
    if (property == kMainTexture) {
        textureScale = scale;
        return;
    }
    auto it = otherTextureTransforms_.find(property);
    if (it == otherTextureTransforms_.end())
        it = otherTextureTransforms_.emplace(std::string(property), glm::vec4(0, 0, 1, 1)).first;
    it->second.z = scale.x;
    it->second.w = scale.y;
}

glm::vec2 Material::getTextureScale(std::string_view property) const {
    if (property == kMainTexture) return textureScale;
    auto it = otherTextureTransforms_.find(property);
    return it == otherTextureTransforms_.end() ? glm::vec2(1.0f) : glm::vec2(it->second.z, it->second.w);
}

}  // namespace engine
