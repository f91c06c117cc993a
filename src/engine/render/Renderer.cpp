#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <mutex>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/render/Environment.h"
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

constexpr int kShadowMapSize = 1024;

std::mutex registryMutex;
std::map<const Runtime*, Renderer*>& registry() {
    static std::map<const Runtime*, Renderer*> map;
    return map;
}

struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::u8vec4 colour;
};

glm::u8vec4 toBytes(const glm::vec4& c) { return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

glm::vec3 sunToward(const Light* sun) { return sun ? -glm::normalize(sun->direction()) : glm::vec3(0.3f, 0.8f, 0.5f); }

// The sun: the first directional light that casts shadows, else the first one.
const Light* findSun(const std::vector<Light*>& lights) {
    const Light* sun = nullptr;
    for (const Light* l : lights)
        if (l->type == LightType::Directional && (!sun || (l->castShadows && !sun->castShadows))) sun = l;
    return sun;
}

}  // namespace

struct Renderer::Visible {
    MeshRenderer* renderer = nullptr;
    glm::mat4 model{1.0f};
    Bounds bounds;
    int layer = 0;
};

struct Renderer::Frame {
    std::vector<Camera*> cameras;
    std::vector<Visible> meshes;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particles;
    const Environment* environment = nullptr;
    Environment defaults;
};

Renderer* Renderer::of(const Runtime& runtime) {
    std::lock_guard lock(registryMutex);
    auto it = registry().find(&runtime);
    return it == registry().end() ? nullptr : it->second;
}

Renderer::Renderer(Runtime& runtime) : runtime_(runtime) {
    resources_ = std::make_unique<GpuResources>();
    lit_ = std::make_unique<GlProgram>("lit", shaders::kLitVertex, shaders::kLitFragment);
    sky_ = std::make_unique<GlProgram>("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    shadow_ = std::make_unique<GlProgram>("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    particle_ = std::make_unique<GlProgram>("particle", shaders::kParticleVertex, shaders::kParticleFragment);
    shadowMap_ = std::make_unique<ShadowMap>(kShadowMapSize);
    quads_ = std::make_unique<QuadBatch>();
    glGenVertexArrays(1, &emptyVao_);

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
        if (it != registry().end() && it->second == this) registry().erase(it);
    }
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void Renderer::setOutput(int width, int height, unsigned framebuffer) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    framebuffer_ = framebuffer;
}

void Renderer::onSceneUnloading(Runtime&, Scene&) { collectSoon_ = true; }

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

void Renderer::drawQuads2D(std::span<const Quad2D> quads) {
    if (inOverlay_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        stats_.drawCalls += quads_->draw(quads, {width_, height_}, *resources_);
        stats_.quads2D += static_cast<int>(quads.size());
        return;
    }
    queued_.insert(queued_.end(), quads.begin(), quads.end());
}

int Renderer::addOverlayDrawer(std::function<void(Renderer&)> drawer) {
    overlayDrawers_.emplace_back(nextDrawerId_, std::move(drawer));
    return nextDrawerId_++;
}

void Renderer::removeOverlayDrawer(int id) {
    std::erase_if(overlayDrawers_, [&](auto& entry) { return entry.first == id; });
}

void Renderer::flushQuads() {
    inOverlay_ = true;
    if (!queued_.empty()) {
        std::vector<Quad2D> quads;
        quads.swap(queued_);
        drawQuads2D(quads);
    }
    // Copy: a drawer may remove itself.
    auto drawers = overlayDrawers_;
    for (auto& [id, drawer] : drawers) drawer(*this);
    inOverlay_ = false;
}

Picture Renderer::readPixels() const { return readFramebuffer(framebuffer_, width_, height_); }

// ---- the frame ----

