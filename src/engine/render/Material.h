#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

enum class Shading { Lit, Unlit };
enum class BlendMode { Opaque, Alpha, Additive };

// How a surface looks: colour times texture times vertex colour, lit by the sun and
// lamps (or not), with a texture offset and scale for scrolling or tiling.
class Material {
public:
    Material() = default;
    explicit Material(glm::vec4 colour, TexturePtr texture = nullptr, Shading shading = Shading::Lit)
        : colour(colour), texture(std::move(texture)), shading(shading) {}

    static std::shared_ptr<Material> lit(glm::vec4 colour, TexturePtr texture = nullptr);
    static std::shared_ptr<Material> unlit(glm::vec4 colour, TexturePtr texture = nullptr);
    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }

    glm::vec4 colour{1.0f};
    TexturePtr texture;  // none: plain colour
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    glm::vec3 emission{0.0f};  // added after lighting: lamps, signal lights
    bool doubleSided = false;
    bool fog = true;

    // Texture properties by name, as the game addresses them. "_MainTex" is the
    // texture the material draws with; other names are kept but drawn with nothing.
    void setTextureOffset(std::string_view property, glm::vec2 offset);
    glm::vec2 getTextureOffset(std::string_view property) const;
    void setTextureScale(std::string_view property, glm::vec2 scale);
    glm::vec2 getTextureScale(std::string_view property) const;

    bool transparent() const { return blend != BlendMode::Opaque; }

private:
    std::map<std::string, glm::vec4, std::less<>> otherTextureTransforms_;  // offset xy, scale zw
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
