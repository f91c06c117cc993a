/*
 * Checks the draw list the interface system builds from a scene: which canvases and quads it
 * holds, in what order, how fills, masks and turns change a quad, and which textures it lists.
 * Most tests fill a UiTestScene, turn it into a list with build and read the quads and texture
 * views back. The scene is new in each test, but the texture registry and the font library are
 * shared, so state put there outlives a single list. The two text tests depend on a Latin font and
 * skip themselves when the library reports it missing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "UiTestScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureRegistry.h"
#include "engine/ui/text/FontLibrary.h"

namespace {

// Starts from an empty list on each call, so whatever two builds have in common comes from the
// scene or the shared registries, not from the list.
engine::UiDrawList build(UiTestScene& s) {
    engine::UiDrawList list;
    s.ui.buildDrawList(list);
    return list;
}

TEST(DrawList, CanvasesBySortOrderQuadsByHierarchy) {
    UiTestScene s;
    // The canvases are created out of sort order on purpose: order 3 before order 0. The disabled
    // one has the highest order, so it would come last in the list if it were not left out.
    auto& top = s.canvas("Top", 3);
    auto& bottom = s.canvas("Bottom", 0);
    s.canvas("Hidden", 9).setEnabled(false);
    auto& red = s.box(bottom, "Red", {0, 0}, {10, 10});
    red.getComponent<engine::Image>()->setColor({1, 0, 0, 0.5f});
    s.box(red, "OnRed", {1, 1}, {2, 2});
    s.box(bottom, "Later", {20, 0}, {10, 10});
    s.box(top, "Above", {0, 0}, {5, 5});
    s.box(bottom, "Clear", {0, 0}, {5, 5}).getComponent<engine::Image>()->setAlpha(0.0f);

    const auto list = build(s);
    EXPECT_EQ(list.screenWidth, 1280);
    ASSERT_EQ(list.canvases.size(), 2u);
    EXPECT_EQ(list.canvases[0].canvasName, "Bottom");
    EXPECT_EQ(list.canvases[1].canvasName, "Top");
    // Quads follow the hierarchy depth first: Red, its child OnRed, then Red's sibling Later,
    // which gives the x values 0, 1 and 20.
    const auto& quads = list.canvases[0].quads;
    ASSERT_EQ(quads.size(), 3u);  // the transparent one is not drawn
    EXPECT_EQ(quads[0].x, 0.0f);
    EXPECT_EQ(quads[0].r, 1.0f);
    EXPECT_EQ(quads[0].g, 0.0f);
    EXPECT_EQ(quads[0].a, 0.5f);
    EXPECT_EQ(quads[1].x, 1.0f);
    EXPECT_EQ(quads[2].x, 20.0f);
    EXPECT_EQ(quads[0].texture, engine::kUiWhiteTexture);
    // Four quads on two canvases use the white texture, yet it is listed once.
    ASSERT_EQ(list.textures.size(), 1u);
    EXPECT_EQ(list.textures[0].id, engine::kUiWhiteTexture);
    ASSERT_NE(list.textures[0].pixels, nullptr);
    EXPECT_EQ(list.textures[0].pixels[3], 255);
}

// One fill setting with the quad it must give. A rect of zero width means that no quad is
// expected. The v values run from 1 at the bottom edge to 0 at the top, because screen y grows
// upwards while texture v grows downwards.
struct FillCase {
    const char* label;
    engine::ImageFillMethod method;
    int origin;
    float amount;
    engine::UiRect rect;
    float u0, v0, u1, v1;
};
// Lets GoogleTest print the label of a failing case; it must stay in the namespace of FillCase to
// be found.
std::ostream& operator<<(std::ostream& os, const FillCase& c) { return os << c.label; }

class FillAmount : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillAmount, ClipsTheQuadAndItsTexture) {
    const FillCase& c = GetParam();
    UiTestScene s;
    auto& bar = s.box(s.canvas("Canvas"), "Bar", {100, 100}, {200, 100});
    auto* image = bar.getComponent<engine::Image>();
    image->setFillMethod(c.method);
    image->setFillOrigin(c.origin);
    image->setFillAmount(c.amount);
    const auto list = build(s);
    // Returns before quads[0] is read, since the list is empty in this case.
    if (c.rect.width == 0) {
        EXPECT_TRUE(list.canvases[0].quads.empty());
        return;
    }
    ASSERT_EQ(list.canvases[0].quads.size(), 1u);
    const engine::UiQuad& q = list.canvases[0].quads[0];
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ((engine::UiRect{q.x, q.y, q.width, q.height}), c.rect);
    EXPECT_FLOAT_EQ(q.u0, c.u0);
    EXPECT_FLOAT_EQ(q.v0, c.v0);
    EXPECT_FLOAT_EQ(q.u1, c.u1);
    EXPECT_FLOAT_EQ(q.v1, c.v1);
}

// The bar covers x 100 to 300 and y 100 to 200. FromRight keeps a quarter of 200, so 50 pixels
// from x = 300 - 50 = 250, and u starts at 1 - 0.25 = 0.75. FromTop keeps the upper 50 pixels from
// y = 150, with v from 0.5 to 0. Whole ignores its 0.25 because the method is None, and OverFull
// shows an amount of 3 clamped to 1.
INSTANTIATE_TEST_SUITE_P(
    Bars, FillAmount,
    ::testing::Values(
        FillCase{"Whole", engine::ImageFillMethod::None, 0, 0.25f, {100, 100, 200, 100}, 0, 1, 1, 0},
        FillCase{"FromLeft", engine::ImageFillMethod::Horizontal, 0, 0.25f, {100, 100, 50, 100}, 0, 1, 0.25f, 0},
        FillCase{"FromRight", engine::ImageFillMethod::Horizontal, 1, 0.25f, {250, 100, 50, 100}, 0.75f, 1, 1, 0},
        FillCase{"FromBottom", engine::ImageFillMethod::Vertical, 0, 0.5f, {100, 100, 200, 50}, 0, 1, 1, 0.5f},
        FillCase{"FromTop", engine::ImageFillMethod::Vertical, 1, 0.5f, {100, 150, 200, 50}, 0, 0.5f, 1, 0},
        FillCase{"Empty", engine::ImageFillMethod::Horizontal, 0, 0.0f, {0, 0, 0, 0}, 0, 0, 0, 0},
        FillCase{"OverFull", engine::ImageFillMethod::Horizontal, 0, 3.0f, {100, 100, 200, 100}, 0, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DrawList, SpritesMasksAndTurns) {
    UiTestScene s;
    auto& canvas = s.canvas("Canvas");
    auto& icon = s.box(canvas, "Icon", {0, 0}, {10, 10});
    icon.getComponent<engine::Image>()->setSprite("ui/coin");
    auto& viewport = s.box(canvas, "Viewport", {100, 0}, {100, 100});
    // With its image off the viewport gives no quad of its own, while its mask still clips. That
    // is why three quads are expected: Icon, Wide and Spinner.
    viewport.getComponent<engine::Image>()->setEnabled(false);
    viewport.addComponent<engine::RectMask>();
    s.box(viewport, "Wide", {0, 0}, {300, 100});
    auto& spinner = s.box(canvas, "Spinner", {500, 500}, {20, 10});
    spinner.transform().setLocalEulerAngles({0, 0, 90});

    const auto list = build(s);
    const auto& q = list.canvases[0].quads;
    ASSERT_EQ(q.size(), 3u);
    const std::uint32_t coin = engine::TextureRegistry::shared().idFor("ui/coin");
    EXPECT_EQ(q[0].texture, coin);
    // The mask cuts the wide image to its window, texture and all.
    EXPECT_EQ((engine::UiRect{q[1].x, q[1].y, q[1].width, q[1].height}), (engine::UiRect{100, 0, 100, 100}));
    // 100 of the 300 pixels stay visible, so u ends at a third instead of squeezing the whole
    // picture into the window.
    EXPECT_NEAR(q[1].u1, 1.0f / 3.0f, 1e-6f);
    // A turned element stays whole and carries its turn about its first corner.
    EXPECT_NEAR(q[2].rotation, static_cast<float>(M_PI / 2), 1e-5f);
    EXPECT_NEAR(q[2].x, 500.0f, 1e-3f);
    // The width is still 20; a box drawn around the turned element would be 10 wide. The angle is
    // set in degrees but the quad carries radians.
    EXPECT_NEAR(q[2].width, 20.0f, 1e-3f);

    // The sprite is listed for the renderer to load by name.
    bool listed = false;
    // The flag also stays false when the entry exists with another name or already carries pixels.
    for (auto& t : list.textures)
        if (t.id == coin) listed = t.name == "ui/coin" && t.pixels == nullptr;
    EXPECT_TRUE(listed);
}

// A picture drawn in code is drawn when a list first shows it, once, and never while
// nothing shows it; pixels given outright replace a painter that has not run.
TEST(DrawList, APaintedSpriteIsDrawnOnceWhenFirstShown) {
    auto& registry = engine::TextureRegistry::shared();
    int paints = 0;
    // Alpha8 takes one byte per pixel, so a 2 x 1 picture needs exactly the two bytes returned
    // here.
    const std::uint32_t id = registry.setPainter("test/painted", 2, 1, engine::UiPixelFormat::Alpha8, [&paints] {
        ++paints;
        return std::vector<std::uint8_t>{7, 9};
    });
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(registry.contains("test/painted"));

    UiTestScene s;
    auto& canvas = s.canvas("Canvas");
    s.box(canvas, "Icon", {0, 0}, {10, 10}).getComponent<engine::Image>()->setSprite("test/painted");
    canvas.setEnabled(false);
    build(s);
    EXPECT_EQ(paints, 0) << "drawn though nothing showed it";

    canvas.setEnabled(true);
    // Three builds with one paint show that the pixels are kept between lists. The single texture
    // entry also shows that the white texture is left out when no quad uses it.
    for (int frame = 0; frame < 3; ++frame) {
        const auto list = build(s);
        ASSERT_EQ(list.textures.size(), 1u);
        ASSERT_NE(list.textures[0].pixels, nullptr);
        EXPECT_EQ(list.textures[0].pixels[0], 7);
        EXPECT_EQ(list.textures[0].pixels[1], 9);
    }
    EXPECT_EQ(paints, 1);

    // Replaced before it ran: the painter never runs; one of the wrong size leaves the
    // picture transparent at its registered size.
    registry.setPainter("test/replaced", 1, 1, engine::UiPixelFormat::Alpha8, [&paints] {
        ++paints;
        return std::vector<std::uint8_t>{1};
    });
    registry.setPixels("test/replaced", 1, 1, engine::UiPixelFormat::Alpha8, {42});
    EXPECT_EQ(registry.find("test/replaced")->pixels, std::vector<std::uint8_t>{42});
    registry.setPainter("test/short", 2, 2, engine::UiPixelFormat::Alpha8, [] { return std::vector<std::uint8_t>{1}; });
    // A 2 x 2 picture needs four bytes and the painter returns one. That byte is dropped, not used
    // as the first pixel, so all four are zero.
    EXPECT_EQ(registry.find("test/short")->pixels, std::vector<std::uint8_t>(4, 0));
    EXPECT_EQ(paints, 1);
}

TEST(DrawList, TextComesAsGlyphQuadsOnTheAtlasScaledWithTheCanvas) {
    if (auto message = engine::FontLibrary::shared().missingMessage(engine::FontRole::Latin); !message.empty())
        GTEST_SKIP() << message;
    UiTestScene s;
    auto& canvas = s.canvas("Canvas");
    auto& o = canvas.gameObject().createChild("Title");
    o.addComponent<engine::RectTransform>().place({0, 0}, {0, 0}, {10, 10}, {400, 60});
    auto& text = o.addComponent<engine::Text>();
    text.setText("Play");
    text.setFontSize(30);

    auto list = build(s);
    // One quad for each letter of "Play".
    ASSERT_EQ(list.canvases[0].quads.size(), 4u);
    const std::uint32_t atlas = list.canvases[0].quads[0].texture;
    EXPECT_NE(atlas, engine::kUiWhiteTexture);
    const engine::UiTextureView* view = nullptr;
    for (auto& t : list.textures)
        if (t.id == atlas) view = &t;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->format, engine::UiPixelFormat::Alpha8);
    ASSERT_NE(view->pixels, nullptr);
    // Glyph pixels are in the atlas where the first quad points.
    const auto& q = list.canvases[0].quads[0];
    // The middle of the quad's texture rectangle, scaled by the atlas size, gives an atlas pixel.
    // The sum over 5 x 5 pixels around it allows for a middle that falls in an open part of the
    // letter. With one byte per pixel, a row is view->width bytes long.
    const int px = static_cast<int>((q.u0 + q.u1) * 0.5f * view->width);
    const int py = static_cast<int>((q.v0 + q.v1) * 0.5f * view->height);
    int ink = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) ink += view->pixels[(py + dy) * view->width + px + dx];
    EXPECT_GT(ink, 0);
    // Copied before the second build, because q and view point into the list that is replaced
    // below and must not be read after that.
    const float height = q.height;
    const glm::vec2 size = text.renderedSize();
    EXPECT_GT(size.x, 0.0f);

    // Twice the canvas scale: glyphs twice as big on screen, same size in canvas units.
    canvas.setScaleFactor(2.0f);
    list = build(s);
    EXPECT_NEAR(list.canvases[0].quads[0].height, 2 * height, 2.0f);
    EXPECT_NEAR(text.renderedSize().x, size.x, 1.0f);
}

TEST(DrawList, TextTooLongForItsBoxShrinksThenEndsInAnEllipsisAndStaysInside) {
    if (auto message = engine::FontLibrary::shared().missingMessage(engine::FontRole::Latin); !message.empty())
        GTEST_SKIP() << message;
    // The minimum is the smallest font size the text may shrink to, and ellipsis tells whether the
    // text must still be cut at that size.
    struct Case {
        const char* text;
        int minimum;
        bool ellipsis;
    };
    // A box of 240 x 44 at size 30: one short word fits as it is, a longer caption
    // fits smaller, a sentence does not fit even at the floor.
    const Case cases[] = {{"Play", 12, false},
                          {"Continue the journey", 12, false},
                          {"Continue the journey to the very last station of the line tonight", 14, true}};
    for (const Case& c : cases) {
        UiTestScene s;
        auto& canvas = s.canvas("Canvas");
        auto& o = canvas.gameObject().createChild("Caption");
        o.addComponent<engine::RectTransform>().place({0, 0}, {0, 0}, {10, 10}, {240, 44});
        auto& text = o.addComponent<engine::Text>();
        text.setText(c.text);
        text.setFontSize(30);
        // Overflow is set, yet the glyphs must stay between x = 10 and x = 10 + 240 = 250, with
        // half a pixel to spare.
        text.setHorizontalOverflow(engine::HorizontalOverflow::Overflow);
        text.setShrinkToFit(c.minimum);
        auto list = build(s);
        // Without this check an empty list would pass the loop below, which would have nothing to
        // test.
        ASSERT_FALSE(list.canvases[0].quads.empty()) << c.text;
        for (const auto& q : list.canvases[0].quads) {
            EXPECT_GE(q.x, 10.0f - 0.5f) << c.text;
            EXPECT_LE(q.x + q.width, 250.0f + 0.5f) << c.text;
        }
        EXPECT_EQ(text.drawnWithEllipsis(), c.ellipsis) << c.text;
        EXPECT_LE(text.renderedSize().x, 240.5f) << c.text;
        if (std::string(c.text) == "Play")
            EXPECT_FLOAT_EQ(text.drawnFontSize(), 30.0f);
        else
            EXPECT_LT(text.drawnFontSize(), 30.0f) << c.text;
        // Together with the check above, a shrunk caption must land between its minimum and 30.
        EXPECT_GE(text.drawnFontSize(), static_cast<float>(c.minimum)) << c.text;
    }
}

}  // namespace
