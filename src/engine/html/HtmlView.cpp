/*
 * Shows an HtmlDocument inside a UI element: it picks the zoom, lays the page out to the element's
 * width and turns the paints into textured quads. The view keeps the markup and the picture
 * textures, because a change of screen scale means parsing again and handing the picture sizes to
 * the new document. Glyph quads are cached between frames until the document, its paints or the
 * glyph atlas change. Drawing also sets the scroll range, which dragging then moves within, and
 * taps are mapped back through the same scroll and scale.
 */
#include "engine/html/HtmlView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::html {

bool HtmlView::setPage(std::string html, std::string baseUrl, const HtmlLimits& limits, std::string& error) {
    // Pictures, glyphs and scroll belong to the old page, so they go first, and they are gone even
    // when the new page is refused.
    clear();
    html_ = std::move(html);
    baseUrl_ = std::move(baseUrl);
    limits_ = limits;
    // Read once now, so a page that passes a bound is refused at once; the first
    // drawing reads it again if the screen wants another size.
    document_ = HtmlDocument::parse(html_, baseUrl_, cssScale, limits_, error);
    if (!document_) html_.clear();
    return document_ != nullptr;
}

void HtmlView::clear() {
    document_.reset();
    html_.clear();
    pictures_.clear();
    glyphs_.clear();
    glyphsFor_ = nullptr;
    scroll_ = maxScroll_ = 0.0f;
    framesDrawn_ = 0;
}

// The current document is replaced only once the new one is ready, so a failure leaves it in
// place.
bool HtmlView::reparse(float zoom) {
    std::string error;
    auto again = HtmlDocument::parse(html_, baseUrl_, zoom, limits_, error);
    if (!again) return false;
    // A new document knows no picture sizes; without this it would lay out as if none had arrived.
    // The textures stay in `pictures_` and need no reload.
    for (const auto& [address, picture] : pictures_) again->pictureArrived(address, picture.width, picture.height);
    document_ = std::move(again);
    // Revisions start again at zero in a new document, so the revision alone could match the old
    // glyphs.
    glyphsFor_ = nullptr;
    return true;
}

std::vector<std::string> HtmlView::pictureRequests() const {
    return document_ ? document_->pictureRequests() : std::vector<std::string>{};
}

void HtmlView::pictureArrived(const std::string& address, std::uint32_t texture, int width, int height) {
    // A picture that arrives after clear() is dropped here, as there is no document left to take
    // it.
    if (!document_ || texture == 0 || width <= 0 || height <= 0) return;
    pictures_[address] = {texture, width, height};
    document_->pictureArrived(address, width, height);
}

// The range comes from the last drawing, so before the first one it is zero and scrolling has no
// effect.
void HtmlView::scrollBy(float canvasUnits) { scroll_ = std::clamp(scroll_ + canvasUnits, 0.0f, maxScroll_); }

