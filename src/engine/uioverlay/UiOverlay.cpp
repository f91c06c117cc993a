/*
 * Draws the interface through a callback registered with the renderer. Each call builds the draw
 * list, brings the GPU copies of its textures up to date, then converts the quads of every canvas
 * and submits them in one batch. The map from texture id to GPU handle links these steps, so
 * textures must be synced before quads look up their handles. Textures and callback are given back
 * on destruction, unless the renderer was abandoned first.
 */
#include "engine/uioverlay/UiOverlay.h"

#include <spdlog/spdlog.h>
#include <stb_image.h>

#include "engine/render/Renderer.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Picture loadSpriteFromResources(const std::string& name) {
    // Sprite names come from scene data and downloaded configuration alike; the
    // resource lookup refuses any name that would leave the assets folder.
    const std::string resource = "sprites/" + name;
    if (!Resources::checkName(resource).empty()) return {};
    const ResourceFile file = Resources::shared().find(resource);
    if (!file.ok) return {};
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file stores, which the copy of w * h *
    // 4 bytes relies on.
    stbi_uc* pixels = stbi_load(file.path.c_str(), &w, &h, &channels, 4);
    if (!pixels) return {};
    Picture image(w, h);
    std::copy(pixels, pixels + static_cast<std::size_t>(w) * h * 4, image.data());
    stbi_image_free(pixels);
    return image;
}

UiOverlay::UiOverlay(Renderer& renderer, UiSystem& ui, SpriteLoader sprites)
    : renderer_(&renderer), ui_(ui), sprites_(std::move(sprites)) {
    // The callback captures this object, so it must be removed before the object goes; release()
    // does that.
    drawerId_ = renderer.addOverlayDrawer([this](Renderer& r) { draw(r); });
}

UiOverlay::~UiOverlay() { release(); }

void UiOverlay::release() {
    // After abandonRenderer() there is nothing to call: the handles belonged to a renderer that no
    // longer exists.
    if (!renderer_) return;
    renderer_->removeOverlayDrawer(drawerId_);
    for (auto& [id, u] : uploaded_)
        if (u.handle) renderer_->destroyTexture(u.handle);
    uploaded_.clear();
    renderer_ = nullptr;
}

Quad2D UiOverlay::toQuad2D(const UiQuad& q, TextureHandle texture, glm::vec2 scale) {
    Quad2D out;
    // Both corners are scaled, not the size alone: x 10 and width 20 at scale 2 span 20 to 60.
    out.min = glm::vec2(q.x, q.y) * scale;
    out.max = glm::vec2(q.x + q.width, q.y + q.height) * scale;
    // The draw list gives (u0, v0) at the bottom-left corner and (u1, v1) at the
    // top-right, with v counted down the rows: the same picture space the renderer
    // uses, only named by other corners.
    out.uvTopLeft = {q.u0, q.v1};
    out.uvBottomRight = {q.u1, q.v0};
    out.colour = {q.r, q.g, q.b, q.a};
    out.texture = texture;
    out.rotation = q.rotation;
    // Rotation turns about the corner at (x, y), already in output pixels.
    out.pivot = out.min;
    return out;
}

void UiOverlay::sync(Renderer& renderer, const UiTextureView& view) {
    // The white texture gets no entry, so its quads keep a default handle in draw().
    if (view.id == kUiWhiteTexture) return;
    auto it = uploaded_.find(view.id);
    if (it != uploaded_.end() && it->second.revision == view.revision) return;
    const PixelFormat format = view.format == UiPixelFormat::Alpha8 ? PixelFormat::Alpha8 : PixelFormat::Rgba8;
    Uploaded u;
    u.revision = view.revision;
    if (view.pixels) {
        u.width = view.width;
        u.height = view.height;
        u.format = view.format;
        // The existing texture is overwritten in place only when size and format both match. A
        // page that grew from 256 to 512, or an update the renderer refuses, gets a new texture
        // and the old one is destroyed.
        const bool sameShape = it != uploaded_.end() && it->second.handle && it->second.width == view.width &&
                               it->second.height == view.height && it->second.format == view.format;
        if (sameShape && renderer.updateTexture(it->second.handle, 0, 0, view.width, view.height, view.pixels)) {
            u.handle = it->second.handle;
        } else {
            if (it != uploaded_.end() && it->second.handle) renderer.destroyTexture(it->second.handle);
            u.handle = renderer.createTexture(view.width, view.height, view.pixels, TextureFilter::Linear, format);
        }
    } else {
        // Without pixels the view is a named sprite, and a new revision loads its picture again.
        if (it != uploaded_.end() && it->second.handle) renderer.destroyTexture(it->second.handle);
        const Picture picture = sprites_ ? sprites_(view.name) : Picture{};
        if (picture.empty()) {
            // The insert succeeds only the first time, so each missing name is logged once.
            if (reportedMissing_.insert(view.name).second)
                spdlog::warn("interface sprite \"{}\" not found; drawn in its plain colour", view.name);
        } else {
            u.handle = renderer.createTexture(picture);
            u.width = picture.width();
            u.height = picture.height();
        }
    }
    // Stored even without a handle, so a missing sprite is not searched for again every frame
    // until its revision changes.
    uploaded_[view.id] = u;
}

void UiOverlay::draw(Renderer& renderer) {
    ui_.buildDrawList(list_);
    for (const UiTextureView& view : list_.textures) sync(renderer, view);
    const glm::ivec2 out = renderer.outputSize();
    // A list built for a width of 1280 on an output 1920 wide is scaled by 1.5. An axis without a
    // size keeps 1, which avoids dividing by zero.
    const glm::vec2 scale(list_.screenWidth > 0 ? float(out.x) / float(list_.screenWidth) : 1.0f,
                          list_.screenHeight > 0 ? float(out.y) / float(list_.screenHeight) : 1.0f);
    quads_.clear();
    for (const UiCanvasBatch& batch : list_.canvases)
        for (const UiQuad& q : batch.quads) {
            TextureHandle handle;
            if (auto it = uploaded_.find(q.texture); it != uploaded_.end()) handle = it->second.handle;
            quads_.push_back(toQuad2D(q, handle, scale));
        }
    if (!quads_.empty()) renderer.drawQuads2D(quads_);
}

}  // namespace engine
