#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageFillMethod {
    None,        // the whole image
    Horizontal,  // only `fillAmount` of the width shows (progress bars)
    Vertical,    // only `fillAmount` of the height shows
};

// A coloured rectangle, optionally textured with a sprite. Sprites are known by
// name (the renderer loads them) or by a texture id from the texture registry.
class Image : public Graphic {
public:
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = std::move(name); }
    // An explicit texture (an id from TextureRegistry); 0 goes back to the sprite.
    std::uint32_t texture() const { return texture_; }
    void setTexture(std::uint32_t id) { texture_ = id; }
    // The part of the texture shown: (u0, v0) at the bottom-left, (u1, v1) at the
    // top-right, as in DrawList.h. Default: the whole image.
    void setUv(float u0, float v0, float u1, float v1) { uv_ = {u0, v0, u1, v1}; }
    glm::vec4 uv() const { return uv_; }

    ImageFillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(ImageFillMethod m) { fillMethod_ = m; }
    // 0 fills from the left (horizontal) or bottom (vertical); 1 from the right or top.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin == 0 ? 0 : 1; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    // The part of the element's rectangle that shows, in its own space.
    UiRect filledRect(const UiRect& rect) const;
    void appendQuads(const UiGeometry& geometry, UiDrawContext& context, std::vector<UiQuad>& out) override;

private:
    std::string sprite_;
    std::uint32_t texture_ = 0;
    glm::vec4 uv_{0.0f, 1.0f, 1.0f, 0.0f};
    ImageFillMethod fillMethod_ = ImageFillMethod::None;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
