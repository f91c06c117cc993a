/*
 * Checks the tutorial, camera zone and passenger parts of a level file. One good document serves
 * as the base: it is read as it stands, then with the optional parts removed, then broken in one
 * place per case to see that the message names the file, the field and the reason. The last test
 * loads the 50 shipped levels and holds them to rules the parser does not enforce, such as where
 * lessons and fixed shots may fall.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "JsonCases.h"
#include "engine/storage/Resources.h"
#include "simulation/LevelLayout.h"

namespace {

// Route 700 m long; two stations.
const char* kGood = R"({
  "level": 2, "theme": 0,
  "route": {"start": [0, 0, 0], "heading": 0, "segments": [{"kind": "straight", "length": 700}]},
  "trainStart": 80, "startSide": "left",
  "stations": [{"at": 300, "side": "right"}, {"at": 600, "side": "left"}],
  "speedLimits": [], "hornZones": [],
  "tutorial": {"controls": true, "triggers": [{"at": 150, "kind": "speed"}, {"at": 250, "kind": "stationStop"}]},
  "cameraZones": [{"at": 380, "length": 120}],
  "passengers": [3, 0], "startPassengers": 4
})";

TEST(LevelDressingLayout, ReadsTutorialCameraZonesAndPassengers) {
    std::string error;
    auto l = parseLevelLayout(kGood, "level02.json", error);
    ASSERT_TRUE(l) << error;
    EXPECT_TRUE(l->tutorialControls);
    ASSERT_EQ(l->tutorialTriggers.size(), 2u);
    EXPECT_EQ(l->tutorialTriggers[0].kind, e_INSTRUCTION_TRIGGER::SpeedTrigger);
    EXPECT_EQ(l->tutorialTriggers[1].kind, e_INSTRUCTION_TRIGGER::StationStopTrigger);
    EXPECT_FLOAT_EQ(l->tutorialTriggers[1].at, 250.0f);
    ASSERT_EQ(l->cameraZones.size(), 1u);
    EXPECT_FLOAT_EQ(l->cameraZones[0].length, 120.0f);
    EXPECT_EQ(l->passengers, (std::vector<int>{3, 0}));
    EXPECT_EQ(l->startPassengers, 4);

    // All of it may be left out: a level without a tutorial, camera zones or people.
    auto doc = nlohmann::json::parse(kGood);
    // Removing "tutorial" takes its "controls" flag along, so the false checked below is the
    // default and not a value that was read.
    for (const char* field : {"tutorial", "cameraZones", "passengers", "startPassengers"}) doc.erase(field);
    auto bare = parseLevelLayout(doc.dump(), "level02.json", error);
    ASSERT_TRUE(bare) << error;
    EXPECT_FALSE(bare->tutorialControls);
    EXPECT_TRUE(bare->tutorialTriggers.empty() && bare->cameraZones.empty() && bare->passengers.empty());
}

TEST(LevelDressingLayout, BadPartsAreRefusedNamingTheFileTheFieldAndWhy) {
    // The numbers are set against kGood. 900 lies past the 700 m route, and 100 puts the second
    // trigger before the first at 150. A zone from 380 that is 400 long would end at 780, and the
    // message then blames its "at". A second zone at 450 starts after the first one starts but
    // before it ends at 500. The 300 repeated triggers also have a bad kind, yet the count is what
    // must be reported.
    const std::vector<JsonCase> cases{
        {"/tutorial/triggers/0/kind", "jump", "field 'tutorial.triggers[0].kind' must be one of"},
        {"/tutorial/triggers/0/at", 900, "field 'tutorial.triggers[0].at' lies off the route"},
        {"/tutorial/triggers/1/at", 100, "field 'tutorial.triggers[1].at' must come after the one before it"},
        {"/tutorial/triggers/0/when", 3, "tutorial.triggers[0].when"},
        {"/tutorial/controls", "yes", "field 'tutorial.controls'"},
        {"/tutorial/triggers", 5, "field 'tutorial.triggers' must be a list"},
        {"/cameraZones/0/length", 0, "field 'cameraZones[0].length' must be a number from 1 to 1000"},
        {"/tutorial/triggers", repeated({{"at", 100}, {"kind", "jump"}}, 300),
         "field 'tutorial.triggers' holds 300 entries, more than 256"},
        {"/cameraZones/0/length", 400, "field 'cameraZones[0].at' lies off the route"},
        {"/cameraZones/1",
         {{"at", 450}, {"length", 20}},
         "field 'cameraZones[1].at' must come after the one before it"},
        {"/passengers", {3}, "field 'passengers' must hold one count per station (2)"},
        {"/passengers/1", -1, "field 'passengers[1]' must be a whole number from 0 to 12"},
        {"/passengers/0", 2.5, "field 'passengers[0]' must be a whole number from 0 to 12"},
        {"/startPassengers", 13, "field 'startPassengers' must be a whole number from 0 to 12"},
    };
    // Each case is applied to a freshly parsed kGood, so no break carries over to the next. A
    // pointer to an absent place adds it: "/cameraZones/1" appends a second zone, and "when"
    // becomes an unknown key.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseLevelLayout(applyCase(kGood, c), "level02.json", error)) << c.pointer;
        EXPECT_NE(error.find("level02.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.pointer << ": " << error;
    }
}

}  // namespace

namespace {

// The shipped levels: the first three teach, only the first walks through the
// controls, and no lesson or fixed shot falls on a platform, where the driver must see
// the stop.
TEST(LevelDressingLayout, TheShippedLevelsTeachFirstAndKeepTheirPlatformsInView) {
    const engine::Resources resources(RAILWRIGHT_ASSET_DIR);
    for (int level = 1; level <= 50; ++level) {
        std::string error;
        const auto l = loadLevelLayout(resources, level, error);
        ASSERT_TRUE(l) << error;
        EXPECT_EQ(l->tutorialControls, level == 1) << level;
        // The parser lets the list be left out, so only this check makes the shipped levels give a
        // count for each station.
        EXPECT_EQ(l->passengers.size(), l->stations.size()) << level;
        if (level <= 3) {
            // Braking for the platform is taught before the first one.
            const auto brake = std::find_if(l->tutorialTriggers.begin(), l->tutorialTriggers.end(), [](const auto& t) {
                return t.kind == e_INSTRUCTION_TRIGGER::StationStopTrigger;
            });
            // Guards the dereference below. A failure here leaves the test at once, so later
            // levels are not looked at.
            ASSERT_NE(brake, l->tutorialTriggers.end()) << level;
            EXPECT_LT(brake->at, l->stations.front().at) << level;
        }
        if (level < 4) {
            EXPECT_TRUE(l->cameraZones.empty()) << level;
        }
        // Tells whether a span overlaps a platform, which reaches half its length to either side
        // of the station's "at". The span 380 to 500 overlaps when the platform begins before 500
        // and ends after 380; merely touching ends do not count.
        const auto onPlatform = [&](float from, float to) {
            for (const auto& st : l->stations)
                if (from < st.at + LevelLayout::kStationLength * 0.5f &&
                    to > st.at - LevelLayout::kStationLength * 0.5f)
                    return true;
            // A span that begins behind the train's starting point counts as on a platform too, so
            // nothing may be placed there.
            return from < l->trainStart;
        };
        // A trigger has no length of its own, so it is tested as a span of 2 m.
        for (const auto& t : l->tutorialTriggers)
            EXPECT_FALSE(onPlatform(t.at, t.at + 2.0f)) << level << " at " << t.at;
        // The whole zone must stay clear, not just its start: a long one could begin well before a
        // platform and still run into it.
        for (const auto& z : l->cameraZones) EXPECT_FALSE(onPlatform(z.at, z.at + z.length)) << level << " at " << z.at;
    }
}

}  // namespace
