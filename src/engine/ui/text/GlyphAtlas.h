#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;
class TextureRegistry;

// A rasterised glyph's place in the atlas. `left`/`top` are the bitmap's offset from
// the pen position on the baseline (y up), in pixels.
struct AtlasGlyph {
    std::uint32_t texture = 0;
    int width = 0, height = 0;
    int left = 0, top = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // u0/v0 at the bitmap's bottom-left
    bool empty() const { return width == 0 || height == 0; }
};

// Glyph bitmaps (8-bit coverage) packed into square pages that the renderer uploads
// as Alpha8 textures. When every page is full the atlas starts over; `generation()`
// tells holders of old placements to ask again.
class GlyphAtlas {
public:
    explicit GlyphAtlas(TextureRegistry& textures, int pageSize = 1024, int maxPages = 8);

    const AtlasGlyph& glyph(FontFace& face, std::uint32_t glyphId, int pixelSize);
    std::uint64_t generation() const { return generation_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    std::size_t glyphCount() const { return glyphs_.size(); }

    // Glyphs larger than this (in pixels) are not rasterised.
    static constexpr int kMaxPixelSize = 512;

private:
    struct Page {
        std::uint32_t texture;
        int cursorX = 1, shelfY = 1, shelfHeight = 0;
    };
    bool reserve(int w, int h, int& page, int& x, int& y);
    void clear();

    TextureRegistry& textures_;
    int pageSize_;
    int maxPages_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::uint64_t generation_ = 0;
    std::string namePrefix_;
};

}  // namespace engine
