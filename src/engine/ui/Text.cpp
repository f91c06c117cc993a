/*
 * Lays out a label at its on-screen pixel size and turns the glyphs into quads in canvas units.
 * appendQuads() drives the work: it builds a key from the current settings, calls layoutToFit()
 * when the key differs from the cached one, and rebuilds the glyph quads when the layout or the
 * glyph atlas has changed. Setters therefore need no invalidation of their own. The measuring
 * methods bypass the cache and lay the text out afresh.
 */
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
    s.font = font_;
    return s;
}

namespace {

// A box side of zero or less sets no limit. The half-pixel slack absorbs rounding, so a width of
// 100.4 still fits a box of 100.
bool fitsBox(const TextLayoutResult& r, const TextBox& box) {
    constexpr float kSlack = 0.5f;
    if (box.width > 0 && r.width > box.width + kSlack) return false;
    if (box.height > 0 && r.height > box.height + kSlack) return false;
    return true;
}

// Byte offsets where a code point starts, and the end.
std::vector<std::size_t> codePointStarts(const std::string& s) {
    std::vector<std::size_t> out;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. A two-byte letter followed
    // by "a" gives 0, 2, 3; an empty string gives just 0.
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
    out.push_back(s.size());
    return out;
}

}  // namespace

void Text::layoutToFit(const Key& key, const TextBox& box) {
    TextEngine& engine = TextEngine::shared();
    ellipsized_ = false;
    const bool fitting = key.shrinkMinimumPixels > 0 && (box.width > 0 || box.height > 0);
    int size = key.pixelSize;
    TextBox shrinkBox = box;
    // Sizes are compared without vertical truncation, so fitsBox() judges the height of the whole
    // text.
    shrinkBox.truncateVertically = false;
    TextLayoutResult r = engine.layout(text_, style(size), fitting ? shrinkBox : box);
    if (!fitting || fitsBox(r, box)) {
        cache_.layout = std::move(r);
        return;
    }
    // The largest size that fits, by halving the range between the floor and the size.
    int low = std::min(key.shrinkMinimumPixels, size), high = size;  // `high` does not fit
    TextLayoutResult best;
    bool found = false;
    // Sizes from `high` up are taken not to fit, and each size that fits is saved before `low`
    // moves past it. With a floor of 10, a size of 20 and 13 the largest that fits, the tries are
    // 15, 12, 14, 13 and `best` ends at 13. If the floor is not below the size, the loop is
    // skipped and the text goes straight to cutting.
    while (low < high) {
        const int mid = (low + high) / 2;
        TextLayoutResult m = engine.layout(text_, style(mid), shrinkBox);
        if (fitsBox(m, box)) {
            best = std::move(m);
            found = true;
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    if (found) {
        cache_.layout = std::move(best);
        return;
    }
    // Even the floor is too big: keep as much of the text as fits, then an ellipsis.
    size = std::min(key.shrinkMinimumPixels, key.pixelSize);
    const std::vector<std::size_t> starts = codePointStarts(text_);
    std::size_t lo = 0, hi = starts.size() - 1;
    // The ellipsis alone is the fallback when no prefix fits; it is used even if it is itself too
    // big for the box.
    TextLayoutResult cut = engine.layout("\xE2\x80\xA6", style(size), shrinkBox);
    while (lo < hi) {
        // Rounding up is needed for the search to end: with lo = 3 and hi = 4, rounding down would
        // try 3 again and again as long as it fits.
        const std::size_t mid = (lo + hi + 1) / 2;
        // `mid` counts code points, so cutting at starts[mid] never splits a multi-byte character.
        // Spaces and line breaks left at the cut are dropped so that the ellipsis follows visible
        // text.
        std::string candidate = text_.substr(0, starts[mid]);
        while (!candidate.empty() && (candidate.back() == ' ' || candidate.back() == '\n')) candidate.pop_back();
        TextLayoutResult m = engine.layout(candidate + "\xE2\x80\xA6", style(size), shrinkBox);
        if (fitsBox(m, box)) {
            cut = std::move(m);
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    ellipsized_ = true;
    cache_.layout = std::move(cut);
}

glm::vec2 Text::preferredSize() const {
    if (fontSize_ <= 0 || text_.empty()) return glm::vec2(0.0f);
    // Measured at one pixel per canvas unit, so the result needs no scaling back. Drawn text can
    // differ slightly because its pixel size is rounded.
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
        drawnBounds_ = {};
        return;
    }
    // Lay out at the pixel size the text has on screen; `k` maps pixels back to
    // canvas units exactly, whatever the rounding of the pixel size.
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * geometry.canvasScale)));
    // Font size 14 at scale 1.3 gives 18.2, rounded to 18 pixels, so k is 18 / 14 (about 1.286)
    // rather than 1.3. A box 140 units wide is then laid out at 180 pixels.
    const float k = static_cast<float>(pixelSize) / static_cast<float>(fontSize_);

    // The key must hold every setting that affects the layout; one left out would keep showing the
    // old layout after it changes. Colour is absent because it is applied to the quads on each
    // call.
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
            vertical_ == VerticalOverflow::Truncate,
            alignToStart_,
            font_,
            shrinkMinimum_ > 0 ? std::max(1, static_cast<int>(std::lround(shrinkMinimum_ * geometry.canvasScale))) : 0};
    TextEngine& engine = TextEngine::shared();
    if (!cache_.valid || !(cache_.key == key)) {
        TextBox box;
        box.width = key.width;
        box.height = key.height;
        box.alignment = alignment_;
        box.wrap = key.wrap;
        box.truncateVertically = key.truncate;
        box.alignToParagraphStart = key.alignToStart;
        // A box with no room still places the text (aligned around its edges).
        if (box.width <= 0) box.wrap = false;
        layoutToFit(key, box);
        cache_.key = std::move(key);
        cache_.valid = true;
        // A generation that matches no real one forces the quads to be rebuilt for the new layout.
        cache_.atlasGeneration = ~0ull;
    }
    if (cache_.atlasGeneration != engine.atlas().generation()) {
        engine.glyphQuads(cache_.layout, cache_.quads);
        // Read after glyphQuads(), so the stored number is the one that call left behind.
        cache_.atlasGeneration = engine.atlas().generation();
    }
    renderedSize_ = glm::vec2(cache_.layout.width, cache_.layout.height) / k;
    drawnSize_ = static_cast<float>(cache_.layout.pixelSize) / k;

    // The layout box is the element's rectangle; when that has no width or height
    // the box is the text's own extent, placed by the alignment.
    glm::vec2 origin = rect.min();
    const glm::vec2 used = glm::vec2(cache_.layout.boxWidth, cache_.layout.boxHeight) / k;
    // Relies on TextAnchor listing its values row by row, three columns to a row. For a rectangle
    // with no size and text 60 by 20, the middle column moves the origin 30 left, and rows 0, 1
    // and 2 subtract 20, 10 and 0 from y.
    const int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    if (rect.width <= 0) origin.x -= used.x * (column * 0.5f);
    if (rect.height <= 0) origin.y -= used.y * (1.0f - row * 0.5f);
    glm::vec2 inkMin(0.0f), inkMax(0.0f);
    for (std::size_t i = 0; i < cache_.quads.size(); ++i) {
        const GlyphQuad& g = cache_.quads[i];
        const UiRect local{origin.x + g.rect.x / k, origin.y + g.rect.y / k, g.rect.width / k, g.rect.height / k};
        appendUiQuad(out, geometry, local, g.u0, g.v0, g.u1, g.v1, color_, g.texture, context.clip);
        // The first quad seeds the bounds; starting from the zero vectors would wrongly stretch
        // them to include the origin.
        inkMin = i == 0 ? local.min() : glm::min(inkMin, local.min());
        inkMax = i == 0 ? local.max() : glm::max(inkMax, local.max());
    }
    drawnBounds_ = cache_.quads.empty() ? UiRect{} : UiRect::fromMinMax(inkMin, inkMax);
}

}  // namespace engine