void HtmlView::appendQuads(const UiGeometry& geometry, UiDrawContext& context, std::vector<UiQuad>& out) {
    const float s = geometry.canvasScale;
    if (!document_ || s <= 0.0f || geometry.rect.width <= 0.0f || cssScale <= 0.0f) return;
    const float zoom = s * cssScale;  // screen pixels per CSS pixel
    // Tolerates one percent, so tiny scale changes don't parse the page again: when 2 is wanted, a
    // document at 1.98 or more is kept and text is drawn from it.
    if (std::abs(document_->zoom() - zoom) > zoom * 0.01f && !reparse(zoom)) return;
    const UiRect& rect = geometry.rect;
    // Layout works in CSS pixels, the element in canvas units. With `cssScale` 1.5 and a width of
    // 300 the page is laid out at 200; a height of 900 then takes 1350 units, and an element 600
    // high can scroll by 750.
    const float pageHeight = document_->layout(rect.width / cssScale) * cssScale;
    maxScroll_ = std::max(0.0f, pageHeight - rect.height);
    // The page may have become shorter since the last frame, which would leave the old scroll past
    // its end.
    scroll_ = std::clamp(scroll_, 0.0f, maxScroll_);
    lastWidth_ = rect.width;

    // CSS pixels of the page to the element's own space (y up).
    const float top = rect.yMax() + scroll_;
    // Flips y, as the page grows downwards. For an element from 0 to 600 with no scroll and a
    // scale of 1, a box at y 10 and 20 high has its bottom at 30 and lands at 570 to 590.
    auto local = [&](const HtmlBox& b) {
        return UiRect{rect.x + b.x * cssScale, top - b.bottom() * cssScale, b.width * cssScale, b.height * cssScale};
    };
    const UiRect screen = geometry.screenBounds();
    const UiRect viewClip = context.clip ? screen.intersect(*context.clip) : screen;
    auto clipOf = [&](const HtmlPaint& p) {
        if (!p.clip) return std::optional<UiRect>(viewClip);
        const UiRect c = local(*p.clip);
        // The two corners may swap order on the way to the screen, so the smaller and larger
        // coordinates are sorted out again.
        const glm::vec2 a = geometry.toScreenPoint(c.min()), b = geometry.toScreenPoint(c.max());
        return std::optional<UiRect>(viewClip.intersect(UiRect::fromMinMax(glm::min(a, b), glm::max(a, b))));
    };

    const std::vector<HtmlPaint>& paints = document_->paints();
    TextEngine& text = TextEngine::shared();
    // Shaping text each frame would be wasteful, so all three keys must match for the quads to be
    // reused. The atlas generation is one of them because the quads hold texture coordinates into
    // the atlas.
    if (glyphsFor_ != document_.get() || glyphsRevision_ != document_->paintsRevision() ||
        atlasGeneration_ != text.atlas().generation()) {
        // Kept parallel to the paints, with empty entries for fills and pictures, so one index
        // serves both lists.
        glyphs_.assign(paints.size(), {});
        for (std::size_t i = 0; i < paints.size(); ++i) {
            const HtmlPaint& p = paints[i];
            if (p.kind != HtmlPaint::Kind::Text) continue;
            TextStyle style;
            style.pixelSize = p.pixelSize;
            style.bold = p.bold;
            TextBox box;
            // litehtml has already broken the lines, so a run must not wrap a second time.
            box.wrap = false;
            text.glyphQuads(text.layout(p.text, style, box), glyphs_[i].quads);
        }
        glyphsFor_ = document_.get();
        glyphsRevision_ = document_->paintsRevision();
        atlasGeneration_ = text.atlas().generation();
    }

    for (std::size_t i = 0; i < paints.size(); ++i) {
        const HtmlPaint& p = paints[i];
        // Whatever lies wholly outside the element is skipped early.
        const UiRect at = local(p.box);
        if (at.yMax() < rect.y || at.y > rect.yMax()) continue;
        const std::optional<UiRect> clip = clipOf(p);
        UiColor colour = p.colour;
        // The element's own alpha fades the whole page; its other colour channels are not used.
        colour.a *= color_.a;
        switch (p.kind) {
            case HtmlPaint::Kind::Fill:
                appendUiQuad(out, geometry, at, 0, 1, 1, 0, colour, kUiWhiteTexture, clip);
                break;
            case HtmlPaint::Kind::Picture: {
                const auto it = pictures_.find(p.picture);
                if (it == pictures_.end()) break;
                appendUiQuad(out, geometry, at, 0, 1, 1, 0, {1.0f, 1.0f, 1.0f, color_.a}, it->second.texture, clip);
                break;
            }
            case HtmlPaint::Kind::Text:
                for (const GlyphQuad& g : glyphs_[i].quads) {
                    // Glyphs are shaped in screen pixels, with `cssScale` already in the zoom, so
                    // only the canvas scale is divided out: 32 pixels at a scale of 2 become 16
                    // units.
                    const UiRect glyph{at.x + g.rect.x / s, at.y + g.rect.y / s, g.rect.width / s, g.rect.height / s};
                    appendUiQuad(out, geometry, glyph, g.u0, g.v0, g.u1, g.v1, colour, g.texture, clip);
                }
                break;
        }
    }
    ++framesDrawn_;
}

void HtmlView::onPointerClick(PointerEvent& event) {
    if (!document_ || !onLink || cssScale <= 0.0f) return;
    const UiGeometry geometry = event.geometryOf(gameObject());
    const std::optional<glm::vec2> at = geometry.toLocal(event.position);
    if (!at) return;
    const float x = (at->x - geometry.rect.x) / cssScale;
    // Undoes the mapping of appendQuads: with the top edge at 600 and a scroll of 50, a tap at 590
    // and scale 1 hits page y 60.
    const float y = (geometry.rect.yMax() - at->y + scroll_) / cssScale;
    // Even a tap that finds no link can mark the paints stale, so the next drawing rebuilds the
    // glyphs.
    const std::string link = document_->linkAt(x, y);
    // Comes last and passes a local copy, so the handler may load another page into this view. The
    // address is handed on just as linkAt gave it, without resolving.
    if (!link.empty()) onLink(link);
}

void HtmlView::onDrag(PointerEvent& event) {
    const UiGeometry geometry = event.geometryOf(gameObject());
    // The drag is in screen pixels and the scroll in canvas units: 30 pixels at a scale of 2
    // scroll by 15.
    if (geometry.canvasScale > 0.0f) scrollBy(event.delta.y / geometry.canvasScale);
}

}  // namespace engine::html