void Renderer::gather(Frame& frame) {
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!o.activeSelf()) return;
        for (const auto& c : o.components()) {
            Component* component = c.get();
            if (!component->enabled()) continue;
            if (auto* mr = dynamic_cast<MeshRenderer*>(component)) {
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
                if (!frame.environment) frame.environment = env;
            }
        }
        for (const auto& child : o.children()) visit(*child);
    };
    for (Scene* scene : {&runtime_.scene(), &runtime_.persistentScene()})
        for (const auto& root : scene->roots()) visit(*root);
    if (!frame.environment) frame.environment = &frame.defaults;
    std::stable_sort(frame.cameras.begin(), frame.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void Renderer::render(Runtime&) {
    stats_ = RenderStats{};
    ++frames_;
    if (collectSoon_ || frames_ % 300 == 0) {
        resources_->collect();
        collectSoon_ = false;
    }
    Frame frame;
    gather(frame);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (frame.cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : frame.cameras) {
        renderCamera(*camera, frame);
        ++stats_.cameras;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    flushQuads();
}

void Renderer::renderCamera(Camera& camera, Frame& frame) {
    camera.setPixelSize({width_, height_});
    const glm::vec4 r = camera.viewportRect;
    const int vx = static_cast<int>(std::lround(r.x * width_)), vy = static_cast<int>(std::lround(r.y * height_));
    const int vw = static_cast<int>(std::lround(r.z * width_)), vh = static_cast<int>(std::lround(r.w * height_));
    if (vw <= 0 || vh <= 0) return;

    const Light* sun = findSun(frame.lights);
    glm::mat4 shadowMatrix(1.0f);
    const bool shadowsOn = sun && sun->castShadows && camera.renderShadows && sun->shadowStrength > 0.0f;
    if (shadowsOn) renderShadows(camera, frame, *sun, shadowMatrix);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case ClearFlags::Sky:
            glClear(GL_DEPTH_BUFFER_BIT);
            drawSky(camera, frame);
            break;
        case ClearFlags::SolidColour:
            glClearColor(camera.backgroundColour.r, camera.backgroundColour.g, camera.backgroundColour.b,
                         camera.backgroundColour.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);
    drawMeshes(camera, frame, shadowMatrix, shadowsOn);
    drawParticles(camera, frame);
}

void Renderer::renderShadows(Camera& camera, Frame& frame, const Light& sun, glm::mat4& shadowMatrix) {
    const float reach = std::min(sun.shadowDistance, camera.farClipPlane);
    const glm::vec3 centre = camera.transform().position() + camera.transform().forward() * (reach * 0.5f);
    const float radius = reach * 0.6f;
    const glm::mat4 lightViewProjection = shadowMap_->fit(centre, radius, sun.direction());
    const Frustum lightVolume(lightViewProjection);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_->framebuffer());
    glViewport(0, 0, shadowMap_->size(), shadowMap_->size());
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // thin casters (boards, leaves) shadow from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    shadow_->use();
    const int mvp = shadow_->uniform("uLightModelViewProjection");
    for (const Visible& v : frame.meshes) {
        if (!v.renderer->castShadows || !camera.drawsLayer(v.layer)) continue;
        if (v.renderer->sharedMaterial()->transparent()) continue;
        if (!lightVolume.intersects(v.bounds)) continue;
        const GpuMesh* gpu = resources_->mesh(v.renderer->mesh());
        if (!gpu) continue;
        const glm::mat4 m = lightViewProjection * v.model;
        glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(m));
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.shadowCasters;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    // From clip space (-1..1) to shadow-map space (0..1).
    const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
    shadowMatrix = bias * lightViewProjection;
}

void Renderer::drawSky(const Camera& camera, const Frame& frame) {
    const Environment& env = *frame.environment;
    const Light* sun = findSun(frame.lights);
    sky_->use();
    const glm::mat4 inv = glm::inverse(camera.viewProjectionMatrix());
    glUniformMatrix4fv(sky_->uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inv));
    const glm::vec3 camPos = camera.transform().position();
    glUniform3fv(sky_->uniform("uCameraPosition"), 1, glm::value_ptr(camPos));
    glUniform3fv(sky_->uniform("uSkyTop"), 1, glm::value_ptr(env.skyTop));
    glUniform3fv(sky_->uniform("uSkyHorizon"), 1, glm::value_ptr(env.skyHorizon));
    glUniform3fv(sky_->uniform("uSkyGround"), 1, glm::value_ptr(env.skyGround));
    const glm::vec3 toward = sunToward(sun);
    const glm::vec3 sunColour = sun ? sun->colour * sun->intensity : glm::vec3(0.0f);
    glUniform3fv(sky_->uniform("uSunToward"), 1, glm::value_ptr(toward));
    glUniform3fv(sky_->uniform("uSunColour"), 1, glm::value_ptr(sunColour));
    glUniform1f(sky_->uniform("uSunGlow"), env.sunGlow);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void Renderer::drawMeshes(Camera& camera, Frame& frame, const glm::mat4& shadowMatrix, bool shadowsOn) {
    const glm::vec3 camPos = camera.transform().position();
    const glm::mat4 viewProjection = camera.viewProjectionMatrix();
    const Frustum frustum(viewProjection);

    struct Item {
        const Visible* v;
        float distance;
    };
    std::vector<Item> opaque, transparent;
    for (const Visible& v : frame.meshes) {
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
        (v.renderer->sharedMaterial()->transparent() ? transparent : opaque).push_back(Item{&v, distance});
    }
    // Near to far for opaque surfaces (hidden pixels are then skipped early), far to
    // near for see-through ones so they blend in the right order.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
    for (Item& item : transparent) item.distance = glm::distance(camPos, item.v->bounds.centre());
    std::sort(transparent.begin(), transparent.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });

    const Environment& env = *frame.environment;
    const Light* sun = findSun(frame.lights);
    lit_->use();
    glUniformMatrix4fv(lit_->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(lit_->uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform3fv(lit_->uniform("uCameraPosition"), 1, glm::value_ptr(camPos));
    const glm::vec3 toward = sunToward(sun);
    const glm::vec3 sunColour = sun ? sun->colour * sun->intensity : glm::vec3(0.0f);
    glUniform3fv(lit_->uniform("uSunToward"), 1, glm::value_ptr(toward));
    glUniform3fv(lit_->uniform("uSunColour"), 1, glm::value_ptr(sunColour));
    glUniform1f(lit_->uniform("uShadowStrength"), shadowsOn ? sun->shadowStrength : 0.0f);
    const float texel = 1.0f / static_cast<float>(shadowMap_->size());
    glUniform2f(lit_->uniform("uShadowTexel"), texel, texel);
    const float worldTexel = shadowsOn ? 1.2f * std::min(sun->shadowDistance, camera.farClipPlane) * texel : 0.0f;
    glUniform1f(lit_->uniform("uShadowNormalOffset"), worldTexel * 1.5f);
    glUniform3fv(lit_->uniform("uAmbientSky"), 1, glm::value_ptr(env.ambientSky));
    glUniform3fv(lit_->uniform("uAmbientGround"), 1, glm::value_ptr(env.ambientGround));
    const float fogSpan = std::max(env.fogEnd - env.fogStart, 1e-3f);
    glUniform2f(lit_->uniform("uFogRange"), env.fogStart, 1.0f / fogSpan);
    glUniform3fv(lit_->uniform("uFogColour"), 1, glm::value_ptr(env.fogColour));
    glUniform1i(lit_->uniform("uTexture"), 0);
    glUniform1i(lit_->uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    glActiveTexture(GL_TEXTURE0);

    // Lamps and headlights: the nearest few, by how close their reach comes.
    std::vector<const Light*> lamps;
    for (const Light* l : frame.lights)
        if (l->type != LightType::Directional && l->intensity > 0.0f && l->range > 0.0f) lamps.push_back(l);
    std::sort(lamps.begin(), lamps.end(), [&](const Light* a, const Light* b) {
        return glm::distance(a->position(), camPos) - a->range < glm::distance(b->position(), camPos) - b->range;
    });
    if (lamps.size() > static_cast<std::size_t>(shaders::kMaxLights)) lamps.resize(shaders::kMaxLights);
    glm::vec4 lampPosition[shaders::kMaxLights], lampColour[shaders::kMaxLights], lampSpot[shaders::kMaxLights];
    for (std::size_t k = 0; k < lamps.size(); ++k) {
        const Light& l = *lamps[k];
        lampPosition[k] = glm::vec4(l.position(), 1.0f / (l.range * l.range));
        lampColour[k] = glm::vec4(l.colour * l.intensity, l.type == LightType::Spot ? 2.0f : 1.0f);
        lampSpot[k] = glm::vec4(glm::normalize(l.direction()), std::cos(glm::radians(l.spotAngle * 0.5f)));
    }
    const auto lampCount = static_cast<GLsizei>(lamps.size());
    glUniform1i(lit_->uniform("uLightCount"), lampCount);
    if (lampCount > 0) {
        glUniform4fv(lit_->uniform("uLightPosition[0]"), lampCount, glm::value_ptr(lampPosition[0]));
        glUniform4fv(lit_->uniform("uLightColour[0]"), lampCount, glm::value_ptr(lampColour[0]));
        glUniform4fv(lit_->uniform("uLightSpot[0]"), lampCount, glm::value_ptr(lampSpot[0]));
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view mirrors Z (see Camera::viewMatrix), which turns outward faces clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    const int uModel = lit_->uniform("uModel"), uNormal = lit_->uniform("uNormalMatrix");
    const int uUv = lit_->uniform("uUvTransform"), uColour = lit_->uniform("uColour");
    const int uEmission = lit_->uniform("uEmission"), uLit = lit_->uniform("uLit");
    const int uReceive = lit_->uniform("uReceiveShadows"), uFog = lit_->uniform("uFog");
    auto draw = [&](const Item& item) {
        const Visible& v = *item.v;
        const Material& mat = *v.renderer->sharedMaterial();
        const GpuMesh* gpu = resources_->mesh(v.renderer->mesh());
        if (!gpu) return;
        if (mat.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(v.model)));
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(v.model));
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(uUv, mat.textureScale.x, mat.textureScale.y, mat.textureOffset.x, mat.textureOffset.y);
        glUniform4fv(uColour, 1, glm::value_ptr(mat.colour));
        glUniform3fv(uEmission, 1, glm::value_ptr(mat.emission));
        glUniform1i(uLit, mat.shading == Shading::Lit ? 1 : 0);
        glUniform1i(uReceive, v.renderer->receiveShadows ? 1 : 0);
        glUniform1i(uFog, mat.fog && env.fog ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, resources_->texture(mat.texture));
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.meshesDrawn;
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& item : opaque) draw(item);
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        for (const Item& item : transparent) {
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
    glFrontFace(GL_CCW);
}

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
            const glm::vec3 a = (right * c + up * s) * h, b = (up * c - right * s) * h;
            const glm::u8vec4 colour = toBytes(p.colour);
            const ParticleVertex corners[4] = {{p.position - a - b, {0, 0}, colour},
                                               {p.position + a - b, {1, 0}, colour},
                                               {p.position + a + b, {1, 1}, colour},
                                               {p.position - a + b, {0, 1}, colour}};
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
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
