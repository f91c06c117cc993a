#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderCheckScene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "render/XvfbDisplay.h"

namespace {

using engine::Picture;
using engine::Rgba8;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

bool skyLike(Rgba8 c) { return c.b > c.r + 20 && c.b >= c.g; }

glm::vec3 rowAverage(const Picture& img, int y) {
    glm::vec3 sum(0.0f);
    for (int x = 0; x < img.width(); ++x) sum += glm::vec3(img.at(x, y));
    return sum / static_cast<float>(img.width());
}

// The demo scene drawn offscreen on a display from Xvfb.
class RenderCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& display = railwright::testing::XvfbDisplay::shared();
        if (!display.available()) GTEST_SKIP() << display.reason();
        engine::WindowConfig config;
        config.hidden = true;
        config.width = 64;
        config.height = 64;
        std::string error;
        window_ = engine::GlWindow::create(config, error);
        ASSERT_TRUE(window_) << error;
        runtime_ = std::make_unique<engine::Runtime>(1);
        engine::registerRenderCheckScene(runtime_->sceneRegistry());
        target_ = std::make_unique<engine::RenderTarget>(kWidth, kHeight);
        renderer_ = std::make_unique<engine::Renderer>(*runtime_);
        renderer_->setOutput(kWidth, kHeight, target_->framebuffer());
        ASSERT_TRUE(runtime_->loadScene(engine::kRenderCheckSceneName));
    }
    void TearDown() override {
        renderer_.reset();
        target_.reset();
        runtime_.reset();
        window_.reset();
    }
    Picture frames(int n) {
        for (int k = 0; k < n; ++k) runtime_->tick(1.0f / 60.0f);
        return renderer_->readPixels();
    }
    // Each frame finished before the next, so the counts read back a few frames late
    // are there (a driver still busy would leave the last count standing).
    Picture settledFrames(int n) {
        for (int k = 0; k < n; ++k) {
            runtime_->tick(1.0f / 60.0f);
            glFinish();
        }
        return renderer_->readPixels();
    }

    // The sun straight overhead and casting shadows, a camera looking down on a grey
    // ground plane at 45 degrees, and grey boards floating 3 units over it, named and
    // placed as given; `more` adds what a test needs besides.
    void addBoardsInTheSun(const std::string& scene, std::vector<std::pair<std::string, float>> boards,
                           std::function<void(engine::Scene&)> more = {}) {
        runtime_->sceneRegistry().add(scene, [boards, more](engine::SceneBuild& build) {
            engine::Scene& scene = build.scene();
            auto& sun = scene.createObject("Sun");
            sun.transform().setLocalEulerAngles({90, 0, 0});
            sun.addComponent<engine::Light>(engine::LightType::Directional).castShadows = true;
            auto& eye = scene.createObject("Eye");
            eye.transform().setLocalPosition({0, 12, -12});
            eye.transform().setLocalEulerAngles({45, 0, 0});
            eye.addComponent<engine::Camera>();
            auto grey = engine::Material::lit(glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
            scene.createObject("Ground").addComponent<engine::MeshRenderer>(
                std::make_shared<engine::Mesh>(engine::meshes::plane({40, 40})), grey);
            for (const auto& board : boards) {
                auto& o = scene.createObject(board.first);
                o.transform().setLocalPosition({board.second, 3, 0});
                o.addComponent<engine::MeshRenderer>(
                    std::make_shared<engine::Mesh>(engine::meshes::box({2, 0.2f, 2})), grey);
            }
            if (more) more(scene);
        });
    }
    // How bright the picture is where the main camera sees `world`.
    float brightness(const Picture& img, glm::vec3 world) {
        const engine::Camera* camera = engine::Camera::main(*runtime_);
        if (!camera) {
            ADD_FAILURE() << "the scene has no main camera";
            return 0.0f;
        }
        const glm::vec3 p = camera->worldToScreenPoint(world);
        const Rgba8 c = img.at(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
        return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    }

    std::unique_ptr<engine::GlWindow> window_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::RenderTarget> target_;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(RenderCheckTest, SkyAboveGroundBelowAndTheOverlayOnTop) {
    const Picture img = frames(10);
    ASSERT_EQ(img.width(), kWidth);
    ASSERT_EQ(img.height(), kHeight);

    // Sky: blue at the top, paler towards the horizon (a gradient, not one colour).
    const glm::vec3 top = rowAverage(img, 1), lower = rowAverage(img, kHeight / 4);
    EXPECT_TRUE(skyLike(Rgba8(glm::u8vec3(top), 255))) << top.r << " " << top.g << " " << top.b;
    EXPECT_GT((top.b - top.r) - (lower.b - lower.r), 10.0f) << "no sky gradient";

    // Ground and track fill the lower half: hardly any sky there.
    int sky = 0, total = 0;
    std::set<std::uint32_t> colours;
    for (int y = kHeight / 2; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 c = img.at(x, y);
            sky += skyLike(c) ? 1 : 0;
            ++total;
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    EXPECT_LT(sky, total / 20) << "sky colour in the lower half";
    EXPECT_GT(colours.size(), 60u) << "the lower half is nearly one colour";

    // The overlay panel shows its own colour, exactly, where it was put.
    const glm::vec4 rect = engine::renderCheckPanelRect({kWidth, kHeight});
    const int cx = static_cast<int>((rect.x + rect.z) / 2);
    const int cy = kHeight - 1 - static_cast<int>((rect.y + rect.w) / 2);  // picture rows run downwards
    const Rgba8 panel = img.at(cx, cy);
    const glm::ivec4 want(engine::kRenderCheckPanelColour * 255.0f + 0.5f);
    EXPECT_NEAR(panel.r, want.r, 1);
    EXPECT_NEAR(panel.g, want.g, 1);
    EXPECT_NEAR(panel.b, want.b, 1);
    const Rgba8 below = img.at(cx, kHeight - 1 - static_cast<int>(rect.y) + 3);
    EXPECT_GT(std::abs(below.g - want.g) + std::abs(below.b - want.b), 40) << "the panel spills below its rectangle";

    const auto& stats = renderer_->stats();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_GT(stats.meshesDrawn, 10);
    EXPECT_GT(stats.shadowCasters, 0);
    EXPECT_GT(stats.particles, 0);
    EXPECT_EQ(stats.quads2D, 2);
}

TEST_F(RenderCheckTest, LayerDistancesCullFarSceneryUntilCleared) {
    frames(2);
    const int culled = renderer_->stats().culledByDistance;
    EXPECT_GT(culled, 0) << "the far trees (layer 9, 150 units) should not be drawn";
    const int drawn = renderer_->stats().meshesDrawn;

    auto* camera = engine::Camera::main(*runtime_);
    ASSERT_NE(camera, nullptr);
    camera->setLayerCullDistances({});  // every layer out to the far plane
    frames(1);
    EXPECT_EQ(renderer_->stats().culledByDistance, 0);
    EXPECT_GE(renderer_->stats().meshesDrawn + renderer_->stats().culledByFrustum, drawn + culled);
}

// A board floating over the ground with the sun straight overhead: the ground right
// under it is darker than the ground beside it, and only while the sun casts shadows.
TEST_F(RenderCheckTest, SunShadowsFallUnderACaster) {
    addBoardsInTheSun("ShadowBoard", {{"Board", 0.0f}}, [](engine::Scene& scene) {
        auto& far = scene.createObject("Far");
        far.transform().setLocalPosition({0, -60, 200});  // seen at the top of the view
        far.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::meshes::plane({200, 200})),
                                               engine::Material::lit(glm::vec4(0.8f, 0.8f, 0.8f, 1.0f)));
    });
    ASSERT_TRUE(runtime_->loadScene("ShadowBoard"));
    const Picture shadowed = frames(1);
    const float under = brightness(shadowed, {0, 0, 0}), beside = brightness(shadowed, {4, 0, 0});
    EXPECT_GT(beside - under, 40.0f);
    // The ground and the board reach into the shadow map and take the lookup; the far
    // plane, well beyond the sun's shadow distance, is drawn without it.
    EXPECT_EQ(renderer_->stats().meshesDrawn, 3);
    EXPECT_EQ(renderer_->stats().shadowReceivers, 2);

    runtime_->find("Sun")->getComponent<engine::Light>()->castShadows = false;
    const Picture plain = frames(1);
    EXPECT_NEAR(brightness(plain, {0, 0, 0}), brightness(plain, {4, 0, 0}), 3.0f);
}

// Nothing moving and the light still: the shadow map is kept from the last frame. A
// caster that moves while the rest stands is drawn over a copy of the standing ones'
// map, and the picture is the one a fresh drawing of every caster gives. A camera that
// moves the light's volume draws them all again.
TEST_F(RenderCheckTest, StillCastersUnderAStillLightAreNotDrawnAgain) {
    addBoardsInTheSun("StillBoard", {{"Shed", -4.0f}, {"Board", 0.0f}});
    ASSERT_TRUE(runtime_->loadScene("StillBoard"));
    auto same = [](const Picture& a, const Picture& b) {
        return a.byteSize() == b.byteSize() && std::memcmp(a.data(), b.data(), a.byteSize()) == 0;
    };
    const auto& stats = renderer_->stats();
    const Picture first = frames(1);
    EXPECT_EQ(stats.shadowCasters, 3);
    EXPECT_EQ(stats.shadowCastersDrawn, 3);
    EXPECT_TRUE(same(frames(1), first)) << "the kept map gives the same picture";
    EXPECT_EQ(stats.shadowCastersDrawn, 0);
    EXPECT_EQ(stats.triangles, 2 + 2 * 12) << "only the view's triangles were drawn";

    // The board trembles (a waiting train does) and then moves off.
    auto& board = runtime_->find("Board")->transform();
    board.setLocalPosition({0, 3.001f, 0});
    frames(1);
    EXPECT_EQ(stats.shadowCastersDrawn, 3) << "the standing ones into their own map, then the board";
    board.setLocalPosition({4, 3, 0});
    const Picture moved = frames(1);
    EXPECT_EQ(stats.shadowCastersDrawn, 1) << "only the board";
    EXPECT_GT(brightness(moved, {0, 0, 0}) - brightness(moved, {4, 0, 0}), 40.0f) << "the shadow went with the board";
    EXPECT_GT(brightness(moved, {-2, 0, 0}) - brightness(moved, {-4, 0, 0}), 40.0f) << "the shed's shadow stayed";

    // A fresh renderer draws every caster in one go: the same picture.
    renderer_.reset();
    renderer_ = std::make_unique<engine::Renderer>(*runtime_);
    renderer_->setOutput(kWidth, kHeight, target_->framebuffer());
    EXPECT_TRUE(same(frames(1), moved));

    frames(1);
    EXPECT_EQ(renderer_->stats().shadowCastersDrawn, 0);
    runtime_->find("Eye")->transform().setLocalPosition({0, 12, -6});
    frames(1);
    EXPECT_EQ(renderer_->stats().shadowCastersDrawn, 3);
}

// A lamp over one corner of a wide ground plane lights that corner, though the plane's
// middle is far out of its reach: meshes take the lamps that reach their bounds.
TEST_F(RenderCheckTest, ALampLightsTheCornerOfAWidePlaneItReaches) {
    runtime_->sceneRegistry().add("LampCorner", [](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        auto& eye = scene.createObject("Eye");
        eye.transform().setLocalPosition({0, 30, -30});
        eye.transform().setLocalEulerAngles({45, 0, 0});
        eye.addComponent<engine::Camera>();
        auto& ground = scene.createObject("Ground");
        ground.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::meshes::plane({40, 40})),
                                                  engine::Material::lit(glm::vec4(0.6f, 0.6f, 0.6f, 1.0f)));
        auto& lamp = scene.createObject("Lamp");
        lamp.transform().setLocalPosition({15, 1.5f, 5});
        lamp.addComponent<engine::Light>(engine::LightType::Point, glm::vec3(1.0f), 3.0f).range = 6.0f;
    });
    ASSERT_TRUE(runtime_->loadScene("LampCorner"));
    auto* camera = engine::Camera::main(*runtime_);
    ASSERT_NE(camera, nullptr);
    const Picture img = frames(1);
    auto brightness = [&](glm::vec3 world) {
        const glm::vec3 p = camera->worldToScreenPoint(world);
        const Rgba8 c = img.at(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
        return c.r + c.g + c.b;
    };
    EXPECT_GT(brightness({15, 0, 5}) - brightness({-15, 0, 5}), 60);
}

// A wide plane under everything, with the camera over it, is nearer by the sort's
// measure than the ground in front, so drawn in that order its pixels under the ground
// are shaded and then covered. Marked as a backdrop it goes last and shades only what
// the ground leaves, with the same picture.
TEST_F(RenderCheckTest, ABackdropDrawnLastShadesOnlyWhatTheRestLeavesAndLooksTheSame) {
    runtime_->sceneRegistry().add("Backdrop", [](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        scene.createObject("Sun").addComponent<engine::Light>(engine::LightType::Directional);
        auto& eye = scene.createObject("Eye");
        eye.transform().setLocalPosition({0, 3, -10});
        eye.transform().setLocalEulerAngles({20, 0, 0});
        eye.addComponent<engine::Camera>().clearFlags = engine::ClearFlags::SolidColour;
        auto& low = scene.createObject("Lowland");
        low.transform().setLocalPosition({0, -0.3f, 0});
        low.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::meshes::plane({600, 600})),
                                               engine::Material::lit(glm::vec4(0.2f, 0.5f, 0.2f, 1.0f)));
        auto& ground = scene.createObject("Ground");
        ground.transform().setLocalPosition({0, 0, 25});
        ground.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::meshes::plane({60, 60})),
                                                  engine::Material::lit(glm::vec4(0.7f, 0.6f, 0.3f, 1.0f)));
    });
    ASSERT_TRUE(runtime_->loadScene("Backdrop"));
    auto* backdrop = runtime_->find("Lowland")->getComponent<engine::MeshRenderer>();
    const Picture inSortOrder = settledFrames(6);
    const auto twice = renderer_->stats().shadedPixels;
    backdrop->drawOrder = 1;
    const Picture last = settledFrames(6);
    const auto once = renderer_->stats().shadedPixels;
    // The ground covers a good part of the view; that part is no longer shaded twice.
    EXPECT_LT(once, twice - kWidth * kHeight / 10) << twice << " then " << once;
    EXPECT_GT(once, kWidth * kHeight / 2) << "the two planes still fill most of the view";
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 a = inSortOrder.at(x, y), b = last.at(x, y);
            differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 3;
        }
    EXPECT_LT(differ, kWidth * kHeight / 1000);
}

// Scenery geometry kept on the GPU only: once drawn, the mesh lets its vertices and
// indices go but keeps its bounds and triangle count and goes on drawing; a mesh not
// marked so keeps its geometry.
TEST_F(RenderCheckTest, AGpuOnlyMeshLetsItsGeometryGoOnceUploadedAndGoesOnDrawing) {
    auto gpuOnly = std::make_shared<engine::Mesh>(engine::meshes::box({2, 2, 2}));
    gpuOnly->keepOnGpuOnly();
    auto kept = std::make_shared<engine::Mesh>(engine::meshes::box({2, 2, 2}));
    runtime_->sceneRegistry().add("GpuOnly", [&](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        auto& eye = scene.createObject("Eye");
        eye.transform().setLocalPosition({0, 0, -8});
        eye.addComponent<engine::Camera>().clearFlags = engine::ClearFlags::SolidColour;
        for (auto& [name, mesh, x] : {std::tuple{"Left", gpuOnly, -1.5f}, std::tuple{"Right", kept, 1.5f}}) {
            auto& o = scene.createObject(name);
            o.transform().setLocalPosition({x, 0, 0});
            o.addComponent<engine::MeshRenderer>(mesh, engine::Material::unlit(glm::vec4(1, 0, 0, 1)));
        }
    });
    ASSERT_TRUE(runtime_->loadScene("GpuOnly"));
    auto* camera = engine::Camera::main(*runtime_);
    ASSERT_NE(camera, nullptr);
    auto red = [&](const Picture& img, glm::vec3 world) {
        const glm::vec3 p = camera->worldToScreenPoint(world);
        const Rgba8 c = img.at(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
        return c.r > 200 && c.g < 40 && c.b < 40;
    };
    const engine::Bounds before = gpuOnly->bounds();
    const std::size_t triangles = gpuOnly->triangleCount();
    EXPECT_TRUE(red(frames(1), {-1.5f, 0, 0}));
    EXPECT_TRUE(gpuOnly->vertices().empty());
    EXPECT_TRUE(gpuOnly->indices().empty());
    EXPECT_EQ(gpuOnly->triangleCount(), triangles);
    EXPECT_EQ(gpuOnly->bounds().min, before.min);
    EXPECT_EQ(gpuOnly->bounds().max, before.max);
    EXPECT_FALSE(kept->vertices().empty());
    const Picture later = frames(3);
    EXPECT_TRUE(red(later, {-1.5f, 0, 0})) << "drawn from the GPU's copy";
    EXPECT_TRUE(red(later, {1.5f, 0, 0}));
}

// A mesh with a far stand-in: near the camera the mesh itself is drawn, in the view and
// in the sun's shadow map; past the stand-in's distance both draw the stand-in.
TEST_F(RenderCheckTest, AFarStandInIsDrawnPastItsDistanceInTheViewAndTheShadowMap) {
    runtime_->sceneRegistry().add("StandIn", [](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        auto& sun = scene.createObject("Sun");
        sun.transform().setLocalEulerAngles({60, 0, 0});
        sun.addComponent<engine::Light>(engine::LightType::Directional).castShadows = true;
        auto& eye = scene.createObject("Eye");
        eye.transform().setLocalPosition({0, 2, -10});
        eye.addComponent<engine::Camera>();
        auto& ball = scene.createObject("Ball");
        ball.transform().setLocalPosition({0, 2, 0});
        auto& renderer = ball.addComponent<engine::MeshRenderer>(
            std::make_shared<engine::Mesh>(engine::meshes::sphere(1.0f, 24, 12)),
            engine::Material::lit(glm::vec4(0.9f, 0.2f, 0.2f, 1.0f)));
        renderer.setFarMeshes({{30.0f, std::make_shared<engine::Mesh>(engine::meshes::box({1.6f, 1.6f, 1.6f}))}});
    });
    ASSERT_TRUE(runtime_->loadScene("StandIn"));
    const auto* ball = runtime_->find("Ball")->getComponent<engine::MeshRenderer>();
    const std::int64_t sphere = static_cast<std::int64_t>(ball->mesh()->triangleCount());
    ASSERT_GT(sphere, 100);
    EXPECT_EQ(ball->meshAt(29.9f), ball->mesh());
    EXPECT_EQ(ball->meshAt(30.0f), ball->farMeshes().front().mesh);

    frames(1);
    EXPECT_EQ(renderer_->stats().meshesDrawn, 1);
    EXPECT_EQ(renderer_->stats().shadowCasters, 1);
    EXPECT_EQ(renderer_->stats().triangles, 2 * sphere);

    runtime_->find("Eye")->transform().setLocalPosition({0, 2, -40});
    frames(1);
    EXPECT_EQ(renderer_->stats().meshesDrawn, 1);
    EXPECT_EQ(renderer_->stats().shadowCasters, 1);
    EXPECT_EQ(renderer_->stats().triangles, 2 * 12);
}

// Light is worked out per vertex for the flat faces: a double-sided board lit from
// above shows its lit top to a camera above and its unlit underside to one below.
TEST_F(RenderCheckTest, ADoubleSidedFaceSeenFromBelowIsLitAsItsUnderside) {
    runtime_->sceneRegistry().add("Board", [](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        auto& sun = scene.createObject("Sun");
        sun.transform().setLocalEulerAngles({90, 0, 0});
        sun.addComponent<engine::Light>(engine::LightType::Directional);
        auto& eye = scene.createObject("Eye");
        eye.addComponent<engine::Camera>().clearFlags = engine::ClearFlags::SolidColour;
        auto board = engine::Material::lit(glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
        board->doubleSided = true;
        scene.createObject("Board").addComponent<engine::MeshRenderer>(
            std::make_shared<engine::Mesh>(engine::meshes::plane({6, 6})), board);
    });
    ASSERT_TRUE(runtime_->loadScene("Board"));
    auto& eye = runtime_->find("Eye")->transform();
    auto centre = [&] {
        const Picture img = frames(1);
        const Rgba8 c = img.at(kWidth / 2, kHeight / 2);
        return c.r + c.g + c.b;
    };
    eye.setLocalPosition({0, 5, 0});
    eye.setLocalEulerAngles({90, 0, 0});  // looking down
    const int above = centre();
    eye.setLocalPosition({0, -5, 0});
    eye.setLocalEulerAngles({-90, 0, 0});  // looking up
    const int below = centre();
    EXPECT_GT(above - below, 150) << above << " over " << below;
    EXPECT_GT(below, 60) << "the underside still takes the ambient light";
}

// At half scale the 3D view is drawn with a quarter of the pixels and stretched over the
// output; the interface stays sharp at the output's own size.
TEST_F(RenderCheckTest, AtHalfScaleTheViewShadesAQuarterOfThePixelsAndTheOverlayStaysSharp) {
    settledFrames(4);  // pixel counts come back a few frames late
    const auto full = renderer_->stats();
    EXPECT_EQ(full.renderScale, 1.0f);
    EXPECT_GT(full.triangles, 1000);
    EXPECT_GT(full.drawCalls, full.meshesDrawn);
    ASSERT_GT(full.shadedPixels, kWidth * kHeight / 2) << "the sky and the ground cover the view";

    renderer_->setRenderScale({.scale = 0.5f});
    const Picture img = settledFrames(4);
    const auto half = renderer_->stats();
    EXPECT_EQ(half.renderScale, 0.5f);
    EXPECT_LT(half.shadedPixels, full.shadedPixels / 3);
    EXPECT_GT(half.shadedPixels, full.shadedPixels / 6);
    const glm::vec3 top = rowAverage(img, 1);
    EXPECT_TRUE(skyLike(Rgba8(glm::u8vec3(top), 255))) << "the small view covers the whole output";
    // The panel's edge rows are its colour right up to its rectangle.
    const glm::vec4 rect = engine::renderCheckPanelRect({kWidth, kHeight});
    const glm::ivec4 want(engine::kRenderCheckPanelColour * 255.0f + 0.5f);
    const int cx = static_cast<int>((rect.x + rect.z) / 2);
    const Rgba8 edge = img.at(cx, kHeight - 1 - static_cast<int>(rect.y));
    EXPECT_NEAR(edge.g, want.g, 1);
    EXPECT_NEAR(edge.b, want.b, 1);
}

}  // namespace
