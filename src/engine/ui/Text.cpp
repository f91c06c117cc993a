#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

Text::Text() {
    raycastTarget_ = false;
    color_ = UiColor(0.196f, 0.196f, 0.196f, 1.0f);
}

TextStyle Text::style(int pixelSize) const {
    TextStyle s;
    s.pixelSize = pixelSize;
    s.bold = bold_;
    s.language = language_;
    s.direction = direction_;
    s.lineSpacing = lineSpacing_;
    return s;
}

glm::vec2 Text::preferredSize() const {
    if (fontSize_ <= 0 || text_.empty()) return glm::vec2(0.0f);
    const TextLayoutResult r = TextEngine::shared().layout(text_, style(fontSize_), TextBox{});
    return {r.width, r.height};
}

float Text::preferredHeightFor(float width) const {
    if (fontSize_ <= 0 || text_.empty()) return 0.0f;
    TextBox box;
    box.width = std::max(width, 0.0f);
    box.wrap = horizontal_ == HorizontalOverflow::Wrap;
    return TextEngine::shared().layout(text_, style(fontSize_), box).height;
}

void Text::appendQuads(const UiGeometry& geometry, UiDrawContext& context, std::vector<UiQuad>& out) {
    const UiRect rect = geometry.rect;
    if (fontSize_ <= 0 || text_.empty() || geometry.canvasScale <= 0) {
        renderedSize_ = glm::vec2(0.0f);
        return;
    }
    // Lay out at the pixel size the text has on screen; `k` maps pixels back to
    // canvas units exactly, whatever the rounding of the pixel size.
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * geometry.canvasScale)));
    const float k = static_cast<float>(pixelSize) / static_cast<float>(fontSize_);

    Key key{text_,
            pixelSize,
            bold_,
            language_,
            direction_,
            lineSpacing_,
            std::max(rect.width, 0.0f) * k,
            std::max(rect.height, 0.0f) * k,
            alignment_,
            horizontal_ == HorizontalOverflow::Wrap,
            vertical_ == VerticalOverflow::Truncate};
    TextEngine& engine = TextEngine::shared();
    if (!cache_.valid || !(cache_.key == key)) {
        TextBox box;
        box.width = key.width;
        box.height = key.height;
        box.alignment = alignment_;
        box.wrap = key.wrap;
        box.truncateVertically = key.truncate;
        // A box with no room still places the text (aligned around its edges).
        if (box.width <= 0) box.wrap = false;
        cache_.layout = engine.layout(text_, style(pixelSize), box);
        cache_.key = std::move(key);
        cache_.valid = true;
        cache_.atlasGeneration = ~0ull;
    }
    if (cache_.atlasGeneration != engine.atlas().generation()) {
        engine.glyphQuads(cache_.layout, cache_.quads);
        cache_.atlasGeneration = engine.atlas().generation();
    }
    renderedSize_ = glm::vec2(cache_.layout.width, cache_.layout.height) / k;

    // The layout box is the element's rectangle; when that has no width or height
    // the box is the text's own extent, placed by the alignment.
    glm::vec2 origin = rect.min();
    const glm::vec2 used = glm::vec2(cache_.layout.boxWidth, cache_.layout.boxHeight) / k;
    const int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    if (rect.width <= 0) origin.x -= used.x * (column * 0.5f);
    if (rect.height <= 0) origin.y -= used.y * (1.0f - row * 0.5f);
    for (const GlyphQuad& g : cache_.quads) {
        const UiRect local{origin.x + g.rect.x / k, origin.y + g.rect.y / k, g.rect.width / k, g.rect.height / k};
        appendUiQuad(out, geometry, local, g.u0, g.v0, g.u1, g.v1, color_, g.texture, context.clip);
    }
}

}  // namespace engine
