/*
 * Parses small pages held in strings, lays them out at a chosen width and checks what comes out:
 * paints, drawn text, links and picture requests. The tests follow one order, parse, then layout,
 * then reading the paints, and lay the page out again after a change of width or the arrival of a
 * picture. Most of them share one sample page and look up its words in the paint list to check
 * style and position. The later cases feed in oversized, broken and extreme markup to check which
 * pages are refused and which still get through.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/html/HtmlDocument.h"

namespace {

using engine::html::HtmlDocument;
using engine::html::HtmlLimits;
using engine::html::HtmlPaint;

// Returns null when the page is refused. The failure is noted with EXPECT because ASSERT cannot be
// used in a function that returns a value, so each caller has to check the pointer itself before
// using it.
std::unique_ptr<HtmlDocument> read(const std::string& html, const HtmlLimits& limits = {}) {
    std::string error;
    auto page = HtmlDocument::parse(html, "http://127.0.0.1:8123/files/exit.html", 1.0f, limits, error);
    EXPECT_TRUE(page) << error;
    if (page) page->layout(600.0f);
    return page;
}

// The whole text of a paint must equal the word, so this works only with single words such as
// "Thanks", not with a phrase. The first match wins. The pointer leads into the page's paint list,
// so use it before the page is laid out again.
const HtmlPaint* textPaint(HtmlDocument& page, const std::string& word) {
    for (const HtmlPaint& p : page.paints())
        if (p.kind == HtmlPaint::Kind::Text && p.text == word) return &p;
    return nullptr;
}

const char* const kPage = R"(<!doctype html>
<html><head><title>Leaving the line?</title>
<style>body { background: #103060; color: #ffffff; } .big { font-size: 40px; }</style>
<script>document.write("script text");</script></head>
<body><h1>Thanks for driving</h1>
<p class="big">Come back soon</p>
<p>Tiny print that goes on and on so that a narrow page has to break it over several lines of text.</p>
<a href="close">Exit</a> <a href="no">Play on</a>
<img src="pictures/summit.png" width="64" height="36">
</body></html>)";

TEST(HtmlDocument, LaysOutTextInItsStyleAndLeavesScriptsUnrun) {
    auto page = read(kPage);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "Leaving the line?");
    const std::string text = page->drawnText();
    EXPECT_NE(text.find("Thanks for driving"), std::string::npos) << text;
    EXPECT_NE(text.find("Come back soon"), std::string::npos) << text;
    // The word stands both in the script's source and in what it would have written, so one search
    // rules out both.
    EXPECT_EQ(text.find("script"), std::string::npos) << "a script is neither run nor shown";
    EXPECT_EQ(text.find("Leaving"), std::string::npos) << "the title is not body text";

    const HtmlPaint* heading = textPaint(*page, "Thanks");
    const HtmlPaint* big = textPaint(*page, "Come");
    const HtmlPaint* small = textPaint(*page, "Tiny");
    ASSERT_TRUE(heading && big && small);
    EXPECT_EQ(big->pixelSize, 40);
    EXPECT_EQ(heading->pixelSize, 32) << "h1 is twice the default 16 px";
    EXPECT_EQ(small->pixelSize, 16);
    EXPECT_TRUE(heading->bold);
    EXPECT_FLOAT_EQ(small->colour.r, 1.0f) << "the page's own style sheet applies";
    // In page coordinates y grows downwards, so a smaller y means earlier on the page.
    EXPECT_LT(heading->box.y, big->box.y);
    EXPECT_LT(big->box.y, small->box.y);

    bool background = false;
    // The body's #103060 has a blue of 0x60, which is 96 / 255 = 0.376, inside this window. The
    // white text has a blue of 1.0 and stays outside it.
    for (const HtmlPaint& p : page->paints())
        background |= p.kind == HtmlPaint::Kind::Fill && p.colour.b > 0.35f && p.colour.b < 0.4f;
    EXPECT_TRUE(background) << "the body's colour is filled in";
}

TEST(HtmlDocument, ANarrowerPageIsTallerAndTheZoomShapesTextLarger) {
    auto page = read(kPage);
    ASSERT_TRUE(page);
    // layout() returns the page's height, and the same page can be laid out again at another width
    // without parsing it anew.
    const float wide = page->layout(900.0f);
    const float narrow = page->layout(240.0f);
    EXPECT_GT(narrow, wide);

    std::string error;
    auto zoomed = HtmlDocument::parse(kPage, "http://127.0.0.1/", 2.0f, {}, error);
    ASSERT_TRUE(zoomed) << error;
    zoomed->layout(600.0f);
    const HtmlPaint* small = textPaint(*zoomed, "Tiny");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixelSize, 32) << "shaped at the pixels it takes";
    // The plain page was last laid out 240 wide, so it goes back to 600 to be compared at the same
    // width.
    EXPECT_NEAR(zoomed->height(), page->layout(600.0f), page->height() * 0.1f) << "laid out in CSS pixels all the same";
}

TEST(HtmlDocument, LinksAnswerWithTheAddressAsWrittenAndPicturesAreAskedFor) {
    auto page = read(kPage);
    ASSERT_TRUE(page);
    const HtmlPaint* exit = textPaint(*page, "Exit");
    const HtmlPaint* on = textPaint(*page, "Play");
    ASSERT_TRUE(exit && on);
    // The point lies two pixels in from the word's left edge and half way down its box, so it
    // falls on the link itself.
    EXPECT_EQ(page->linkAt(exit->box.x + 2, exit->box.y + exit->box.height / 2), "close");
    EXPECT_EQ(page->linkAt(on->box.x + 2, on->box.y + on->box.height / 2), "no");
    // Where there is no link the answer is an empty string.
    EXPECT_EQ(page->linkAt(2, 2), "");

    ASSERT_EQ(page->pictureRequests().size(), 1u);
    // The relative path takes the place of the page's file name: exit.html goes, and /files/
    // stays.
    EXPECT_EQ(page->pictureRequests()[0], "http://127.0.0.1:8123/files/pictures/summit.png");
    // Reads the paint list afresh on each call, so it can be used before and after the picture
    // arrives.
    auto pictures = [&] {
        int n = 0;
        for (const HtmlPaint& p : page->paints()) n += p.kind == HtmlPaint::Kind::Picture;
        return n;
    };
    EXPECT_EQ(pictures(), 0) << "nothing is drawn for a picture that has not come";
    // The arrival is reported under the very address that was asked for, and the page is laid out
    // again before the paints are counted.
    page->pictureArrived(page->pictureRequests()[0], 64, 36);
    page->layout(600.0f);
    EXPECT_EQ(pictures(), 1);
}

TEST(HtmlDocument, AddressesResolveAgainstThePage) {
    using engine::html::resolveAddress;
    const std::string base = "http://127.0.0.1:8123/files/exit.html";
    EXPECT_EQ(resolveAddress(base, "summit.png"), "http://127.0.0.1:8123/files/summit.png");
    // A leading slash replaces the whole path and keeps the host and port.
    EXPECT_EQ(resolveAddress(base, "/files/a.png"), "http://127.0.0.1:8123/files/a.png");
    EXPECT_EQ(resolveAddress(base, "https://other.example/x.png"), "https://other.example/x.png");
    // An address with a scheme of its own comes back unchanged, whatever the scheme is.
    EXPECT_EQ(resolveAddress(base, "javascript:alert(1)"), "javascript:alert(1)");
    EXPECT_EQ(resolveAddress(base, ""), "");
}

TEST(HtmlDocument, PagesPastABoundAreRefusedAndBrokenOnesStillRead) {
    // Opens the tag depth times and never closes it: nested(2, "div") gives "<div><div>deep".
    auto nested = [](int depth, const std::string& tag) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "<" + tag + ">";
        return s + "deep";
    };
    HtmlLimits limits;
    struct Case {
        const char* what;
        std::string html;
        bool read;
    };
    // Rows built from limits move with the default bounds, but the fixed counts do not: 5000 br
    // elements must be accepted, so maxElements cannot drop below that. The NUL row passes its
    // length, 6 + 1 + 5 = 12, because a plain C string would end at the NUL.
    const Case cases[] = {
        {"over the byte bound", std::string(limits.maxBytes + 1, 'a'), false},
        {"nested past the depth bound", nested(limits.maxDepth + 1, "div"), false},
        {"nested just within", nested(limits.maxDepth - 2, "div"), true},
        {"deep through self-closing divs, which HTML does not close", nested(limits.maxDepth + 1, "div/"), false},
        {"many unclosed paragraphs close each other", nested(500, "p"), true},
        {"many void elements", nested(5000, "br"), true},
        {"more elements than the bound", nested(limits.maxElements + 1, "br"), false},
        {"tags inside a comment are not elements", "<!--" + nested(500, "div") + "-->x", true},
        {"tags inside a script are not elements", "<script>" + nested(500, "div") + "</script>x", true},
        {"misnested and unclosed", "<div><p>one <b>two <i>three</div></b> four</i><table><td>cell", true},
        {"not markup at all", "<<<>>> <! <? </> &#xFFFFFFFF; &bogus; \x01\x02\xff\xfe", true},
        {"a stray NUL", std::string("before\0after", 12), true},
        {"empty", "", true},
    };
    for (const Case& c : cases) {
        std::string error;
        auto page = HtmlDocument::parse(c.html, "http://127.0.0.1/", 1.0f, limits, error);
        EXPECT_EQ(page != nullptr, c.read) << c.what << ": " << error;
        if (page) {
            // An accepted page must also survive layout and painting. The results are not
            // compared, as only getting through counts here.
            page->layout(320.0f);
            page->paints();
        } else {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
}

TEST(HtmlDocument, HostileSizesAreKeptToTheScreen) {
    auto page = read(R"(<p style="font-size: 100000px">Huge</p><img src="x.png" width="99999999" height="99999999">
        <div style="width: 99999999px; margin-left: -99999999px">wide</div>)");
    ASSERT_TRUE(page);
    const HtmlPaint* huge = textPaint(*page, "Huge");
    ASSERT_TRUE(huge);
    // Only the font size is held to a number. The huge picture and the div need only get through
    // parsing, layout and painting.
    EXPECT_LE(huge->pixelSize, 400);
}

}  // namespace
