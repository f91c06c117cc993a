/*
 * Parses the shipped themes.json and small documents written in place, and checks the colour sets
 * that come out or the reason given for a refusal. The tests on shipped data share one path: read
 * the file as text, parse it into a list, then compare colours by brightness or as hex text. The
 * lookup by theme number goes through the shared resources instead, so their root has to be set
 * before it is used.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/Resources.h"
#include "scenes/ThemeStyle.h"

namespace {

// A file that cannot be opened gives an empty string here, so the failure only shows in what the
// caller does with the text.
std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<ThemeStyle> shipped() {
    std::vector<ThemeStyle> sets;
    std::string error;
    // An ASSERT cannot stand in a function that returns a value, so after a failed parse the
    // caller still gets whatever the list holds.
    EXPECT_TRUE(ThemeStyle::parse(read(std::string(RAILWRIGHT_ASSET_DIR) + "/themes.json"), sets, error)) << error;
    return sets;
}

// The weights add up to 1, so white gives 1 and black 0, with green counting most; the channels
// are used as stored, with no gamma step.
float luminance(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Channels are expected in 0 to 1 and are rounded to the nearest step: 0.5 gives 127.5 + 0.5 =
// 128, written as 80. The eight characters hold the hash, six digits and the closing zero.
std::string hex(glm::vec3 c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(c.r * 255.0f + 0.5f),
                  static_cast<int>(c.g * 255.0f + 0.5f), static_cast<int>(c.b * 255.0f + 0.5f));
    return text;
}

// One set for each themeNum of the catalogue, and land that stands out from the sky in
// every one of them (the snow set included).
TEST(ThemeStyle, EveryThemeHasItsSetAndItsLandStandsOutFromTheSky) {
    const auto sets = shipped();
    ASSERT_EQ(sets.size(), 5u);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const ThemeStyle& s = sets[i];
        EXPECT_GE(std::abs(luminance(s.ground) - luminance(s.skyHorizon)), 0.08f) << "theme " << i;
        // Blue has to lead the weaker of red and green by more than 0.3: a sky of 0.4, 0.7, 0.9
        // leads by 0.5 and passes, one of 0.8, 0.9, 1.0 leads by 0.2 and fails.
        EXPECT_GT(s.skyTop.b - std::min(s.skyTop.r, s.skyTop.g), 0.3f) << "theme " << i << ": a pale sky";
    }
    engine::Resources::setSharedRoot(RAILWRIGHT_ASSET_DIR);
    EXPECT_EQ(ThemeStyle::count(), 5);
    EXPECT_EQ(hex(ThemeStyle::of(3).ground), hex(sets[3].ground));
    EXPECT_EQ(hex(ThemeStyle::of(99).ground), hex(sets[0].ground)) << "an unknown theme looks like the first";
}

// The art direction's table of palettes says what the game uses.
TEST(ThemeStyle, TheArtDirectionListsThePalettesTheGameUses) {
    const auto sets = shipped();
    const std::string art = read(std::string(RAILWRIGHT_ASSET_DIR) + "/ART.md");
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const ThemeStyle& s = sets[i];
        const std::string row = "| " + std::to_string(i) + " | [a-z ]+ \\| " + hex(s.ground) + " \\| " +
                                hex(s.groundFar) + " \\| " + hex(s.foliage) + " \\| " + hex(s.trunk) + " \\| " +
                                hex(s.wall) + " \\| " + hex(s.roof) + " \\| " + hex(s.skyTop) + " \\| " +
                                hex(s.skyHorizon) + " \\|";
        EXPECT_TRUE(std::regex_search(art, std::regex(row))) << "ART.md has no row " << row;
    }
}

TEST(ThemeStyle, ABrokenThemesDocumentIsRefusedWithTheReason) {
    // One complete theme; the later cases each spoil a single field of it. All its colours are the
    // same, so the groundFar case finds its colour by the foliage key that follows it.
    const std::string good =
        R"({"themeNum": 0, "ground": "#102030", "groundFar": "#102030", "foliage": "#102030", "trunk": "#102030",
            "wall": "#102030", "roof": "#102030", "skyTop": "#102030", "skyHorizon": "#102030",
            "treeDensity": 2, "houseDensity": 1, "pointedTrees": false})";
    struct Case {
        std::string doc;
        const char* says;
    } cases[] = {
        {"not json", "non-empty \"themes\" list"},
        {R"({"themes": []})", "non-empty \"themes\" list"},
        {R"({"themes": [)" + std::regex_replace(good, std::regex("\"themeNum\": 0"), "\"themeNum\": 1") + "]}",
         "\"themeNum\" must be 0"},
        {R"({"themes": [)" + std::regex_replace(good, std::regex("\"#102030\", \"foliage\""), "\"red\", \"foliage\"") +
             "]}",
         "\"groundFar\" must be a colour"},
        {R"({"themes": [)" + std::regex_replace(good, std::regex("\"treeDensity\": 2"), "\"treeDensity\": -1") + "]}",
         "\"treeDensity\" must be a number"},
        {R"({"themes": [)" + std::regex_replace(good, std::regex("\"pointedTrees\": false"), "\"pointedTrees\": 0") +
             "]}",
         "\"pointedTrees\" must be true or false"},
    };
    for (const Case& c : cases) {
        // Made afresh for each case, so a message left from the one before cannot satisfy the
        // check.
        std::vector<ThemeStyle> sets;
        std::string error;
        EXPECT_FALSE(ThemeStyle::parse(c.doc, sets, error)) << c.doc;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // The unspoiled theme must parse, which shows that the refusals above come from the changed
    // field and not from the rest of the document.
    std::vector<ThemeStyle> sets;
    std::string error;
    ASSERT_TRUE(ThemeStyle::parse(R"({"themes": [)" + good + "]}", sets, error)) << error;
    EXPECT_EQ(hex(sets[0].ground), "#102030");
    EXPECT_FLOAT_EQ(sets[0].treeDensity, 2.0f);
}

}  // namespace
