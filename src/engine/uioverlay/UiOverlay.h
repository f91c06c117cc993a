#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/GpuResources.h"
#include "engine/render/Picture.h"
#include "engine/render/Quad2D.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Renderer;
class UiSystem;

// The picture of a named interface sprite; an empty Picture when there is none.
using SpriteLoader = std::function<Picture(const std::string& name)>;

// "sprites/<name>" (a PNG or any picture stb_image reads) from the game's resources;
// empty for a name that is not an acceptable resource name or a file that is missing
// or unreadable.
Picture loadSpriteFromResources(const std::string& name);

// Draws an interface's canvases over the 3D view of every frame the renderer draws:
// it builds the interface's draw list from the renderer's overlay moment, keeps a GPU
// copy of every texture the quads use (re-uploaded when its revision changes; glyph
// pages stay one-byte coverage) and hands the quads to the renderer's 2D path.
// A sprite whose picture cannot be found is drawn in its plain colour.
//
// Construct it with the GL context current; it stops drawing when destroyed.
class UiOverlay {
public:
    UiOverlay(Renderer& renderer, UiSystem& ui, SpriteLoader sprites = loadSpriteFromResources);
    ~UiOverlay();
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;

    // What the last frame drew, for tests and diagnostics.
    const UiDrawList& lastDrawList() const { return list_; }
    std::size_t uploadedTextureCount() const { return uploaded_.size(); }
    // The renderer is gone (destroyed without a detach): forget its textures.
    void abandonRenderer() { renderer_ = nullptr; }

    // UiQuad (draw-list convention) to Quad2D (renderer convention), scaled from the
    // draw list's screen to an output of another size.
    static Quad2D toQuad2D(const UiQuad& q, TextureHandle texture, glm::vec2 scale = glm::vec2(1.0f));

private:
    struct Uploaded {
        TextureHandle handle;
        std::uint64_t revision = 0;
        int width = 0, height = 0;
        UiPixelFormat format = UiPixelFormat::Rgba8;
    };
    void draw(Renderer& renderer);
    void sync(Renderer& renderer, const UiTextureView& view);
    void release();

    Renderer* renderer_;
    UiSystem& ui_;
    SpriteLoader sprites_;
    int drawerId_ = 0;
    UiDrawList list_;
    std::vector<Quad2D> quads_;
    std::unordered_map<std::uint32_t, Uploaded> uploaded_;
    std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine
