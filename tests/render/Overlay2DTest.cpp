/*
 * Draws 2D quads over a camera that clears to black and checks single pixels of the result. The
 * fixture opens a hidden window on a shared virtual display and points a renderer at an offscreen
 * target of fixed size, so the tests don't depend on the window's own size. Most pictures come
 * from a helper that registers an overlay drawer, ticks the runtime once and reads the pixels
 * back; one test queues its quads on the renderer directly. Quads and sampled points both count y
 * from the bottom.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/GlWindow.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "render/XvfbDisplay.h"

namespace {

using engine::Quad2D;
using engine::Rgba8;

constexpr int kWidth = 400, kHeight = 200;
const Rgba8 kBlack(0, 0, 0, 255);

// The 2D overlay over a black camera picture, read back pixel by pixel.
class Overlay2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& display = railwright::testing::XvfbDisplay::shared();
        // The skip returns from the set-up at once, so without a display the window, runtime,
        // target and renderer all stay null.
        if (!display.available()) GTEST_SKIP() << display.reason();
        engine::WindowConfig config;
        config.hidden = true;
        std::string error;
        window_ = engine::GlWindow::create(config, error);
        ASSERT_TRUE(window_) << error;
        runtime_ = std::make_unique<engine::Runtime>(1);
        auto& camera = runtime_->createObject("Eye").addComponent<engine::Camera>();
        camera.clearFlags = engine::ClearFlags::SolidColour;
        camera.backgroundColour = {0, 0, 0, 1};
        target_ = std::make_unique<engine::RenderTarget>(kWidth, kHeight);
        renderer_ = std::make_unique<engine::Renderer>(*runtime_);
        renderer_->setOutput(kWidth, kHeight, target_->framebuffer());
    }
    void TearDown() override {
        // Undone in reverse order of creation: the renderer was built on the runtime and draws
        // into the target, and GL objects need the window's context while they are released. After
        // a skipped set-up these resets act on null pointers and do nothing.
        renderer_.reset();
        target_.reset();
        runtime_.reset();
        window_.reset();
    }
    // Pixel at (x, y) with the origin bottom-left, like the quads.
    Rgba8 at(const engine::Picture& img, int x, int y) { return img.at(x, kHeight - 1 - y); }
    engine::Picture frame(std::vector<Quad2D> quads) {
        // The drawer holds `quads` by reference, so it has to be removed before this call returns
        // and the parameter dies; that also keeps one frame's quads out of the next.
        const int id = renderer_->addOverlayDrawer([&](engine::Renderer& r) { r.drawQuads2D(quads); });
        runtime_->tick(1.0f / 60.0f);
        renderer_->removeOverlayDrawer(id);
        return renderer_->readPixels();
    }
    static Quad2D quad(glm::vec2 min, glm::vec2 max, glm::vec4 colour = glm::vec4(1)) {
        Quad2D q;
        q.min = min;
        q.max = max;
        q.colour = colour;
        return q;
    }

    std::unique_ptr<engine::GlWindow> window_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::RenderTarget> target_;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(Overlay2DTest, PicturesStandUprightAndCoverageTintsWithTheQuadColour) {
    // Top row red, bottom row green, stored top row first.
    const std::uint8_t rgba[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    Quad2D picture = quad({10, 10}, {50, 50});
    // Each texel covers 20x20 pixels of the quad, and nearest filtering keeps the halves pure: red
    // for y 30 to 50, green for y 10 to 30.
    picture.texture = renderer_->createTexture(2, 2, rgba, engine::TextureFilter::Nearest);
    const std::uint8_t coverage[] = {255, 0};
    Quad2D glyph = quad({60, 10}, {100, 50}, {0, 0, 1, 1});
    glyph.texture =
        renderer_->createTexture(2, 1, coverage, engine::TextureFilter::Nearest, engine::PixelFormat::Alpha8);
    const auto img = frame({picture, glyph});
    EXPECT_EQ(at(img, 30, 45), Rgba8(255, 0, 0, 255));
    EXPECT_EQ(at(img, 30, 15), Rgba8(0, 255, 0, 255));
    EXPECT_EQ(at(img, 70, 30), Rgba8(0, 0, 255, 255));  // full coverage: the quad's blue
    EXPECT_EQ(at(img, 90, 30), kBlack);                 // none: the picture behind shows
}

TEST_F(Overlay2DTest, LaterQuadsCoverEarlierOnesAndClipsAndTurnsApply) {
    Quad2D clipped = quad({100, 10}, {200, 50}, {1, 1, 0, 1});
    // The clip is min x, min y, max x, max y: only x 100 to 150 of the quad is left, so 125 is
    // yellow and 175 is black.
    clipped.clip = glm::vec4(100, 10, 150, 50);
    Quad2D turned = quad({300, 100}, {340, 110}, {0, 1, 1, 1});
    // A quarter turn about (300, 100) takes an offset (dx, dy) to (-dy, dx), so the 40x10 quad
    // ends up over x 290 to 300, y 100 to 140. (295, 130) lies inside that, while (320, 105) lies
    // only where the quad was before turning.
    turned.rotation = glm::radians(90.0f);
    turned.pivot = {300, 100};
    const auto img =
        frame({quad({10, 100}, {60, 150}, {1, 0, 0, 1}), quad({30, 100}, {80, 150}, {0, 0, 1, 0.5f}), clipped, turned});
    EXPECT_EQ(at(img, 20, 120), Rgba8(255, 0, 0, 255));
    // Half of 255 is 127.5, so the tolerance leaves room for rounding in the blend.
    EXPECT_NEAR(at(img, 45, 120).r, 128, 2);  // half-transparent blue over red
    EXPECT_NEAR(at(img, 45, 120).b, 128, 2);
    EXPECT_EQ(at(img, 125, 30), Rgba8(255, 255, 0, 255));
    EXPECT_EQ(at(img, 175, 30), kBlack);
    EXPECT_EQ(at(img, 295, 130), Rgba8(0, 255, 255, 255));  // turned up about its corner
    EXPECT_EQ(at(img, 320, 105), kBlack);
}

TEST_F(Overlay2DTest, QueuedQuadsShowForOneFrameAndTexturesUpdateInPlace) {
    const std::uint8_t white[] = {255, 255, 255, 255};
    Quad2D q = quad({10, 10}, {40, 40});
    q.texture = renderer_->createTexture(1, 1, white);
    // Queued outside any drawer, so the next tick draws it once; the tick after that must come out
    // black.
    renderer_->drawQuads2D(std::vector<Quad2D>{q});
    runtime_->tick(1.0f / 60.0f);
    EXPECT_EQ(at(renderer_->readPixels(), 20, 20), Rgba8(255, 255, 255, 255));
    runtime_->tick(1.0f / 60.0f);
    EXPECT_EQ(at(renderer_->readPixels(), 20, 20), kBlack);

    const std::uint8_t red[] = {255, 0, 0, 255};
    EXPECT_FALSE(renderer_->updateTexture(q.texture, 1, 0, 1, 1, red));  // outside the 1x1 texture
    EXPECT_FALSE(renderer_->updateTexture(engine::TextureHandle{999}, 0, 0, 1, 1, red));
    ASSERT_TRUE(renderer_->updateTexture(q.texture, 0, 0, 1, 1, red));
    // The quad still carries the handle from before the update, so red here shows that the
    // texture's contents changed under the same handle.
    EXPECT_EQ(at(frame({q}), 20, 20), Rgba8(255, 0, 0, 255));
    renderer_->destroyTexture(q.texture);
    EXPECT_EQ(at(frame({q}), 20, 20), Rgba8(255, 255, 255, 255));  // a dead handle draws plain colour
}

}  // namespace
