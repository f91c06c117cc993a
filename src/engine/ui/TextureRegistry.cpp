/*
 * Maps texture names to stable ids and holds each texture's pixels, or a painter that will produce
 * them. An id is the entry's index in entries_, and entries are never removed, so an id stays
 * valid for the registry's life. Writers get their entry through idFor() and raise its revision;
 * readers go through painted(), which runs a waiting painter first.
 */
#include "engine/ui/TextureRegistry.h"

namespace engine {

TextureRegistry::TextureRegistry() {
    Entry white;
    white.id = kUiWhiteTexture;
    white.name = "ui/white";
    white.width = white.height = 1;
    white.pixels = {255, 255, 255, 255};
    // Must be the first entry, so that its index equals kUiWhiteTexture.
    entries_.push_back(white);
    byName_[white.name] = white.id;
}

TextureRegistry& TextureRegistry::shared() {
    static TextureRegistry registry;
    return registry;
}

std::uint32_t TextureRegistry::idFor(const std::string& name) {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    Entry e;
    // The size before the push is the index the new entry will get. Until pixels or a painter are
    // set, the entry has a name but no size.
    e.id = static_cast<std::uint32_t>(entries_.size());
    e.name = name;
    entries_.push_back(std::move(e));
    byName_[name] = entries_.back().id;
    return entries_.back().id;
}

namespace {

std::size_t byteCount(int width, int height, UiPixelFormat format) {
    const std::size_t bytesPerTexel = format == UiPixelFormat::Rgba8 ? 4 : 1;
    // Widened before multiplying so that large sizes do not overflow int. A 2 by 3 texture takes
    // 24 bytes as Rgba8 and 6 otherwise.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerTexel;
}

}  // namespace

std::uint32_t TextureRegistry::setPixels(const std::string& name, int width, int height, UiPixelFormat format,
                                         std::vector<std::uint8_t> pixels) {
    // Checked before idFor(), so a refused call does not register the name.
    if (width <= 0 || height <= 0 || pixels.size() != byteCount(width, height, format)) return 0;
    const std::uint32_t id = idFor(name);
    if (id == kUiWhiteTexture) return 0;  // white stays white
    Entry& e = entries_[id];
    e.width = width;
    e.height = height;
    e.format = format;
    e.pixels = std::move(pixels);
    // A painter still waiting would overwrite these pixels at the next read.
    e.painter = nullptr;
    ++e.revision;
    return id;
}

std::uint32_t TextureRegistry::setPainter(const std::string& name, int width, int height, UiPixelFormat format,
                                          Painter paint) {
    if (width <= 0 || height <= 0 || !paint) return 0;
    const std::uint32_t id = idFor(name);
    if (id == kUiWhiteTexture) return 0;
    Entry& e = entries_[id];
    e.width = width;
    e.height = height;
    e.format = format;
    e.pixels.clear();
    e.painter = std::move(paint);
    ++e.revision;
    return id;
}

bool TextureRegistry::contains(const std::string& name) const { return byName_.count(name) != 0; }

const TextureRegistry::Entry& TextureRegistry::painted(Entry& e) const {
    if (!e.painter) return e;
    // The painter is taken out before it runs, so it runs once, and a read of the same entry from
    // inside it returns at once instead of recursing. It may register other textures, since
    // growing a deque at its end leaves `e` valid.
    const Painter paint = std::move(e.painter);
    e.painter = nullptr;
    e.pixels = paint();
    if (e.pixels.size() != byteCount(e.width, e.height, e.format))
        e.pixels.assign(byteCount(e.width, e.height, e.format), 0);
    return e;
}

const TextureRegistry::Entry* TextureRegistry::find(std::uint32_t id) const {
    return id < entries_.size() ? &painted(entries_[id]) : nullptr;
}

const TextureRegistry::Entry* TextureRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &painted(entries_[it->second]);
}

std::vector<std::uint8_t>* TextureRegistry::mutablePixels(std::uint32_t id) {
    if (id >= entries_.size() || id == kUiWhiteTexture) return nullptr;
    // Painted first, or a waiting painter would later replace what the caller writes.
    painted(entries_[id]);
    return &entries_[id].pixels;
}

void TextureRegistry::touch(std::uint32_t id) {
    if (id < entries_.size()) ++entries_[id].revision;
}

UiTextureView TextureRegistry::view(std::uint32_t id) const {
    UiTextureView v;
    const Entry* e = find(id);
    if (!e) return v;
    v.id = e->id;
    v.name = e->name;
    v.width = e->width;
    v.height = e->height;
    v.format = e->format;
    // Points into the entry's own storage, so it lasts only until those pixels are replaced or
    // resized.
    v.pixels = e->pixels.empty() ? nullptr : e->pixels.data();
    v.revision = e->revision;
    return v;
}

}  // namespace engine
