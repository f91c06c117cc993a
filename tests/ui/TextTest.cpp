#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextEngine.h"
#include "engine/ui/text/Utf8.h"

namespace {

using engine::FontLibrary;
using engine::FontRole;
using engine::TextBox;
using engine::TextStyle;

#define REQUIRE_FONT(role)                                                                                        \
    do {                                                                                                          \
        if (auto message = FontLibrary::shared().missingMessage(role); !message.empty()) GTEST_SKIP() << message; \
    } while (0)

engine::TextLayoutResult layout(const std::string& text, TextBox box = {}, TextStyle style = {}) {
    if (style.pixelSize == 16) style.pixelSize = 32;
    return engine::TextEngine::shared().layout(text, style, box);
}

TEST(TextShaping, LatinWidthGrowsWithTheString) {
    REQUIRE_FONT(FontRole::Latin);
    float previous = 0;
    for (const char* s : {"P", "Pl", "Play", "Play again"}) {
        const auto r = layout(s);
        EXPECT_GT(r.width, previous) << s;
        EXPECT_EQ(r.lineCount, 1);
        previous = r.width;
    }
    // Cyrillic comes from the same face and has real glyphs.
    const auto ru = layout("Играть");
    ASSERT_EQ(ru.glyphs.size(), 6u);
    for (auto& g : ru.glyphs) EXPECT_NE(g.glyphId, 0u);
    EXPECT_TRUE(layout("").glyphs.empty());
}

TEST(TextShaping, ArabicIsJoinedAndRunsRightToLeft) {
    REQUIRE_FONT(FontRole::Arabic);
    const std::string word = "مرحبا";  // five letters, logical order
    const auto r = layout(word);
    ASSERT_GE(r.glyphs.size(), 4u);
    FontLibrary& fonts = FontLibrary::shared();
    engine::FontFace* arabic = fonts.face(FontRole::Arabic);
    for (auto& g : r.glyphs) {
        EXPECT_EQ(g.face, arabic->id());
        EXPECT_TRUE(g.rightToLeft);
    }
    // Joined forms: the first letter (drawn rightmost) takes its initial form, not
    // the isolated glyph the font maps the code point to.
    const auto chars = engine::decodeUtf8(word);
    const auto& rightmost = r.glyphs.back();
    EXPECT_EQ(rightmost.cluster, 0u);
    EXPECT_NE(rightmost.glyphId, arabic->nominalGlyph(chars[0].codepoint));
    int changed = 0;
    for (auto& g : r.glyphs) {
        auto c = std::find_if(chars.begin(), chars.end(), [&](auto& d) { return d.byteOffset == g.cluster; });
        ASSERT_NE(c, chars.end());
        if (g.glyphId != arabic->nominalGlyph(c->codepoint)) ++changed;
    }
    EXPECT_GE(changed, 3);
    // Left to right on screen the characters come in reverse order.
    for (std::size_t i = 1; i < r.glyphs.size(); ++i) {
        EXPECT_GT(r.glyphs[i - 1].cluster, r.glyphs[i].cluster);
        EXPECT_LT(r.glyphs[i - 1].x, r.glyphs[i].x);
    }
}

TEST(TextShaping, MixedLineKeepsLatinLeftToRightAroundArabic) {
    REQUIRE_FONT(FontRole::Arabic);
    const auto r = layout("Level مرحبا 3");
    ASSERT_FALSE(r.glyphs.empty());
    EXPECT_EQ(r.glyphs.front().cluster, 0u);  // the paragraph starts with Latin: it leads on the left
    EXPECT_FALSE(r.glyphs.front().rightToLeft);
    // The same text in a right-to-left paragraph puts "Level" on the right.
    TextStyle rtl;
    rtl.direction = engine::TextDirection::RightToLeft;
    const auto flipped = layout("Level مرحبا 3", {}, rtl);
    const auto l = std::find_if(flipped.glyphs.begin(), flipped.glyphs.end(), [](auto& g) { return g.cluster == 0; });
    ASSERT_NE(l, flipped.glyphs.end());
    EXPECT_GT(l->x, flipped.width / 2);
}

TEST(TextShaping, RightToLeftMarkTurnsAParagraphAndStartAlignmentFollowsIt) {
    REQUIRE_FONT(FontRole::Arabic);
    // "250 XP" first: without a mark the paragraph would run left to right.
    const std::string mixed = "250 XP \u0645\u0631\u062d\u0628\u0627";
    TextBox box;
    box.width = 600;
    box.alignToParagraphStart = true;
    const auto plain = layout(mixed, box);
    const auto marked = layout("\u200F" + mixed, box);
    ASSERT_FALSE(plain.glyphs.empty());
    ASSERT_FALSE(marked.glyphs.empty());
    // The mark draws nothing and puts the number at the right end, the text against
    // the box's right edge.
    EXPECT_NEAR(marked.width, plain.width, 1.0f);
    EXPECT_EQ(plain.glyphs.front().cluster, 0u);
    EXPECT_LT(plain.glyphs.back().x + plain.glyphs.back().advance, box.width / 2);
    const auto digit = std::find_if(marked.glyphs.begin(), marked.glyphs.end(), [](auto& g) { return g.cluster == 3; });
    ASSERT_NE(digit, marked.glyphs.end());
    EXPECT_GT(digit->x, box.width - marked.width / 2);
    EXPECT_NEAR(marked.glyphs.back().x + marked.glyphs.back().advance, box.width, 1.0f);
}

TEST(TextShaping, JapaneseAndChineseUseTheCjkFace) {
    REQUIRE_FONT(FontRole::CjkJapanese);
    const auto ja = layout("次のレベル");
    ASSERT_EQ(ja.glyphs.size(), 5u);
    FontLibrary& fonts = FontLibrary::shared();
    for (auto& g : ja.glyphs) {
        EXPECT_NE(g.glyphId, 0u);
        EXPECT_EQ(g.face, fonts.face(FontRole::CjkJapanese)->id());
    }
    TextStyle zh;
    zh.language = "zh-CN";
    REQUIRE_FONT(FontRole::CjkSimplified);
    const auto cn = layout("下一关", {}, zh);
    ASSERT_EQ(cn.glyphs.size(), 3u);
    EXPECT_EQ(cn.glyphs[0].face, fonts.face(FontRole::CjkSimplified)->id());
}

TEST(TextLayout, WrapsAtSpacesAndBetweenIdeographsWithinTheBox) {
    REQUIRE_FONT(FontRole::Latin);
    TextBox box;
    box.width = layout("Drive the train").width * 0.75f;
    const auto r = layout("Drive the train", box);
    EXPECT_EQ(r.lineCount, 2);
    for (auto& g : r.glyphs) EXPECT_LE(g.x + g.advance, box.width + 0.5f);
    // The break comes after the last space that fits: "Drive the " / "train".
    std::vector<std::uint32_t> firstOnLine;
    for (std::size_t i = 0; i < r.glyphs.size(); ++i)
        if (i == 0 || r.glyphs[i].line != r.glyphs[i - 1].line) firstOnLine.push_back(r.glyphs[i].cluster);
    ASSERT_EQ(firstOnLine.size(), 2u);
    EXPECT_EQ(firstOnLine[1], 10u);
    // Lines go down the box.
    EXPECT_GT(r.glyphs.front().y, r.glyphs.back().y);

    // A word longer than the box is cut rather than overflowing.
    TextBox narrow;
    narrow.width = 40;
    const auto cut = layout("Locomotive", narrow);
    EXPECT_GT(cut.lineCount, 1);

    // Explicit line feeds always break; an empty line keeps its height.
    const auto feeds = layout("One\n\nThree");
    EXPECT_EQ(feeds.lineCount, 3);

    REQUIRE_FONT(FontRole::CjkJapanese);
    TextBox cjk;
    cjk.width = 32 * 3 + 1;
    const auto ja = layout("次のレベルへ進む", cjk);
    EXPECT_EQ(ja.lineCount, 3);
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
    REQUIRE_FONT(FontRole::Latin);
    const float width = layout("Go").width;
    const struct {
        engine::TextAnchor anchor;
        float left;
        bool top;
    } cases[] = {{engine::TextAnchor::UpperLeft, 0, true},
                 {engine::TextAnchor::MiddleCenter, (300 - width) / 2, false},
                 {engine::TextAnchor::LowerRight, 300 - width, false}};
    for (const auto& c : cases) {
        TextBox box;
        box.width = 300;
        box.height = 200;
        box.alignment = c.anchor;
        const auto r = layout("Go", box);
        EXPECT_NEAR(r.glyphs.front().x, c.left, 0.5f);
        if (c.top) {
            EXPECT_GT(r.glyphs.front().y, 150.0f);
        } else {
            EXPECT_LT(r.glyphs.front().y, 120.0f);
        }
    }
    // Truncation drops lines that do not fit.
    TextBox small;
    small.width = 300;
    small.height = layout("A").height;
    small.truncateVertically = true;
    EXPECT_EQ(layout("A\nB\nC", small).lineCount, 1);
}

TEST(Fonts, AMissingFaceNamesItsFileAndPackage) {
    FontLibrary::Search nowhere;
    nowhere.useFontconfig = false;
    nowhere.folders = {"/nonexistent"};
    FontLibrary empty(nowhere);
    EXPECT_EQ(empty.face(FontRole::Arabic), nullptr);
    EXPECT_EQ(empty.missingMessage(FontRole::Arabic),
              "font \"Noto Sans Arabic\" (NotoSansArabic-Regular.ttf) is not installed: install the Debian package "
              "fonts-noto-core (apt-get install fonts-noto-core)");
    EXPECT_NE(empty.missingMessage(FontRole::CjkJapanese).find("fonts-noto-cjk"), std::string::npos);
    // Layout says so instead of failing.
    const auto r = engine::layoutText(empty, "Play", TextStyle{}, TextBox{});
    EXPECT_TRUE(r.glyphs.empty());
    ASSERT_FALSE(r.problems.empty());
    EXPECT_NE(r.problems.front().find("NotoSans-Regular.ttf"), std::string::npos);
}

TEST(Utf8, BadBytesBecomeReplacementCharacters) {
    const struct {
        std::string bytes;
        std::u32string expected;
    } cases[] = {{"ab", U"ab"},
                 {"\xC3\xA9", U"é"},
                 {"\xE6\xAC\xA1", U"次"},
                 {"\xF0\x9F\x9A\x82", U"\U0001F682"},
                 {"a\xFFz", U"a\uFFFDz"},
                 {"\xE6\xAC", U"\uFFFD"},  // cut short at the end
                 {"\xE6"
                  "a",
                  U"\uFFFDa"},                  // cut short before a plain byte
                 {"\xC0\xAF", U"\uFFFD"},       // overlong
                 {"\xED\xA0\x80", U"\uFFFD"}};  // a surrogate
    for (const auto& c : cases) {
        std::u32string got;
        for (auto& d : engine::decodeUtf8(c.bytes)) got.push_back(d.codepoint);
        EXPECT_EQ(got, c.expected) << c.bytes;
        if (c.expected.find(U'\uFFFD') == std::u32string::npos) {
            EXPECT_EQ(engine::encodeUtf8(got), c.bytes);
        }
    }
}

}  // namespace
