#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine {

// Texture ids the interface hands to the renderer. Id 0 is plain white. A sprite is
// known by name: either its pixels are given here (generated or downloaded images,
// the glyph atlas) or the renderer loads the named image itself. Pictures drawn in code
// can be given as a painter instead: it runs the first time anything reads the
// texture, so a picture never shown (or a run without a screen) costs nothing.
class TextureRegistry {
public:
    using Painter = std::function<std::vector<std::uint8_t>()>;

    struct Entry {
        std::uint32_t id = 0;
        std::string name;
        int width = 0, height = 0;
        UiPixelFormat format = UiPixelFormat::Rgba8;
        std::vector<std::uint8_t> pixels;  // empty: the renderer loads `name`
        std::uint64_t revision = 1;
        Painter painter;  // set while the pixels are still to be drawn
    };

    TextureRegistry();

    // The registry the interface of this process uses (main thread only).
    static TextureRegistry& shared();

    // The id of a named sprite, registering the name on first use.
    std::uint32_t idFor(const std::string& name);
    // Registers or replaces the pixels of a named texture; returns its id. Pixel
    // data of the wrong size for the format is refused (returns 0, nothing stored).
    std::uint32_t setPixels(const std::string& name, int width, int height, UiPixelFormat format,
                            std::vector<std::uint8_t> pixels);
    // Registers a named texture whose pixels `paint` returns when first read (through
    // find, view or mutablePixels); returns its id. A painter that returns the wrong
    // size leaves the texture transparent.
    std::uint32_t setPainter(const std::string& name, int width, int height, UiPixelFormat format, Painter paint);
    // Whether the name is registered, without drawing a pending painter.
    bool contains(const std::string& name) const;

    const Entry* find(std::uint32_t id) const;
    const Entry* find(const std::string& name) const;
    // Writable pixels of an entry; call touch() after changing them.
    std::vector<std::uint8_t>* mutablePixels(std::uint32_t id);
    void touch(std::uint32_t id);

    UiTextureView view(std::uint32_t id) const;

private:
    const Entry& painted(Entry& e) const;

    // index = id; a deque keeps entries in place as it grows. Mutable: reading an
    // entry draws its pending pixels.
    mutable std::deque<Entry> entries_;
    std::unordered_map<std::string, std::uint32_t> byName_;
};

}  // namespace engine
