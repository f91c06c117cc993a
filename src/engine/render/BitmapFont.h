#pragma once

#include <string_view>

#include "engine/render/Picture.h"

namespace engine {

// A tiny built-in 5x7 pixel font (digits, A to Z, a little punctuation) for textures
// generated in code: sign numbers, station boards. Lower case is drawn as upper case;
// characters it lacks are drawn as '?'.
namespace bitmapfont {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kAdvance = 6;  // glyph plus one column of spacing

// Width in pixels of `text` drawn at `scale`.
int textWidth(std::string_view text, int scale);
// Draws `text` with its top-left corner at (x, y), each font pixel a scale x scale block.
void drawText(Picture& image, std::string_view text, int x, int y, int scale, Rgba8 colour);

}  // namespace bitmapfont
}  // namespace engine
