/*
 * Feeds JSON level layouts to parseLevelLayout and checks what comes back: a filled layout for
 * good input, or an empty result with a message naming the file and the field. Two good documents,
 * kGood for the basics and kDevices for trackside devices, are the base of the refusal tables,
 * where applyCase puts one new value at a JSON pointer and the error must contain the expected
 * text. The last tests hold layouts against the level catalogue, first for one document and then
 * for all fifty levels read from the asset directory.
 */
#include <gtest/gtest.h>

#include "JsonCases.h"
#include <pugixml.hpp>

#include "engine/storage/Resources.h"
#include "simulation/LevelLayout.h"
#include "simulation/TracksideLayout.h"
#include "state/LevelCatalogue.h"

namespace {

// The route is 400 m straight, a 30 degree curve of radius 120 (about 63 m) and 300 m straight, so
// about 763 m. Each position below has to fit on it, in order: the train at 80, then the stations
// at 300 and 650. Changing a number here can make a case in the refusal table fail for another
// reason than the one it names.
const char* kGood = R"({
  "level": 4, "theme": 1,
  "route": {"start": [0, 0, 0], "heading": 0,
            "segments": [{"kind": "straight", "length": 400},
                         {"kind": "curve", "radius": 120, "angle": -30, "bridge": true},
                         {"kind": "straight", "length": 300}]},
  "trainStart": 80, "startSide": "left",
  "stations": [{"at": 300, "side": "right"}, {"at": 650, "side": "left"}],
  "speedLimits": [{"at": 90, "limit": 30}, {"at": 500, "limit": 50}],
  "hornZones": [{"at": 200, "length": 60, "board": 120}]
})";

// Reads back at least one value from each list, mostly from the second entry, so a parser that
// stopped after the first entry or mixed up the order would show.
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
    EXPECT_FLOAT_EQ(l->hornZones[0].boardAt, 120.0f);
}

TEST(LevelLayout, BadLayoutsAreRefusedNamingTheFileAndTheField) {
    // Each case breaks one rule and leaves the rest of kGood valid, so the message can come from
    // that rule alone. Some sit close to the edge: a train start of 290 is below the first station
    // at 300 and still refused, so being less is not enough. Three straights of 5000 m each pass
    // the limit on a single length, and only their sum of 15000 m fails.
    const std::vector<JsonCase> cases{
        {"/stations", nlohmann::json::array(), "field 'stations' must hold at least one station"},
        {"/stations/1/at", 200, "field 'stations[1].at' must come after the one before it"},
        {"/stations/1/at", 5000, "field 'stations[1].at' lies off the route"},
        {"/stations/0/side", "middle", "field 'stations[0].side' must be one of"},
        {"/trainStart", 290, "field 'trainStart' must lie before the first station"},
        {"/route/segments/1/radius", 10, "field 'route.segments[1].radius' must be a number from 30 to 5000"},
        // Numbers no level has: the world is built along the route, so these would
        // take time and memory without end, or put the train where nothing works.
        {"/route/segments/0/length", 1e9, "field 'route.segments[0].length' must be a number from 1 to 5000"},
        {"/route/segments/1/radius", 1e7, "field 'route.segments[1].radius' must be a number from 30 to 5000"},
        {"/route/segments", repeated({{"kind", "straight"}, {"length", 5000}}, 3),
         "field 'route.segments' add up to 15000 m, more than the 10000 m a route may be"},
        {"/route/start", {1e30, 0, 0}, "field 'route.start' must be three numbers from -10000 to 10000"},
        {"/route/heading", 1e30, "field 'route.heading' must be a number from -360 to 360"},
        {"/stations/0/at", 1e30, "field 'stations[0].at' must be a number from -1e+06 to 1e+06"},
        {"/hornZones/0/length", 1e9, "field 'hornZones[0].length' must be a number from 1 to 1000"},
        {"/speedLimits", repeated({{"at", 110}, {"limit", 50}}, 100000),
         "field 'speedLimits' holds 100000 entries, more than 256"},
        {"/route/segments/1/angle", 0, "must be a turn of up to 180 degrees"},
        {"/route/segments/0/kind", "loop", "field 'route.segments[0].kind' must be one of"},
        {"/speedLimits/0/limit", 0, "field 'speedLimits[0].limit' must be a whole number"},
        {"/hornZones/0/board", 230, "field 'hornZones[0].board' must stand on the route before the zone"},
        {"/hornZones/0/board", -5, "field 'hornZones[0].board' must stand on the route before the zone"},
        {"/semaphores", nlohmann::json::array(), "field 'semaphores' is not a known field"},
        {"/route", nullptr, "field 'route' is missing"},
    };
    // Every case starts again from the unchanged kGood text. The checks are EXPECTs, so one
    // failing case does not hide those after it, and the pointer in the output tells which one
    // failed.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseLevelLayout(applyCase(kGood, c), "level04.json", error)) << c.pointer;
        EXPECT_NE(error.find("level04.json: "), std::string::npos) << error;
        // The expected text is only searched for, not compared whole, so a case may give just the
        // part of the message that matters.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.pointer << ": " << error;
    }
    std::string error;
    // Text that is not JSON at all has no field to name, so it gets a general message. It must
    // come back as a refusal, not as an exception leaving the parser.
    EXPECT_FALSE(parseLevelLayout("{", "level04.json", error));
    EXPECT_NE(error.find("not a valid level layout"), std::string::npos);
}

