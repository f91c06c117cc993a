#include "engine/ui/text/TextEngine.h"

#include <cmath>

#include "engine/ui/TextureRegistry.h"
#include "engine/ui/text/FontLibrary.h"

namespace engine {

TextEngine::TextEngine(FontLibrary& fonts, TextureRegistry& textures) : fonts_(fonts), atlas_(textures) {}

TextEngine& TextEngine::shared() {
    static TextEngine engine(FontLibrary::shared(), TextureRegistry::shared());
    return engine;
}

void TextEngine::glyphQuads(const TextLayoutResult& layout, std::vector<GlyphQuad>& out) {
    // If the atlas starts over half-way, the placements made before are gone: go
    // again on the fresh atlas (once; a text too big for the whole atlas stays cut).
    if (!tryGlyphQuads(layout, out)) tryGlyphQuads(layout, out);
}

bool TextEngine::tryGlyphQuads(const TextLayoutResult& layout, std::vector<GlyphQuad>& out) {
    out.clear();
    out.reserve(layout.glyphs.size());
    const std::uint64_t generation = atlas_.generation();
    for (const LaidOutGlyph& g : layout.glyphs) {
        FontFace* face = fonts_.faceById(g.face);
        if (!face) continue;
        const AtlasGlyph a = atlas_.glyph(*face, g.glyphId, layout.pixelSize);
        if (atlas_.generation() != generation) return false;
        if (a.empty()) continue;
        GlyphQuad q;
        q.rect = {std::round(g.x) + static_cast<float>(a.left), std::round(g.y) + static_cast<float>(a.top - a.height),
                  static_cast<float>(a.width), static_cast<float>(a.height)};
        q.u0 = a.u0;
        q.v0 = a.v0;
        q.u1 = a.u1;
        q.v1 = a.v1;
        q.texture = a.texture;
        out.push_back(q);
    }
    return true;
}

}  // namespace engine
