#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextEngine.h"

namespace engine {

enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

// A text label laid out in its element's rectangle. The font size is in canvas
// units (like every other size); glyphs are rasterised at the size they take on
// screen, so text stays sharp at every resolution. Labels let touches through to
// the widget below unless `raycastTarget` is switched on.
class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void setText(std::string utf8) { text_ = std::move(utf8); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalOverflow horizontalOverflow() const { return horizontal_; }
    void setHorizontalOverflow(HorizontalOverflow o) { horizontal_ = o; }
    VerticalOverflow verticalOverflow() const { return vertical_; }
    void setVerticalOverflow(VerticalOverflow o) { vertical_ = o; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    const std::string& language() const { return language_; }
    void setLanguage(std::string lang) { language_ = std::move(lang); }
    TextDirection direction() const { return direction_; }
    void setDirection(TextDirection d) { direction_ = d; }
    // The typeface to prefer (empty: the face of each letter's script).
    const std::optional<FontRole>& font() const { return font_; }
    void setFont(std::optional<FontRole> role) { font_ = role; }
    // Left and right alignment mean the start and end of the paragraph, so a
    // right-to-left paragraph set "left" sits on the right.
    bool alignToParagraphStart() const { return alignToStart_; }
    void setAlignToParagraphStart(bool on) { alignToStart_ = on; }
    // Text that does not fit the element's rectangle is drawn smaller, down to
    // `minimumSize` canvas units; what does not fit even then ends in an ellipsis.
    // 0 (the default) lets text overflow as set above.
    int shrinkToFitMinimum() const { return shrinkMinimum_; }
    void setShrinkToFit(int minimumSize) { shrinkMinimum_ = minimumSize < 0 ? 0 : minimumSize; }
    // The size the text was last drawn at (canvas units) and whether it was cut.
    float drawnFontSize() const { return drawnSize_; }
    bool drawnWithEllipsis() const { return ellipsized_; }

    // Size of the text on one line per paragraph (no wrapping), in canvas units.
    glm::vec2 preferredSize() const;
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }
    // Height the text takes when wrapped to `width` canvas units.
    float preferredHeightFor(float width) const;
    // Width and height of the text as last laid out for drawing, in canvas units.
    glm::vec2 renderedSize() const { return renderedSize_; }
    // Where the glyphs were last drawn, in the element's own space (canvas units):
    // the ink of the text, to tell whether it stays inside its box. Empty when
    // nothing was drawn.
    UiRect drawnBounds() const { return drawnBounds_; }
    // The last layout made for drawing (pixels on screen), for tests and tools.
    const TextLayoutResult& lastLayout() const { return cache_.layout; }

    void appendQuads(const UiGeometry& geometry, UiDrawContext& context, std::vector<UiQuad>& out) override;

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        std::string language;
        TextDirection direction = TextDirection::Auto;
        float lineSpacing = 1, width = 0, height = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true, truncate = false, alignToStart = false;
        std::optional<FontRole> font;
        int shrinkMinimumPixels = 0;
        bool operator==(const Key&) const = default;
    };
    struct Cache {
        Key key;
        bool valid = false;
        TextLayoutResult layout;
        std::vector<GlyphQuad> quads;
        std::uint64_t atlasGeneration = 0;
    };
    TextStyle style(int pixelSize) const;
    // Lays the text out for the key's box, shrinking and cutting it when asked to.
    void layoutToFit(const Key& key, const TextBox& box);

    std::string text_;
    int fontSize_ = 14;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalOverflow horizontal_ = HorizontalOverflow::Wrap;
    VerticalOverflow vertical_ = VerticalOverflow::Overflow;
    float lineSpacing_ = 1.0f;
    std::string language_;
    TextDirection direction_ = TextDirection::Auto;
    std::optional<FontRole> font_;
    bool alignToStart_ = false;
    int shrinkMinimum_ = 0;
    float drawnSize_ = 0;
    bool ellipsized_ = false;
    Cache cache_;
    glm::vec2 renderedSize_{0.0f};
    UiRect drawnBounds_;
};

}  // namespace engine
