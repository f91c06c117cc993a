/*
 * Rasterises glyphs on first request and packs their coverage into texture pages, remembering each
 * placement by face, glyph and pixel size. A request not yet in the map goes through FreeType,
 * takes a spot on the newest page by shelf packing and is copied into that page's pixels. When the
 * last allowed page is full, the pages are wiped and the generation rises, so placements fetched
 * earlier must be requested again.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "engine/ui/TextureRegistry.h"
#include "engine/ui/text/FontLibrary.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps neighbours out of bilinear sampling

// Face id in the top 16 bits, pixel size in the next 16, glyph id in the low 32: face 2, size 24,
// glyph 36 gives 0x0002001800000024.
std::uint64_t keyOf(int faceId, std::uint32_t glyphId, int pixelSize) {
    return (static_cast<std::uint64_t>(faceId & 0xFFFF) << 48) |
           (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 32) | glyphId;
}

int atlasCounter = 0;
}  // namespace

// The counter gives each atlas its own name prefix, so two atlases never register pages under the
// same texture name.
GlyphAtlas::GlyphAtlas(TextureRegistry& textures, int pageSize, int maxPages)
    : textures_(textures),
      pageSize_(std::max(64, pageSize)),
      maxPages_(std::max(1, maxPages)),
      namePrefix_("ui/glyphs/" + std::to_string(atlasCounter++) + "/") {}

bool GlyphAtlas::reserve(int w, int h, int& page, int& x, int& y) {
    if (w + 2 * kPadding > pageSize_ || h + 2 * kPadding > pageSize_) return false;
    // Glyphs fill a shelf from left to right; the tallest one sets where the next shelf begins. On
    // a fresh page a 20x24 glyph lands at (1, 1) and moves the cursor to 22; if no taller glyph
    // joins it, the next shelf starts at y 26.
    auto fits = [&](Page& p) {
        if (p.cursorX + w + kPadding > pageSize_) {  // next shelf
            p.shelfY += p.shelfHeight + kPadding;
            p.cursorX = kPadding;
            p.shelfHeight = 0;
        }
        if (p.shelfY + h + kPadding > pageSize_) return false;
        x = p.cursorX;
        y = p.shelfY;
        p.cursorX += w + kPadding;
        p.shelfHeight = std::max(p.shelfHeight, h);
        return true;
    };
    if (!pages_.empty() && fits(pages_.back())) {
        page = static_cast<int>(pages_.size()) - 1;
        return true;
    }
    // Must come before the new page is named: clear() empties pages_, so numbering restarts at 0.
    if (static_cast<int>(pages_.size()) >= maxPages_) clear();
    Page p;
    p.texture =
        textures_.setPixels(namePrefix_ + std::to_string(pages_.size()), pageSize_, pageSize_, UiPixelFormat::Alpha8,
                            std::vector<std::uint8_t>(static_cast<std::size_t>(pageSize_) * pageSize_, 0));
    pages_.push_back(p);
    page = static_cast<int>(pages_.size()) - 1;
    // Cannot fail, because the size check at the top already allowed for padding on both sides.
    return fits(pages_.back());
}

void GlyphAtlas::clear() {
    // Keep the page textures (their ids stay valid) but wipe them and start over.
    for (auto& p : pages_) {
        if (auto* px = textures_.mutablePixels(p.texture)) std::fill(px->begin(), px->end(), 0);
        textures_.touch(p.texture);
    }
    pages_.clear();
    glyphs_.clear();
    ++generation_;
}

// The returned reference lasts until the atlas starts over, which a later call can cause, so copy
// the placement before asking for another glyph.
const AtlasGlyph& GlyphAtlas::glyph(FontFace& face, std::uint32_t glyphId, int pixelSize) {
    const std::uint64_t key = keyOf(face.id(), glyphId, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    AtlasGlyph out;
    if (pixelSize > 0 && pixelSize <= kMaxPixelSize) {
        FT_Face ft = face.rasterFace(pixelSize);
        if (FT_Load_Glyph(ft, glyphId, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0 &&
            FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = ft->glyph->bitmap;
            const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
            int page = 0, x = 0, y = 0;
            // A blank, oversized or failed glyph leaves the placement empty; it is cached too, so
            // it is not tried again until the next clear().
            if (w > 0 && h > 0 && reserve(w, h, page, x, y)) {
                const std::uint32_t texture = pages_[static_cast<std::size_t>(page)].texture;
                std::vector<std::uint8_t>& px = *textures_.mutablePixels(texture);
                for (int row = 0; row < h; ++row) {
                    // With a negative pitch the rows are read from the end of the buffer: for 3
                    // rows and pitch -8, row 0 comes from byte 16.
                    const unsigned char* src =
                        bm.pitch >= 0 ? bm.buffer + row * bm.pitch : bm.buffer + (h - 1 - row) * -bm.pitch;
                    std::memcpy(&px[static_cast<std::size_t>(y + row) * pageSize_ + x], src,
                                static_cast<std::size_t>(w));
                }
                textures_.touch(texture);
                const float s = 1.0f / static_cast<float>(pageSize_);
                out.texture = texture;
                out.width = w;
                out.height = h;
                out.left = ft->glyph->bitmap_left;
                out.top = ft->glyph->bitmap_top;
                // Row y is the bitmap's top row in memory; the quad's bottom edge maps to its last row.
                out.u0 = static_cast<float>(x) * s;
                out.u1 = static_cast<float>(x + w) * s;
                out.v0 = static_cast<float>(y + h) * s;
                out.v1 = static_cast<float>(y) * s;
            }
        }
    }
    return glyphs_.emplace(key, out).first->second;
}

}  // namespace engine