// One of each trackside device: a crossing, a switch to the left with its window and
// the volume closing it, and a signal.
const char* kDevices = R"({
  "level": 14, "theme": 0,
  "route": {"start": [0, 0, 0], "heading": 0,
            "segments": [{"kind": "straight", "length": 400},
                         {"kind": "curve", "radius": 140, "angle": 16},
                         {"kind": "straight", "length": 600}]},
  "trainStart": 80, "startSide": "left",
  "stations": [{"at": 950, "side": "right"}],
  "speedLimits": [{"at": 90, "limit": 30}],
  "hornZones": [{"at": 170, "length": 60, "board": 100}],
  "crossings": [{"at": 250, "closeAt": 190}],
  "switches": [{"at": 400, "branch": "left", "siding": 50}],
  "triggers": [{"kind": "DirectionChangeEnable", "at": 290, "direction": "left", "fakeDirection": "right"},
               {"kind": "DirectionChangeDisable", "at": 445}],
  "signals": [{"at": 800, "alertAt": 680, "redTime": 6}]
})";

// Sizes are asserted before elements are read, since indexing an empty vector would end the whole
// test run instead of failing this test.
TEST(LevelLayout, ReadsTheTracksideDevices) {
    std::string error;
    auto l = parseLevelLayout(kDevices, "level14.json", error);
    ASSERT_TRUE(l) << error;
    ASSERT_EQ(l->switches.size(), 1u);
    EXPECT_EQ(l->switches[0].branch, eDIRECTION_TO_CHANGE::Left);
    ASSERT_EQ(l->triggers.size(), 2u);
    EXPECT_EQ(l->triggers[0].kind, eTRIGGER_STATE::DirectionChangeEnable);
    // The window's real direction is left and its fake one right, so this fails if the parser
    // fills both from the same field.
    EXPECT_EQ(l->triggers[0].fakeDirection, eDIRECTION_TO_CHANGE::Right);
    EXPECT_EQ(l->triggers[1].kind, eTRIGGER_STATE::DirectionChangeDisable);
    ASSERT_EQ(l->signals.size(), 1u);
    EXPECT_FLOAT_EQ(l->signals[0].redTime, 6.0f);
    ASSERT_EQ(l->crossings.size(), 1u);
    EXPECT_FLOAT_EQ(l->crossings[0].closeAt, 190.0f);
}

