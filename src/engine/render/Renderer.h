#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/render/GpuResources.h"
#include "engine/render/LampList.h"
#include "engine/render/Picture.h"
#include "engine/render/Quad2D.h"
#include "engine/render/RenderScale.h"

namespace engine {

class Runtime;
class Camera;
class MeshRenderer;
class Light;
class ParticleSystem;
class Environment;
class GlProgram;
class ShadowMap;
class QuadBatch;
class RenderTarget;
class FrameQueries;

// What the last frame drew, for tests and the frame-time overlay.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int meshesDrawn = 0;
    int culledByMask = 0;
    int culledByDistance = 0;
    int culledByFrustum = 0;
    int shadowCasters = 0;       // meshes in the sun's shadow map
    int shadowCastersDrawn = 0;  // of those, drawn into it this frame (the rest were kept)
    int shadowReceivers = 0;  // meshes drawn with the shadow-map lookup
    int particles = 0;
    int quads2D = 0;
    std::int64_t triangles = 0;  // meshes, shadow casters and particles
    // Pixels that passed the depth test in the 3D view and the interface: read back from
    // the driver a few frames late, -1 until the first result is in.
    std::int64_t shadedPixels = -1;
    float renderScale = 1.0f;  // the 3D view's share of the output's width and height
};

// Draws a runtime's scenes with OpenGL 3.3: every active camera in depth order, the
// active mesh renderers of the current and the persistent scene, the sun's soft
// shadows, lamps, particles, sky and fog, then the 2D overlays on top.
//
// Construct it with the GL context current; it joins the runtime's frame (render())
// and leaves it when destroyed, so it must go before the runtime does.
class Renderer : public RuntimeSystem {
public:
    explicit Renderer(Runtime& runtime);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer drawing this runtime, or null (headless runs have none).
    static Renderer* of(const Runtime& runtime);

    // Where frames go: framebuffer 0 is the window. Size in pixels.
    void setOutput(int width, int height, unsigned framebuffer = 0);
    glm::ivec2 outputSize() const { return {width_, height_}; }
    unsigned outputFramebuffer() const { return framebuffer_; }

    void render(Runtime& runtime) override;
    void onSceneUnloading(Runtime& runtime, Scene& scene) override;

    // 2D overlay. Textures for quads come from pixels stored row 0 at the top: RGBA8,
    // or Alpha8 coverage drawn as white with that alpha (tinted by the quad colour).
    TextureHandle createTexture(int width, int height, const std::uint8_t* pixels,
                                TextureFilter filter = TextureFilter::Linear, PixelFormat format = PixelFormat::Rgba8);
    TextureHandle createTexture(const Picture& image, TextureFilter filter = TextureFilter::Linear);
    // Replaces a rectangle of a texture (a glyph atlas growing); false when the
    // rectangle does not fit or the handle is unknown.
    // Pixels in the texture's own format.
    bool updateTexture(TextureHandle texture, int x, int y, int width, int height, const std::uint8_t* pixels);
    void destroyTexture(TextureHandle texture);
    // Queues quads to be drawn over this frame's 3D view, in order. Quads queued
    // outside render() wait for the next frame; quads queued by an overlay drawer
    // (below) are drawn at once.
    void drawQuads2D(std::span<const Quad2D> quads);
    // Called every frame after the 3D view, in the order added: an interface system
    // draws its canvases from here. Returns an id for removeOverlayDrawer.
    int addOverlayDrawer(std::function<void(Renderer&)> drawer);
    void removeOverlayDrawer(int id);

    // The 3D view's size against the output; the interface is drawn at full size.
    void setRenderScale(const RenderScaleSetting& setting);
    const RenderScaleSetting& renderScaleSetting() const { return scaleSetting_; }

    const RenderStats& stats() const { return stats_; }
    // The output as it stands (after render(), before the window shows it).
    Picture readPixels() const;

    GpuResources& resources() { return *resources_; }

private:
    struct Visible;
    struct Frame;
    struct LitVariant;
    struct DrawItem;
    void gather(Frame& frame);
    void chooseViewTarget();
    void renderCamera(Camera& camera, Frame& frame);
    // The sun's shadow map as a camera pass uses it: off, or its lookup matrix (world to
    // shadow-map space), the light's view volume (what reaches into the map) and the
    // map to read.
    struct SunShadow {
        bool on = false;
        glm::mat4 matrix{1.0f};
        glm::mat4 lightViewProjection{1.0f};
        unsigned texture = 0;
    };
    void renderShadows(Camera& camera, Frame& frame, const Light& sun, SunShadow& shadow);
    // One caster as a shadow map holds it.
    struct ShadowCaster {
        const MeshRenderer* renderer = nullptr;
        std::weak_ptr<Mesh> mesh;
        std::uint64_t revision = 0;
        glm::mat4 model{1.0f};
        bool operator==(const ShadowCaster& other) const;
    };
    // Whether `casters` has every one of `some` (in any order).
    static bool holdsAll(std::span<const ShadowCaster> casters, std::span<const ShadowCaster> some);
    // A shadow map and what it holds: the light's view and the casters drawn into it.
    struct ShadowLayer {
        std::unique_ptr<ShadowMap> map;
        glm::mat4 view{0.0f};
        std::vector<ShadowCaster> casters;
    };
    void drawCasters(ShadowLayer& layer, const glm::mat4& view, std::span<const ShadowCaster> casters, bool clear);
    void drawSky(const Camera& camera, const Frame& frame);
    void drawMeshes(Camera& camera, Frame& frame, const SunShadow& shadow, bool sky);
    void drawParticles(Camera& camera, Frame& frame);
    void flushQuads();
    LitVariant& litVariant(int lamps, bool textured, bool shadowed);

    Runtime& runtime_;
    int width_ = 1280;
    int height_ = 720;
    unsigned framebuffer_ = 0;
    std::unique_ptr<GpuResources> resources_;
    // By lamp count and texturing, built when first needed.
    std::array<std::unique_ptr<LitVariant>, 4 * (LampSet::kMax + 1)> lit_;
    std::uint64_t pass_ = 0;  // camera passes drawn, so each variant takes a pass's uniforms once
    std::unique_ptr<GlProgram> sky_;
    std::unique_ptr<GlProgram> shadow_;
    std::unique_ptr<GlProgram> particle_;
    // The sun's shadows: the map the view reads; the casters that stood still under a
    // still light, kept while none of them moves (a train waiting at a platform: the
    // land and the station stay, the train is drawn over a copy); last frame's light
    // and casters, to tell what stood still.
    ShadowLayer shadows_;
    ShadowLayer stillShadows_;
    glm::mat4 lastShadowView_{0.0f};
    std::vector<ShadowCaster> lastShadowCasters_;
    std::unique_ptr<QuadBatch> quads_;
    std::unique_ptr<FrameQueries> queries_;
    // The 3D view is drawn here when the render scale is below 1, then stretched over
    // the output.
    std::unique_ptr<RenderTarget> scaledView_;
    unsigned viewFramebuffer_ = 0;
    int viewWidth_ = 1280, viewHeight_ = 720;
    RenderScaleSetting scaleSetting_;
    RenderScaleGovernor governor_;
    unsigned emptyVao_ = 0;
    unsigned particleVao_ = 0, particleVbo_ = 0;
    std::vector<Quad2D> queued_;
    bool inOverlay_ = false;
    std::vector<std::pair<int, std::function<void(Renderer&)>>> overlayDrawers_;
    int nextDrawerId_ = 1;
    RenderStats stats_;
    std::uint64_t frames_ = 0;
    bool collectSoon_ = false;
};

}  // namespace engine
