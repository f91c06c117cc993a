/*
 * Puts an HtmlView on a test canvas and works it as a player would, by scrolling, tapping and
 * changing the screen size, then checks the quads it draws and the links it reports. Each test
 * builds its own scene, whose constructor already sets a tall page, so a test may use that page or
 * replace it. The tests draw before the first tap and again after scrolling or resizing, so that
 * what they check belongs to the current state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/html/HtmlView.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextureRegistry.h"
#include "ui/UiTestScene.h"

namespace {

using engine::html::HtmlView;

// A page with a tall link block at its top and enough text below it to scroll.
std::string tallPage() {
    std::string html = R"(<body style="margin: 0; color: #000000">
        <a href="close" style="display: block; height: 100px; background: #ff0000">Exit the game</a>)";
    for (int i = 0; i < 40; ++i) html += "<p>Line " + std::to_string(i) + " of the studio's news.</p>";
    return html + "</body>";
}

// The view on a canvas laid out for 1280 x 720, 600 x 300 units, its top-left corner at (100, 620).
struct ViewScene : UiTestScene {
    HtmlView* view = nullptr;
    std::vector<std::string> links;

    ViewScene() {
        engine::Canvas& c = canvas("Page");
        c.scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
        engine::GameObject& o = c.gameObject().createChild("Html");
        // The element starts at (100, 320) and measures 600 x 300, so it covers x from 100 to 700
        // and y from 320 to 620, with y growing upwards. The bounds and tap points in the tests
        // rest on these numbers.
        o.addComponent<engine::RectTransform>().place({0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 320.0f}, {600.0f, 300.0f});
        view = &o.addComponent<HtmlView>();
        // The callback holds this scene's address, so a scene must stay where it was built and not
        // be copied or moved.
        view->onLink = [this](const std::string& link) { links.push_back(link); };
        std::string error;
        EXPECT_TRUE(view->setPage(tallPage(), "http://127.0.0.1/exit.html", {}, error)) << error;
    }
    engine::UiDrawList draw() {
        engine::UiDrawList list;
        ui.buildDrawList(list);
        return list;
    }
};

TEST(HtmlView, DrawsThePageInsideItsElementOnly) {
    ViewScene s;
    // scrollBy adds to the current position, so the passes ask for 0, 250 and then 100250, the
    // last far beyond the end of the page.
    for (float scroll : {0.0f, 250.0f, 100000.0f}) {
        s.view->scrollBy(scroll);
        const engine::UiDrawList list = s.draw();
        ASSERT_FALSE(list.canvases.empty());
        std::size_t glyphs = 0;
        for (const engine::UiQuad& q : list.canvases.front().quads) {
            EXPECT_GE(q.x, 100.0f - 0.5f) << scroll;
            EXPECT_LE(q.x + q.width, 700.0f + 0.5f) << scroll;
            EXPECT_GE(q.y, 320.0f - 0.5f) << scroll;
            EXPECT_LE(q.y + q.height, 620.0f + 0.5f) << scroll;
            // Fills use the white texture. This page has no pictures, so a quad with another
            // texture is counted as a letter.
            glyphs += q.texture != engine::kUiWhiteTexture;
        }
        EXPECT_GT(glyphs, 20u) << "text is drawn at scroll " << scroll;
    }
    EXPECT_GT(s.view->scroll(), 250.0f);
    EXPECT_LT(s.view->scroll(), 100000.0f) << "scrolling stops at the end of the page";
    EXPECT_EQ(s.view->framesDrawn(), 3u);
}

TEST(HtmlView, ATapOnALinkHandsItsAddressOnAndScrollingMovesItAway) {
    ViewScene s;
    s.draw();
    // This is 20 units below the view's top edge at 620, inside the link block that opens the
    // page.
    s.tap({150.0f, 600.0f});
    EXPECT_EQ(s.links, (std::vector<std::string>{"close"}));
    s.tap({150.0f, 330.0f});  // the text below the link
    EXPECT_EQ(s.links.size(), 1u);
    s.view->scrollBy(200.0f);
    s.draw();
    s.tap({150.0f, 600.0f});
    EXPECT_EQ(s.links.size(), 1u) << "the link has scrolled out of the view";
}

TEST(HtmlView, TextIsShapedAgainForALargerScreen) {
    ViewScene s;
    s.draw();
    ASSERT_TRUE(s.view->page());
    EXPECT_FLOAT_EQ(s.view->page()->zoom(), 1.5f);
    s.ui.setScreenSize({2560.0f, 1440.0f});
    // The screen is now twice 1280 x 720 both ways, and the zoom is expected to double with it.
    // The draw comes first so that the view can take up the new size.
    s.draw();
    EXPECT_FLOAT_EQ(s.view->page()->zoom(), 3.0f);
}

TEST(HtmlView, APagePastItsBoundsShowsNothing) {
    ViewScene s;
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "<div>";
    std::string error;
    EXPECT_FALSE(s.view->setPage(deep, "http://127.0.0.1/", {}, error));
    EXPECT_FALSE(error.empty());
    // The scene's constructor had set a good page, so this also shows that a refused page does not
    // leave the earlier one in place.
    EXPECT_EQ(s.view->page(), nullptr);
    EXPECT_TRUE(s.draw().canvases.empty() || s.draw().canvases.front().quads.empty());
}

}  // namespace

namespace {

// Counts the quads on all canvases that do not use the white texture. A picture counts too, so a
// caller who wants letters alone has to take the pictures off.
std::size_t glyphQuads(const engine::UiDrawList& list) {
    std::size_t n = 0;
    for (const auto& c : list.canvases)
        for (const engine::UiQuad& q : c.quads) n += q.texture != engine::kUiWhiteTexture;
    return n;
}

TEST(HtmlView, APictureThatComesMovesTheTextAndKeepsEveryLetter) {
    ViewScene s;
    std::string error;
    ASSERT_TRUE(s.view->setPage("<p>Before the picture</p><img src=\"a.png\"><p>After the picture</p>",
                                "http://127.0.0.1/exit.html", {}, error))
        << error;
    // Taken before the picture arrives, so this is the count of letters alone.
    const std::size_t before = glyphQuads(s.draw());
    ASSERT_EQ(s.view->pictureRequests(), (std::vector<std::string>{"http://127.0.0.1/a.png"}));
    // Four bytes for each of 2 x 2 pixels make the 16 bytes, all 255 for opaque white.
    const std::uint32_t texture = engine::TextureRegistry::shared().setPixels(
        "test:picture", 2, 2, engine::UiPixelFormat::Rgba8, std::vector<std::uint8_t>(16, 255));
    // The size given here, 200 x 100, is separate from the texture's own 2 x 2 pixels.
    s.view->pictureArrived("http://127.0.0.1/a.png", texture, 200, 100);
    const engine::UiDrawList after = s.draw();
    std::size_t pictures = 0;
    for (const engine::UiQuad& q : after.canvases.front().quads) pictures += q.texture == texture;
    EXPECT_EQ(pictures, 1u);
    EXPECT_EQ(glyphQuads(after) - pictures, before) << "every letter is still drawn, and drawn as a letter";
}

}  // namespace
