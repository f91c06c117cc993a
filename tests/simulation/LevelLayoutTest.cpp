#include <gtest/gtest.h>

#include "JsonCases.h"
#include <pugixml.hpp>

#include "engine/storage/Resources.h"
#include "simulation/LevelLayout.h"
#include "state/LevelCatalogue.h"

namespace {

const char* kGood = R"({
  "level": 4, "theme": 1,
  "route": {"start": [0, 0, 0], "heading": 0,
            "segments": [{"kind": "straight", "length": 400},
                         {"kind": "curve", "radius": 120, "angle": -30, "bridge": true},
                         {"kind": "straight", "length": 300}]},
  "trainStart": 80, "startSide": "left",
  "stations": [{"at": 300, "side": "right"}, {"at": 650, "side": "left"}],
  "speedLimits": [{"at": 90, "limit": 30}, {"at": 500, "limit": 50}],
  "hornZones": [{"at": 200, "length": 60}]
})";

TEST(LevelLayout, ReadsRouteStationsAndTracksideThings) {
    std::string error;
    auto l = parseLevelLayout(kGood, "level04.json", error);
    ASSERT_TRUE(l) << error;
    EXPECT_EQ(l->level, 4);
    ASSERT_EQ(l->route.segments.size(), 3u);
    EXPECT_TRUE(l->route.segments[1].bridge);
    EXPECT_FLOAT_EQ(l->route.segments[1].angle, -30.0f);
    ASSERT_EQ(l->stations.size(), 2u);
    EXPECT_EQ(l->stations[0].side, LevelLayout::Side::Right);
    EXPECT_EQ(l->speedLimits[1].limit, 50);
    EXPECT_FLOAT_EQ(l->hornZones[0].length, 60.0f);
}

TEST(LevelLayout, BadLayoutsAreRefusedNamingTheFileAndTheField) {
    const std::vector<JsonCase> cases{
        {"/stations", nlohmann::json::array(), "field 'stations' must hold at least one station"},
        {"/stations/1/at", 200, "field 'stations[1].at' must come after the one before it"},
        {"/stations/1/at", 5000, "field 'stations[1].at' lies off the route"},
        {"/stations/0/side", "middle", "field 'stations[0].side' must be one of"},
        {"/trainStart", 290, "field 'trainStart' must lie before the first station"},
        {"/route/segments/1/radius", 10, "field 'route.segments[1].radius' must be at least"},
        {"/route/segments/1/angle", 0, "must be a turn of up to 180 degrees"},
        {"/route/segments/0/kind", "loop", "field 'route.segments[0].kind' must be one of"},
        {"/speedLimits/0/limit", 0, "field 'speedLimits[0].limit' must be a whole number"},
        {"/semaphores", nlohmann::json::array(), "field 'semaphores' is not a known field"},
        {"/route", nullptr, "field 'route' is missing"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseLevelLayout(applyCase(kGood, c), "level04.json", error)) << c.pointer;
        EXPECT_NE(error.find("level04.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.pointer << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(parseLevelLayout("{", "level04.json", error));
    EXPECT_NE(error.find("not a valid level layout"), std::string::npos);
}

TEST(LevelLayout, EveryShippedLevelLoadsAndAgreesWithTheCatalogue) {
    const engine::Resources resources(RAILWRIGHT_ASSET_DIR);
    const auto xml = resources.loadText("LevelData");
    ASSERT_TRUE(xml.ok) << xml.error;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.text.c_str()));
    const LevelCatalogueCheck checked = checkLevelCatalogue(document);
    ASSERT_TRUE(checked.ok) << checked.error;
    ASSERT_EQ(checked.catalogue.levels.size(), 50u);
    std::string error;
    for (int level = 1; level <= 50; ++level) {
        auto layout = loadLevelLayout(resources, level, error);
        ASSERT_TRUE(layout) << error;
        const auto& entry = checked.catalogue.levels[static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(static_cast<int>(layout->stations.size()), entry.numStop) << "level " << level;
        EXPECT_EQ(layout->theme, entry.themeNum) << "level " << level;
        ASSERT_FALSE(layout->speedLimits.empty()) << "level " << level;
        EXPECT_LT(layout->speedLimits.front().at, layout->stations.front().at)
            << "level " << level << ": a limit must be set before the first station";
        const int horns = level <= 3 ? 0 : (level <= 22 ? 1 : 2);
        EXPECT_GE(static_cast<int>(layout->hornZones.size()), horns) << "level " << level;
        EXPECT_GE(TrackPath(layout->route).tightestRadius(), 60.0f) << "level " << level;
    }
    EXPECT_FALSE(loadLevelLayout(resources, 51, error));
    EXPECT_NE(error.find("level 51 has no layout"), std::string::npos);
}

}  // namespace
