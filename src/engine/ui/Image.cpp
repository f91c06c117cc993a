/*
 * Draws an image as a single quad: the fill settings pick the part of the rectangle that shows,
 * and the texture coordinates are cut by the same fractions before appendUiQuad places and clips
 * it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/TextureRegistry.h"

namespace engine {

// NaN needs its own test because clamp would let it through.
void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

UiRect Image::filledRect(const UiRect& rect) const {
    UiRect r = rect;
    if (fillMethod_ == ImageFillMethod::Horizontal) {
        r.width = rect.width * fillAmount_;
        // Filling from the far end keeps that edge fixed: width 200 at amount 0.25 shows the last
        // 50 units.
        if (fillOrigin_ == 1) r.x = rect.xMax() - r.width;
    } else if (fillMethod_ == ImageFillMethod::Vertical) {
        r.height = rect.height * fillAmount_;
        if (fillOrigin_ == 1) r.y = rect.yMax() - r.height;
    }
    return r;
}

void Image::appendQuads(const UiGeometry& geometry, UiDrawContext& context, std::vector<UiQuad>& out) {
    const UiRect full = geometry.rect;
    // Also keeps the divisions below from dividing by zero.
    if (full.width <= 0 || full.height <= 0) return;
    const UiRect shown = filledRect(full);
    // The texture is cut with the rectangle, so a bar's picture does not squash.
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float tx0 = (shown.x - full.x) / full.width, tx1 = (shown.xMax() - full.x) / full.width;
    const float ty0 = (shown.y - full.y) / full.height, ty1 = (shown.yMax() - full.y) / full.height;
    // An explicit texture wins over the sprite name; with neither, the plain colour is drawn
    // through the white texture.
    const std::uint32_t tex = texture_ != 0     ? texture_
                              : sprite_.empty() ? kUiWhiteTexture
                                                : context.textures.idFor(sprite_);
    appendUiQuad(out, geometry, shown, lerp(uv_.x, uv_.z, tx0), lerp(uv_.y, uv_.w, ty0), lerp(uv_.x, uv_.z, tx1),
                 lerp(uv_.y, uv_.w, ty1), color_, tex, context.clip);
}

}  // namespace engine