TEST(LevelLayout, TracksideDevicesThatCouldNotWorkAreRefused) {
    // Many of these rules tie two devices together, so the field named in the message is not
    // always the one the case changed. Removing the switch is reported at triggers[0], whose
    // window then leads nowhere. Moving the signal to 5000 is reported at its alertAt, because 680
    // is then 4320 m before it and the most allowed is 400. A closeAt of -20 is within 300 m of
    // the crossing at 250, so it gets past the distance rule and fails for lying off the route.
    const std::vector<JsonCase> cases{
        {"/triggers/0/kind", "Teleport", "field 'triggers[0].kind' must be one of"},
        {"/switches", nullptr, "field 'triggers[0]' is a switch window without a switch ahead of it"},
        {"/triggers/0/direction", "right", "field 'triggers[0]' shows the way right but the switch ahead branches left"},
        {"/triggers", nlohmann::json::parse(R"([{"kind": "DirectionChangeDisable", "at": 445}])"),
         "field 'switches[0]' has no switch window before it"},
        {"/triggers/0/fakeDirection", "up", "field 'triggers[0].fakeDirection' must be one of"},
        {"/switches/0/at", 100, "field 'switches[0]' needs the route to curve left away from the siding"},
        {"/switches/0/branch", "right", "field 'switches[0]' needs the route to curve right away from the siding"},
        {"/switches/0/siding", 5, "field 'switches[0].siding' must be at least"},
        {"/switches/0/siding", 500, "field 'switches[0].siding' must be at most"},
        {"/signals/0/alertAt", nullptr, "field 'signals[0]' has no alert volume"},
        {"/signals/0/alertAt", 820, "field 'signals[0].alertAt' must lie up to 400 m before the signal"},
        {"/signals/0/redTime", -1, "field 'signals[0].redTime' must be a number from 0 to 600"},
        {"/signals/0/at", 5000, "field 'signals[0].alertAt' must lie up to 400 m before the signal"},
        {"/signals/0/colour", "red", "field 'signals[0].colour' is not a known field"},
        {"/crossings/0/closeAt", 300, "field 'crossings[0].closeAt' must lie up to 300 m before the crossing"},
        {"/crossings/0/at", 2000, "field 'crossings[0].closeAt' must lie up to 300 m before the crossing"},
        {"/crossings/0/closeAt", -20, "field 'crossings[0].closeAt' must lie on the route"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseLevelLayout(applyCase(kDevices, c), "level14.json", error)) << c.pointer;
        EXPECT_NE(error.find("level14.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.pointer << ": " << error;
    }
    // A switch whose route turns back over its siding.
    auto doc = nlohmann::json::parse(kDevices);
    // The route first bears 16 degrees left from the switch at 400, then this half turn of radius
    // 30 swings it right, back across the line of the first straight about 66 m past the switch.
    doc["route"]["segments"][2] = {{"kind", "curve"}, {"radius", 30}, {"angle", -180}};
    // The half turn is only about 94 m long, so a long straight follows to keep the signal at 800
    // and the station at 950 on the route. Without it the layout could be refused for those
    // instead.
    doc["route"]["segments"].push_back({{"kind", "straight"}, {"length", 700}});
    // A siding of 50 m would end before the place where the route crosses back. At 150 m it
    // reaches past it, which is the clash the test needs.
    doc["switches"][0]["siding"] = 150;
    std::string error;
    EXPECT_FALSE(parseLevelLayout(doc.dump(), "level14.json", error));
    EXPECT_NE(error.find("field 'switches[0]' has the route come back over its siding"), std::string::npos) << error;
}

// The same layout, with its one station, is held against a stop count of 1 and then of 3, so only
// the count decides the result.
TEST(LevelLayout, ALayoutServesTheStopsTheCatalogueGivesTheLevel) {
    std::string error;
    auto l = parseLevelLayout(kDevices, "level14.json", error);
    ASSERT_TRUE(l) << error;
    EXPECT_TRUE(checkStopsAgainstCatalogue(*l, 1, "level14.json", error)) << error;
    EXPECT_FALSE(checkStopsAgainstCatalogue(*l, 3, "level14.json", error));
    // Compared whole, unlike the refusal tables, because both counts and the level number have to
    // stand in the right places.
    EXPECT_EQ(error, "level14.json: field 'stations' holds 1 stations but the level catalogue gives level 14 3 stops");
}

// Runs over the real assets, so a change to a level or to the catalogue that does not fit the
// other fails here. A layout that does not load stops the test at that level, while most
// mismatches are only noted and the loop goes on.
TEST(LevelLayout, EveryShippedLevelLoadsAndAgreesWithTheCatalogue) {
    const engine::Resources resources(RAILWRIGHT_ASSET_DIR);
    const auto xml = resources.loadText("LevelData");
    ASSERT_TRUE(xml.ok) << xml.error;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.text.c_str()));
    const LevelCatalogueCheck checked = checkLevelCatalogue(document, 50);
    ASSERT_TRUE(checked.ok) << checked.error;
    ASSERT_EQ(checked.catalogue.levels.size(), 50u);
    std::string error;
    for (int level = 1; level <= 50; ++level) {
        auto layout = loadLevelLayout(resources, level, error);
        ASSERT_TRUE(layout) << error;
        // Levels count from 1 and the catalogue's vector from 0, so level 1 is entry 0. The size
        // check above keeps this index in range.
        const auto& entry = checked.catalogue.levels[static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(static_cast<int>(layout->stations.size()), entry.numStop) << "level " << level;
        EXPECT_EQ(layout->theme, entry.themeNum) << "level " << level;
        ASSERT_FALSE(layout->speedLimits.empty()) << "level " << level;
        EXPECT_LT(layout->speedLimits.front().at, layout->stations.front().at)
            << "level " << level << ": a limit must be set before the first station";
        // The least number of horn zones a level must have: none for levels 1 to 3, one for 4 to
        // 22, two from 23 on. More are allowed.
        const int horns = level <= 3 ? 0 : (level <= 22 ? 1 : 2);
        EXPECT_GE(static_cast<int>(layout->hornZones.size()), horns) << "level " << level;
        // Stricter than the parser, which takes a radius from 30 m up: a level with a 40 m curve
        // would load and still fail here.
        EXPECT_GE(TrackPath(layout->route).tightestRadius(), 60.0f) << "level " << level;
    }
    // One past the last level must give an error and an empty result, not the layout of another
    // level.
    EXPECT_FALSE(loadLevelLayout(resources, 51, error));
    EXPECT_NE(error.find("level 51 has no layout"), std::string::npos);
}

}  // namespace
