#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontLibrary;
enum class FontRole;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// How the characters of a text are ordered on screen.
enum class TextDirection {
    Auto,         // logical order; each paragraph takes the direction of its first strong letter
    LeftToRight,  // logical order, paragraphs left to right
    RightToLeft,  // logical order, paragraphs right to left
};

struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    std::string language;  // "ja", "zh-CN", "ko", ...: picks the Han glyph style
    TextDirection direction = TextDirection::Auto;
    float lineSpacing = 1.0f;
    // The typeface to draw with where it has the letters; empty: the face of each
    // letter's script. Letters the face lacks still come from the face of their script.
    std::optional<FontRole> font;
};

// The box the text is laid out in, in pixels. A width of 0 means no limit (and no
// wrapping); a height of 0 means as high as the text.
struct TextBox {
    float width = 0;
    float height = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncateVertically = false;  // drop lines that do not fit the height
    // Left and right mean the start and the end of each line's paragraph: a
    // right-to-left paragraph aligned "left" sits on the right.
    bool alignToParagraphStart = false;
};

// A glyph placed on its baseline. Coordinates are pixels in the box, origin at the
// box's bottom-left, y up; (x, y) is the pen position the glyph is drawn from.
struct LaidOutGlyph {
    std::uint32_t glyphId = 0;
    int face = -1;              // FontLibrary face id
    std::uint32_t cluster = 0;  // byte offset in the UTF-8 text of the first character it draws
    float x = 0, y = 0;
    float advance = 0;
    int line = 0;
    bool rightToLeft = false;
};

struct TextLayoutResult {
    std::vector<LaidOutGlyph> glyphs;   // in visual order, line by line, left to right
    float width = 0;                    // widest line (without trailing spaces)
    float height = 0;                   // all lines
    float boxWidth = 0, boxHeight = 0;  // the box actually used
    int lineCount = 0;
    int pixelSize = 0;
    std::vector<std::string> problems;  // missing fonts and the like, for the log and tests
};

// Shapes (HarfBuzz), orders (FriBidi) and breaks a UTF-8 text into lines.
TextLayoutResult layoutText(FontLibrary& fonts, std::string_view utf8, const TextStyle& style, const TextBox& box);

}  // namespace engine
