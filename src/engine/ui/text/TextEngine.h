#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/UiTypes.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextLayout.h"

namespace engine {

class FontLibrary;
class TextureRegistry;

// A glyph ready to draw: its rectangle in the layout box (pixels, y up) and its
// place in the atlas.
struct GlyphQuad {
    UiRect rect;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    std::uint32_t texture = 0;
};

// Fonts, layout and the glyph atlas together: what a text widget needs.
class TextEngine {
public:
    TextEngine(FontLibrary& fonts, TextureRegistry& textures);

    // The engine of this process, on the shared font library and texture registry.
    static TextEngine& shared();

    TextLayoutResult layout(std::string_view utf8, const TextStyle& style, const TextBox& box) {
        return layoutText(fonts_, utf8, style, box);
    }
    // Rasterises the glyphs of a layout (once each) and returns their quads; blank
    // glyphs such as spaces give none.
    void glyphQuads(const TextLayoutResult& layout, std::vector<GlyphQuad>& out);

    FontLibrary& fonts() { return fonts_; }
    GlyphAtlas& atlas() { return atlas_; }

private:
    bool tryGlyphQuads(const TextLayoutResult& layout, std::vector<GlyphQuad>& out);

    FontLibrary& fonts_;
    GlyphAtlas atlas_;
};

}  // namespace engine
