/*
 * Draws a frame per render() call: it walks the scene trees into a Frame, then for each camera,
 * lowest depth first, brings the sun's shadow map up to date and draws opaque meshes, sky,
 * see-through meshes and particles. The cameras draw straight into the output framebuffer, or into
 * a smaller target that is then stretched over it; queued 2D quads and overlay drawers follow at
 * full output size. Shadow layers and lit shader variants outlive the frame and are reused while
 * they still match. The steps pass GL state on to each other, so their order matters, and the GL
 * context must be current throughout.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <mutex>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/render/Environment.h"
#include "engine/render/FrameQueries.h"
#include "engine/render/GlShader.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowMap.h"

namespace engine {

namespace {

// Side in texels of both shadow layers. They must be the same size for copyFrom, and drawMeshes
// works out the size of a texel from it.
constexpr int kShadowMapSize = 1024;

// Guards the map alone, not the Renderer that of() hands out.
std::mutex registryMutex;
// A static inside the function is built on first use, so it does not depend on the order in which
// other globals are set up.
std::map<const Runtime*, Renderer*>& registry() {
    static std::map<const Runtime*, Renderer*> map;
    return map;
}

// The attribute pointers set in the Renderer constructor describe this layout: location 0 is the
// position, 1 the uv, 2 the colour. A change here needs the same change there.
struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::u8vec4 colour;
};

// Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, while 1.0 gives 255.5, which
// is cut to 255. Values outside 0..1 are clamped first, so they cannot wrap around.
glm::u8vec4 toBytes(const glm::vec4& c) { return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Points from the scene to the sun, hence the minus. Without a sun both callers send a black sun
// colour next to this fixed direction.
glm::vec3 sunToward(const Light* sun) { return sun ? -glm::normalize(sun->direction()) : glm::vec3(0.3f, 0.8f, 0.5f); }

// The sun: the first directional light that casts shadows, else the first one.
const Light* findSun(const std::vector<Light*>& lights) {
    const Light* sun = nullptr;
    // A light that casts shadows can replace one that does not, but not the other way round. With
    // A (no shadows), B (shadows) and C (shadows) in that order, B is the sun.
    for (const Light* l : lights)
        if (l->type == LightType::Directional && (!sun || (l->castShadows && !sun->castShadows))) sun = l;
    return sun;
}

}  // namespace

// A snapshot of one mesh for this frame, taken once by gather() and shared by the shadow and view
// passes of every camera.
struct Renderer::Visible {
    MeshRenderer* renderer = nullptr;
    glm::mat4 model{1.0f};
    Bounds bounds;
    int layer = 0;
};

// Filled once per render(). The environment may point at the defaults in the same object, so a
// gathered Frame must not be copied or moved.
struct Renderer::Frame {
    std::vector<Camera*> cameras;
    std::vector<Visible> meshes;
    std::vector<Light*> lights;
    LampList lamps;
    std::vector<ParticleSystem*> particles;
    const Environment* environment = nullptr;
    Environment defaults;
};

// The lit shader for one number of lamps, with the places of its per-mesh uniforms.
struct Renderer::LitVariant {
    LitVariant(int lamps, bool textured, bool shadowed)
        : program("lit", defines(lamps, textured, shadowed) + std::string(shaders::kLitVertex),
                  defines(lamps, textured, shadowed) + std::string(shaders::kLitFragment)),
          model(program.uniform("uModel")),
          normal(program.uniform("uNormalMatrix")),
          uv(program.uniform("uUvTransform")),
          colour(program.uniform("uColour")),
          emission(program.uniform("uEmission")),
          lit(program.uniform("uLit")),
          fog(program.uniform("uFog")),
          lampPosition(program.uniform("uLightPosition[0]")),
          lampColour(program.uniform("uLightColour[0]")),
          lampSpot(program.uniform("uLightSpot[0]")) {}
    // The same lines go in front of both shader stages so that they agree. Two lamps with a
    // texture and no shadow give LAMP_COUNT 2, TEXTURED 1, SHADOWED 0 and FOLDED 0; FOLDED is 1
    // only with neither lamps nor texture.
    static std::string defines(int lamps, bool textured, bool shadowed) {
        return "#define LAMP_COUNT " + std::to_string(lamps) + "\n#define TEXTURED " + (textured ? "1" : "0") +
               "\n#define SHADOWED " + (shadowed ? "1" : "0") + "\n#define FOLDED " +
               (lamps == 0 && !textured ? "1" : "0") + "\n";
    }
    // Must stay declared before the locations: members are initialised in this order, and the
    // locations are looked up in the program.
    GlProgram program;
    int model, normal, uv, colour, emission, lit, fog, lampPosition, lampColour, lampSpot;
    // When it differs from pass_, drawMeshes sends the pass's uniforms again.
    std::uint64_t pass = 0;  // the camera pass whose uniforms it holds
};

// Borrows from the frame: v points into Frame::meshes, which must not grow once items exist.
// Sorting moves only these small records.
struct Renderer::DrawItem {
    const Visible* v;
    float distance;
    const MeshPtr* mesh;  // the mesh itself or a far stand-in, by distance
};

// Gives nullptr for a runtime that has no renderer.
Renderer* Renderer::of(const Runtime& runtime) {
    std::lock_guard lock(registryMutex);
    auto it = registry().find(&runtime);
    return it == registry().end() ? nullptr : it->second;
}

// Joins the registry and the runtime last, when all GL objects exist, so neither can reach a
// half-built renderer.
Renderer::Renderer(Runtime& runtime) : runtime_(runtime) {
    resources_ = std::make_unique<GpuResources>();
    // The ones nearly every mesh uses; the others when a mesh first needs them.
    litVariant(0, true, false);
    litVariant(0, false, false);
    litVariant(0, false, true);
    sky_ = std::make_unique<GlProgram>("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    shadow_ = std::make_unique<GlProgram>("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    particle_ = std::make_unique<GlProgram>("particle", shaders::kParticleVertex, shaders::kParticleFragment);
    shadows_.map = std::make_unique<ShadowMap>(kShadowMapSize);
    quads_ = std::make_unique<QuadBatch>();
    queries_ = std::make_unique<FrameQueries>();
    // The sky triangle has no vertex data, but a core profile still wants a vertex array bound for
    // the draw.
    glGenVertexArrays(1, &emptyVao_);

    // Each attribute pointer remembers the buffer bound to GL_ARRAY_BUFFER when it is set, so the
    // buffer is bound first. drawParticles later refills the same buffer, which leaves this setup
    // valid.
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE turns the bytes 0..255 into 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, colour)));
    glBindVertexArray(0);

    {
        std::lock_guard lock(registryMutex);
        registry()[&runtime] = this;
    }
    runtime.addSystem(*this);
}

Renderer::~Renderer() {
    runtime_.removeSystem(*this);
    {
        std::lock_guard lock(registryMutex);
        auto it = registry().find(&runtime_);
        // A second renderer for the same runtime overwrites the entry, so it is erased only while
        // it still names this one.
        if (it != registry().end() && it->second == this) registry().erase(it);
    }
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteVertexArrays(1, &emptyVao_);
}

// At least 1 by 1, so a window shrunk to nothing still gives sizes that RenderTarget accepts.
void Renderer::setOutput(int width, int height, unsigned framebuffer) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    framebuffer_ = framebuffer;
}

// Only raises a flag; the collecting is done at the start of the next render().
void Renderer::onSceneUnloading(Runtime&, Scene&) { collectSoon_ = true; }

// A fixed scale is held between kMin and 1, so asking for 2 draws at output size.
void Renderer::setRenderScale(const RenderScaleSetting& setting) {
    scaleSetting_ = setting;
    scaleSetting_.scale = std::clamp(setting.scale, RenderScaleSetting::kMin, 1.0f);
    governor_.reset();
}

// Finds a variant by its key and builds it on first use, which compiles shaders in the middle of a
// frame. The slot is lamps * 4 + textured * 2 + shadowed: three lamps with a texture and no shadow
// give (3 * 2 + 1) * 2 + 0 = 14. The lamp count must stay within what lit_ has room for.
Renderer::LitVariant& Renderer::litVariant(int lamps, bool textured, bool shadowed) {
    auto& slot = lit_[static_cast<std::size_t>((lamps * 2 + (textured ? 1 : 0)) * 2 + (shadowed ? 1 : 0))];
    if (!slot) slot = std::make_unique<LitVariant>(lamps, textured, shadowed);
    return *slot;
}

// ---- 2D ----

TextureHandle Renderer::createTexture(int width, int height, const std::uint8_t* pixels, TextureFilter filter,
                                      PixelFormat format) {
    return resources_->createTexture(width, height, pixels, filter, format);
}

TextureHandle Renderer::createTexture(const Picture& image, TextureFilter filter) {
    return resources_->createTexture(image.width(), image.height(), image.data(), filter);
}

bool Renderer::updateTexture(TextureHandle texture, int x, int y, int width, int height, const std::uint8_t* pixels) {
    return resources_->updateTexture(texture, x, y, width, height, pixels);
}

void Renderer::destroyTexture(TextureHandle texture) { resources_->destroyTexture(texture); }

// Works in two ways. Outside the overlay step the quads are copied to a queue that flushQuads
// draws at the end of the frame; during that step they are drawn at once, so drawers paint in the
// order they run.
void Renderer::drawQuads2D(std::span<const Quad2D> quads) {
    if (inOverlay_) {
        // Bound for each batch, since a drawer may have bound another framebuffer in between.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        stats_.drawCalls += quads_->draw(quads, {width_, height_}, *resources_);
        stats_.quads2D += static_cast<int>(quads.size());
        return;
    }
    queued_.insert(queued_.end(), quads.begin(), quads.end());
}

// Ids count upwards, so the id of a removed drawer is not given out again.
int Renderer::addOverlayDrawer(std::function<void(Renderer&)> drawer) {
    overlayDrawers_.emplace_back(nextDrawerId_, std::move(drawer));
    return nextDrawerId_++;
}

void Renderer::removeOverlayDrawer(int id) {
    std::erase_if(overlayDrawers_, [&](auto& entry) { return entry.first == id; });
}

// Queued quads go first, so the overlay drawers paint over them. inOverlay_ is set before either,
// otherwise drawQuads2D would put the quads back in the queue.
void Renderer::flushQuads() {
    inOverlay_ = true;
    if (!queued_.empty()) {
        std::vector<Quad2D> quads;
        // The swap leaves the queue empty for the next frame.
        quads.swap(queued_);
        drawQuads2D(quads);
    }
    // Copy: a drawer may remove itself.
    auto drawers = overlayDrawers_;
    for (auto& [id, drawer] : drawers) drawer(*this);
    inOverlay_ = false;
}

// For the window this reads the back buffer, so call it after render() and before the buffers are
// swapped.
Picture Renderer::readPixels() const { return readFramebuffer(framebuffer_, width_, height_); }

// ---- the frame ----

void Renderer::gather(Frame& frame) {
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        // Returning here skips the children too, so an inactive object hides its whole subtree.
        if (!o.activeSelf()) return;
        for (const auto& c : o.components()) {
            Component* component = c.get();
            if (!component->enabled()) continue;
            if (auto* mr = dynamic_cast<MeshRenderer*>(component)) {
                // Later passes use the mesh and the material without checking them, and rely on
                // this test.
                if (!mr->mesh() || !mr->sharedMaterial()) continue;
                Visible v;
                v.renderer = mr;
                v.model = o.transform().localToWorld();
                v.bounds = mr->mesh()->bounds().transformed(v.model);
                v.layer = o.layer();
                frame.meshes.push_back(v);
            } else if (auto* cam = dynamic_cast<Camera*>(component)) {
                frame.cameras.push_back(cam);
            } else if (auto* light = dynamic_cast<Light*>(component)) {
                frame.lights.push_back(light);
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(component)) {
                if (!ps->particles().empty()) frame.particles.push_back(ps);
            } else if (auto* env = dynamic_cast<Environment*>(component)) {
                // The first enabled one wins. The current scene is walked before the persistent
                // one, so its environment takes precedence.
                if (!frame.environment) frame.environment = env;
            }
        }
        for (const auto& child : o.children()) visit(*child);
    };
    for (Scene* scene : {&runtime_.scene(), &runtime_.persistentScene()})
        for (const auto& root : scene->roots()) visit(*root);
    if (!frame.environment) frame.environment = &frame.defaults;
    // The stable sort keeps cameras of equal depth in scene order. Higher depths draw later, over
    // the others.
    std::stable_sort(frame.cameras.begin(), frame.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void Renderer::render(Runtime&) {
    stats_ = RenderStats{};
    ++frames_;
    // Unused GPU resources are looked for every 300 frames, or on the first frame after a scene
    // unload.
    if (collectSoon_ || frames_ % 300 == 0) {
        resources_->collect();
        collectSoon_ = false;
    }
    // beginFrame() stands first in the condition because it has to run every frame, even when the
    // scale is fixed.
    if (queries_->beginFrame() && scaleSetting_.automatic) governor_.update(queries_->viewMs(), scaleSetting_.budgetMs);
    stats_.shadedPixels = queries_->shadedPixels();
    Frame frame;
    gather(frame);
    frame.lamps.gather(frame.lights);
    // Done before the bindings below, because making a new target leaves framebuffer 0 bound.
    chooseViewTarget();

    // glClear obeys the scissor and the write masks, so whatever earlier GL code left set is
    // undone first.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // With no camera the output is still cleared, so an old picture does not stay on screen.
    if (frame.cameras.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, width_, height_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        queries_->beginView();
        if (scaledView_) {
            // Parts no camera covers stay black, as they would be at full size.
            glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        for (Camera* camera : frame.cameras) {
            renderCamera(*camera, frame);
            ++stats_.cameras;
        }
        // Only colour is copied: GL allows linear filtering in a blit for colour but not for
        // depth.
        if (scaledView_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, viewFramebuffer_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
            glBlitFramebuffer(0, 0, viewWidth_, viewHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
        queries_->endView();
    }
    // From here on everything is drawn at output size, so 2D quads are not softened by the
    // stretch.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    queries_->beginPixels();
    flushQuads();
    queries_->endPixels();
}

// Decides where the cameras draw. An output of 1920x1080 at scale 0.75 gets a target of 1440x810;
// at 0.9999 both sides round back to full size, so the target is dropped and the cameras draw
// straight into the output.
void Renderer::chooseViewTarget() {
    const float scale = scaleSetting_.automatic ? governor_.scale() : scaleSetting_.scale;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
    if (w >= width_ && h >= height_) {
        scaledView_.reset();
        viewFramebuffer_ = framebuffer_;
        viewWidth_ = width_;
        viewHeight_ = height_;
        return;
    }
    // Kept from frame to frame and allocated again only when its size changes.
    if (!scaledView_ || scaledView_->width() != w || scaledView_->height() != h)
        scaledView_ = std::make_unique<RenderTarget>(w, h);
    viewFramebuffer_ = scaledView_->framebuffer();
    viewWidth_ = w;
    viewHeight_ = h;
    stats_.renderScale = scale;
}

// Draws one camera's view into its part of the view target. Shadows come first, because drawing
// them changes the bound framebuffer and the viewport that are set here afterwards.
void Renderer::renderCamera(Camera& camera, Frame& frame) {
    // The camera is given the output size, not the scaled one, so a change of render scale does
    // not reach it.
    camera.setPixelSize({width_, height_});
    const glm::vec4 r = camera.viewportRect;
    // The rectangle is in fractions of the target: on a width of 1440, x = 0.5 and z = 0.5 give a
    // view 720 wide starting at 720.
    const int vx = static_cast<int>(std::lround(r.x * viewWidth_)), vy = static_cast<int>(std::lround(r.y * viewHeight_));
    const int vw = static_cast<int>(std::lround(r.z * viewWidth_)), vh = static_cast<int>(std::lround(r.w * viewHeight_));
    if (vw <= 0 || vh <= 0) return;

    const Light* sun = findSun(frame.lights);
    SunShadow shadow;
    shadow.on = sun && sun->castShadows && camera.renderShadows && sun->shadowStrength > 0.0f;
    if (shadow.on) renderShadows(camera, frame, *sun, shadow);

    glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_);
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport, so the scissor is what keeps it from wiping the parts of other
    // cameras.
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case ClearFlags::Sky:  // the sky goes in after the opaque meshes, where they left the far depth
        // Colour drawn by earlier cameras stays, and this one draws on top of it.
        case ClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::SolidColour:
            glClearColor(camera.backgroundColour.r, camera.backgroundColour.g, camera.backgroundColour.b,
                         camera.backgroundColour.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);
    queries_->beginPixels();
    drawMeshes(camera, frame, shadow, camera.clearFlags == ClearFlags::Sky);
    drawParticles(camera, frame);
    queries_->endPixels();
}

// The weak pointers are compared by owner instead of by address, since a freed address can be used
// again by a new mesh. An entry whose mesh is gone equals nothing, not even itself, so a layer
// that holds it counts as out of date.
bool Renderer::ShadowCaster::operator==(const ShadowCaster& other) const {
    // The same mesh, not a new one where an old one was, unchanged and where it was.
    return renderer == other.renderer && revision == other.revision && model == other.model &&
           !mesh.owner_before(other.mesh) && !other.mesh.owner_before(mesh) && !mesh.expired();
}

// True when each of some is also in casters, in whatever order; an empty some is held by any list.
// Callers pass a span of one to test a single caster. Each lookup scans the list, so the cost
// grows with the product of both sizes.
bool Renderer::holdsAll(std::span<const ShadowCaster> casters, std::span<const ShadowCaster> some) {
    return std::all_of(some.begin(), some.end(), [&](const ShadowCaster& c) {
        return std::find(casters.begin(), casters.end(), c) != casters.end();
    });
}

// Redraws as little as it can using two layers: stillShadows_ holds casters that stand still, and
// shadows_ holds a full map. Say one of ten casters moves under a steady light: the nine are drawn
// once into the still layer, and after that each frame copies it and draws only the tenth. The
// texture to sample is returned through shadow.
void Renderer::renderShadows(Camera& camera, Frame& frame, const Light& sun, SunShadow& shadow) {
    // The covered ball sits ahead of the camera: a shadow distance of 100 with a far plane of 60
    // gives a reach of 60, a centre 30 units ahead and a radius of 36.
    const float reach = std::min(sun.shadowDistance, camera.farClipPlane);
    const glm::vec3 centre = camera.transform().position() + camera.transform().forward() * (reach * 0.5f);
    const float radius = reach * 0.6f;
    const glm::mat4 view = shadows_.map->fit(centre, radius, sun.direction());
    const Frustum lightVolume(view);
    // From clip space (-1..1) to shadow-map space (0..1).
    const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
    shadow.matrix = bias * view;
    shadow.lightViewProjection = view;

    const glm::vec3 camPos = camera.transform().position();
    std::vector<ShadowCaster> casters;
    for (const Visible& v : frame.meshes) {
        if (!v.renderer->castShadows || !camera.drawsLayer(v.layer)) continue;
        if (v.renderer->sharedMaterial()->transparent()) continue;
        // Tested against the light's volume and not the camera's, because something outside the
        // view can still throw a shadow into it.
        if (!lightVolume.intersects(v.bounds)) continue;
        // The same stand-in as the view draws, so a shadow matches what casts it.
        const MeshPtr& mesh = v.renderer->meshAt(distanceToBounds(camPos, v.bounds));
        if (!mesh || mesh->triangleCount() == 0) continue;
        casters.push_back(ShadowCaster{v.renderer, mesh, mesh->revision(), v.model});
    }
    stats_.shadowCasters = static_cast<int>(casters.size());
    std::vector<ShadowCaster> standing;  // the same as last frame, under the same light
    // Under a new light view no old depth can be reused, so standing stays empty.
    if (view == lastShadowView_)
        for (const ShadowCaster& c : casters)
            if (holdsAll(lastShadowCasters_, {&c, 1})) standing.push_back(c);
    lastShadowView_ = view;
    // The old list has been compared by now and can be replaced. From here on now refers to the
    // member, which must stay unchanged until the function returns.
    const std::vector<ShadowCaster>& now = lastShadowCasters_ = std::move(casters);

    // Depths are the nearest of every caster's whatever the order they are drawn in, so
    // the still ones drawn earlier and the rest over them give the same map.
    shadow.texture = shadows_.map->texture();
    // A layer is usable when it was drawn under this view and everything in it is still there
    // unchanged. It may lack some casters, which is why the next line compares the counts as well.
    auto held = [&](const ShadowLayer& layer) { return layer.map && layer.view == view && holdsAll(now, layer.casters); };
    if (held(shadows_) && shadows_.casters.size() == now.size()) return;  // nothing changed
    // The still layer is rebuilt only when it is out of date and something has stood still since
    // the last shadow pass.
    if (!held(stillShadows_) && !standing.empty()) {
        if (!stillShadows_.map) stillShadows_.map = std::make_unique<ShadowMap>(kShadowMapSize);
        drawCasters(stillShadows_, view, standing, true);
    }
    // Nothing stood still, for instance right after the light view changed, so the full map is
    // drawn from scratch.
    if (!held(stillShadows_)) {
        drawCasters(shadows_, view, now, true);
        return;
    }
    // New casters land here too, as they are not in the still layer either.
    std::vector<ShadowCaster> moving;
    for (const ShadowCaster& c : now)
        if (!holdsAll(stillShadows_.casters, {&c, 1})) moving.push_back(c);
    // The still layer already holds everything, so it is sampled directly and the copy is saved.
    if (moving.empty()) {
        shadow.texture = stillShadows_.map->texture();
        return;
    }
    // Depths and caster list are copied together, so the list keeps describing what the map holds.
    // The call below then adds the moving casters to both.
    shadows_.map->copyFrom(*stillShadows_.map);
    shadows_.casters = stillShadows_.casters;
    drawCasters(shadows_, view, moving, false);
}

// Draws depth into a layer and records its view and casters, which later passes compare against.
// With clear false it adds to what is there.
void Renderer::drawCasters(ShadowLayer& layer, const glm::mat4& view, std::span<const ShadowCaster> casters,
                           bool clear) {
    if (clear) layer.casters.clear();
    layer.view = view;
    glBindFramebuffer(GL_FRAMEBUFFER, layer.map->framebuffer());
    glViewport(0, 0, layer.map->size(), layer.map->size());
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // thin casters (boards, leaves) shadow from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, more on slanted surfaces, so that a
    // lit surface does not shadow itself.
    glPolygonOffset(2.0f, 4.0f);
    shadow_->use();
    const int mvp = shadow_->uniform("uLightModelViewProjection");
    for (const ShadowCaster& c : casters) {
        // Recorded even if no GPU mesh comes back below; otherwise the counts would never match
        // and the layer would be redrawn every frame.
        layer.casters.push_back(c);
        const GpuMesh* gpu = resources_->mesh(c.mesh.lock());
        if (!gpu) continue;
        const glm::mat4 m = view * c.model;
        glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(m));
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.shadowCastersDrawn;
        stats_.triangles += gpu->indexCount / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

void Renderer::drawSky(const Camera& camera, const Frame& frame) {
    const Environment& env = *frame.environment;
    const Light* sun = findSun(frame.lights);
    sky_->use();
    // Takes points in clip space back to the world, from which view directions can be found.
    const glm::mat4 inv = glm::inverse(camera.viewProjectionMatrix());
    glUniformMatrix4fv(sky_->uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(sky_->uniform("uSkyTop"), 1, glm::value_ptr(env.skyTop));
    glUniform3fv(sky_->uniform("uSkyHorizon"), 1, glm::value_ptr(env.skyHorizon));
    glUniform3fv(sky_->uniform("uSkyGround"), 1, glm::value_ptr(env.skyGround));
    const glm::vec3 toward = sunToward(sun);
    const glm::vec3 sunColour = sun ? sun->colour * sun->intensity : glm::vec3(0.0f);
    glUniform3fv(sky_->uniform("uSunToward"), 1, glm::value_ptr(toward));
    glUniform3fv(sky_->uniform("uSunColour"), 1, glm::value_ptr(sunColour));
    glUniform1f(sky_->uniform("uSunGlow"), env.sunGlow);
    // Drawn at the far depth, behind everything already there.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth equals the far depth the sky is drawn at, so a plain GL_LESS would reject
    // the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

// Culls, sorts and draws the meshes for one camera, with the sky between the opaque and the
// see-through ones.
void Renderer::drawMeshes(Camera& camera, Frame& frame, const SunShadow& shadow, bool sky) {
    const glm::vec3 camPos = camera.transform().position();
    const glm::mat4 viewProjection = camera.viewProjectionMatrix();
    const Frustum frustum(viewProjection);

    std::vector<DrawItem> opaque, transparent;
    for (const Visible& v : frame.meshes) {
        // The tests run from cheap to dear, and a mesh is counted only under the first one it
        // fails.
        if (!camera.drawsLayer(v.layer)) {
            ++stats_.culledByMask;
            continue;
        }
        const float distance = distanceToBounds(camPos, v.bounds);
        if (!camera.drawsAtDistance(v.layer, distance)) {
            ++stats_.culledByDistance;
            continue;
        }
        if (!frustum.intersects(v.bounds)) {
            ++stats_.culledByFrustum;
            continue;
        }
        (v.renderer->sharedMaterial()->transparent() ? transparent : opaque)
            .push_back(DrawItem{&v, distance, &v.renderer->meshAt(distance)});
    }
    // Near to far for opaque surfaces (hidden pixels are then skipped early), backdrops
    // last; far to near for see-through ones so they blend in the right order.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // The draw order outranks the distance: a mesh of order 0 at 50 units is drawn before one
        // of order 1 at 5 units.
        const int oa = a.v->renderer->drawOrder, ob = b.v->renderer->drawOrder;
        return oa != ob ? oa < ob : a.distance < b.distance;
    });
    for (DrawItem& item : transparent) item.distance = glm::distance(camPos, item.v->bounds.centre());
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    const Environment& env = *frame.environment;
    const Light* sun = findSun(frame.lights);
    const glm::vec3 toward = sunToward(sun);
    const glm::vec3 sunColour = sun ? sun->colour * sun->intensity : glm::vec3(0.0f);
    const float texel = 1.0f / static_cast<float>(kShadowMapSize);
    const bool shadowsOn = shadow.on;
    // Only what reaches into the light's volume can be in shadow; the rest is drawn
    // without the lookup, which would come back lit for every one of its pixels.
    const Frustum lightVolume(shadow.lightViewProjection);
    // The 1.2 is twice the 0.6 that renderShadows uses for its radius, so change them together. A
    // reach of 60 gives 72 / 1024, about 0.07 units per texel, and the normal offset below is one
    // and a half times that.
    const float worldTexel = shadowsOn ? 1.2f * std::min(sun->shadowDistance, camera.farClipPlane) * texel : 0.0f;
    // Keeps the division below finite when the fog's end is at or before its start.
    const float fogSpan = std::max(env.fogEnd - env.fogStart, 1e-3f);
    // A new number makes the uniforms of every variant count as old.
    ++pass_;
    // The pass's uniforms, given to each lit variant the first time it is used in it.
    auto passUniforms = [&](const GlProgram& p) {
        glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(p.uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadow.matrix));
        glUniform3fv(p.uniform("uCameraPosition"), 1, glm::value_ptr(camPos));
        glUniform3fv(p.uniform("uSunToward"), 1, glm::value_ptr(toward));
        glUniform3fv(p.uniform("uSunColour"), 1, glm::value_ptr(sunColour));
        glUniform1f(p.uniform("uShadowStrength"), shadowsOn ? sun->shadowStrength : 0.0f);
        glUniform1f(p.uniform("uShadowNormalOffset"), worldTexel * 1.5f);
        glUniform3fv(p.uniform("uAmbientSky"), 1, glm::value_ptr(env.ambientSky));
        glUniform3fv(p.uniform("uAmbientGround"), 1, glm::value_ptr(env.ambientGround));
        glUniform2f(p.uniform("uFogRange"), env.fogStart, 1.0f / fogSpan);
        glUniform3fv(p.uniform("uFogColour"), 1, glm::value_ptr(env.fogColour));
        // Unit 0 is for the mesh's texture and unit 1 for the shadow map, matching the bindings
        // below.
        glUniform1i(p.uniform("uTexture"), 0);
        glUniform1i(p.uniform("uShadowMap"), 1);
    };
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow.texture);
    // Unit 0 stays active, because the draws bind their textures without choosing a unit.
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view mirrors Z (see Camera::viewMatrix), which turns outward faces clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    LitVariant* inUse = nullptr;
    LampSet lamps;
    auto draw = [&](const DrawItem& item) {
        const Visible& v = *item.v;
        const Material& mat = *v.renderer->sharedMaterial();
        const GpuMesh* gpu = resources_->mesh(*item.mesh);
        if (!gpu) return;
        // The set is shared by all draws, so an unlit mesh must not inherit the lamps of the one
        // before.
        lamps.count = 0;
        if (mat.shading == Shading::Lit) frame.lamps.select(v.bounds, lamps);
        const bool shadowed = shadowsOn && mat.shading == Shading::Lit && v.renderer->receiveShadows &&
                              lightVolume.intersects(v.bounds);
        stats_.shadowReceivers += shadowed ? 1 : 0;
        LitVariant& lit = litVariant(lamps.count, mat.texture != nullptr, shadowed);
        if (&lit != inUse) {
            lit.program.use();
            inUse = &lit;
            // Uniforms belong to the program and survive a switch to another, so once per pass is
            // enough.
            if (lit.pass != pass_) {
                lit.pass = pass_;
                passUniforms(lit.program);
            }
        }
        if (lamps.count > 0) {
            glUniform4fv(lit.lampPosition, lamps.count, glm::value_ptr(lamps.position[0]));
            glUniform4fv(lit.lampColour, lamps.count, glm::value_ptr(lamps.colour[0]));
            glUniform4fv(lit.lampSpot, lamps.count, glm::value_ptr(lamps.spot[0]));
        }
        if (mat.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        // The inverse transpose keeps normals at right angles to the surface under uneven scaling:
        // a scale of 2 along x multiplies a normal's x by 0.5.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(v.model)));
        glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(v.model));
        glUniformMatrix3fv(lit.normal, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(lit.uv, mat.textureScale.x, mat.textureScale.y, mat.textureOffset.x, mat.textureOffset.y);
        glUniform4fv(lit.colour, 1, glm::value_ptr(mat.colour));
        glUniform3fv(lit.emission, 1, glm::value_ptr(mat.emission));
        glUniform1i(lit.lit, mat.shading == Shading::Lit ? 1 : 0);
        glUniform1i(lit.fog, mat.fog && env.fog ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, resources_->texture(mat.texture));
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.meshesDrawn;
        stats_.triangles += gpu->indexCount / 3;
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const DrawItem& item : opaque) draw(item);
    // The sky fills only what the opaque meshes left at the far depth, so no pixel is
    // shaded twice.
    if (sky) {
        drawSky(camera, frame);
        // The sky has bound its own program, so the next draw must bind a lit one again.
        inUse = nullptr;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        // See-through surfaces are still hidden by opaque ones but leave no depth, so they do not
        // cut away particles drawn later.
        glDepthMask(GL_FALSE);
        for (const DrawItem& item : transparent) {
            // Additive only brightens. The other mode treats alpha separately so that an opaque
            // target stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors
            // would give 0.75.
            if (item.v->renderer->sharedMaterial()->blend == BlendMode::Additive)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            draw(item);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    // Back to GL's default winding, as the clockwise setting suits only the mirrored view.
    glFrontFace(GL_CCW);
}

// Builds camera-facing squares in world space on the CPU, with one draw call per system. It runs
// right after drawMeshes and relies on the depth function and active texture unit left there.
void Renderer::drawParticles(Camera& camera, Frame& frame) {
    if (frame.particles.empty()) return;
    const glm::vec3 camPos = camera.transform().position();
    const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
    const Environment& env = *frame.environment;
    particle_->use();
    const glm::mat4 vp = camera.viewProjectionMatrix();
    glUniformMatrix4fv(particle_->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1i(particle_->uniform("uTexture"), 0);
    glUniform3fv(particle_->uniform("uCameraPosition"), 1, glm::value_ptr(camPos));
    const float fogSpan = std::max(env.fogEnd - env.fogStart, 1e-3f);
    glUniform2f(particle_->uniform("uFogRange"), env.fogStart, 1.0f / fogSpan);
    glUniform3fv(particle_->uniform("uFogColour"), 1, glm::value_ptr(env.fogColour));
    glUniform1i(particle_->uniform("uFog"), env.fog ? 1 : 0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(particleVao_);
    // The vertex array does not restore this binding, and glBufferData below writes to whatever is
    // bound here.
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    std::vector<ParticleVertex> vertices;
    for (ParticleSystem* ps : frame.particles) {
        const int layer = ps->gameObject().layer();
        if (!camera.drawsLayer(layer)) continue;
        vertices.clear();
        for (const Particle& p : ps->particles()) {
            if (!camera.drawsAtDistance(layer, glm::distance(p.position, camPos))) continue;
            const float h = p.size * 0.5f;
            const float s = std::sin(p.spin), c = std::cos(p.spin);
            // Half-size axes of the square, turned by the spin: at 0 they are right and up, at a
            // quarter turn up and minus right.
            const glm::vec3 a = (right * c + up * s) * h, b = (up * c - right * s) * h;
            const glm::u8vec4 colour = toBytes(p.colour);
            const ParticleVertex corners[4] = {{p.position - a - b, {0, 0}, colour},
                                               {p.position + a - b, {1, 0}, colour},
                                               {p.position + a + b, {1, 1}, colour},
                                               {p.position - a + b, {0, 1}, colour}};
            // Two triangles sharing a diagonal, so six vertices per particle. The statistics below
            // rely on that: 10 particles make 60 vertices and 20 triangles.
            for (int k : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[k]);
        }
        if (vertices.empty()) continue;
        if (ps->settings.blend == BlendMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(particle_->uniform("uRound"), ps->settings.round ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, resources_->texture(ps->texture));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        ++stats_.drawCalls;
        stats_.particles += static_cast<int>(vertices.size() / 6);
        stats_.triangles += static_cast<std::int64_t>(vertices.size() / 3);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Clearing depth obeys this mask too, so it is turned on again for what follows.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
