/*
 * Follows a level's traffic from its JSON text to the objects built from it. One valid document
 * serves as the fixture: it is parsed and compared field by field, altered in one place at a time
 * to provoke errors, and built into a scene. A recursive check then walks the built objects and
 * confirms that tags, components and start volumes fit together. The last test applies that same
 * check to the fifty levels in the asset directory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "JsonCases.h"
#include "TrainTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/paths/PathMover.h"
#include "engine/storage/Resources.h"
#include "simulation/AIWayPointMovement.h"
#include "simulation/AiTrainBlast.h"
#include "simulation/BlastObject.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/TrainAIEnableOnTrigger.h"
#include "simulation/TriggerPropertiesForTrain.h"

namespace {

using engine::GameObject;

// The bad-input cases rely on these numbers. The route is 1200 long, and the crossing at 500 with
// startAhead 150 puts its start volume at 350, so a change here can make a case valid or make it
// fail for another reason.
const char* kTraffic = R"({
  "level": 30, "theme": 2,
  "route": {"start": [0, 0, 0], "heading": 0, "segments": [{"kind": "straight", "length": 1200}]},
  "trainStart": 100, "startSide": "left",
  "stations": [{"at": 900, "side": "right"}],
  "speedLimits": [{"at": 110, "limit": 50}],
  "hornZones": [],
  "traffic": {
    "crossings": [{"at": 500, "startAhead": 150,
                   "vehicles": [{"from": "left", "distance": 20, "speed": 6, "blast": true, "stall": true},
                                {"from": "right", "distance": 30, "speed": 9, "blast": false}]}],
    "passingTrains": [{"from": 600, "length": 160, "side": "left", "cars": 3, "speed": 12, "startAhead": 150}],
    "singleTracks": [{"at": 400, "length": 70, "cars": 2, "speed": 5}],
    "flyObstacles": [{"at": 300, "side": "right", "count": 3}],
    "jumps": [{"at": 700}],
    "runOffEnd": "wreck"
  }
})";

TEST(TrafficLayout, ReadsCrossingsTrainsCratesJumpsAndTheRunOffEnd) {
    std::string error;
    auto l = parseLevelLayout(kTraffic, "level30.json", error);
    // Stops the test with the parser's message, since everything below dereferences the result.
    ASSERT_TRUE(l) << error;
    const TrafficLayout& t = l->traffic;
    ASSERT_EQ(t.crossings.size(), 1u);
    ASSERT_EQ(t.crossings[0].vehicles.size(), 2u);
    EXPECT_TRUE(t.crossings[0].vehicles[0].stall);
    EXPECT_FALSE(t.crossings[0].vehicles[1].blast);
    EXPECT_EQ(t.crossings[0].vehicles[1].from, TrafficLayout::Side::Right);
    ASSERT_EQ(t.passingTrains.size(), 1u);
    EXPECT_EQ(t.passingTrains[0].cars, 3);
    ASSERT_EQ(t.singleTracks.size(), 1u);
    EXPECT_FLOAT_EQ(t.singleTracks[0].length, 70.0f);
    ASSERT_EQ(t.flyObstacles.size(), 1u);
    EXPECT_EQ(t.flyObstacles[0].count, 3);
    ASSERT_EQ(t.jumps.size(), 1u);
    EXPECT_EQ(t.runOffEnd, TrafficLayout::RunOffEnd::Wreck);

    // Without a traffic part a level has none, and a buffer stop ends its run-off.
    auto doc = nlohmann::json::parse(kTraffic);
    // Removing the whole part, rather than emptying it, shows that it is optional and which
    // defaults then apply.
    doc.erase("traffic");
    auto plain = parseLevelLayout(doc.dump(), "level30.json", error);
    ASSERT_TRUE(plain) << error;
    EXPECT_TRUE(plain->traffic.crossings.empty());
    EXPECT_EQ(plain->traffic.runOffEnd, TrafficLayout::RunOffEnd::Buffer);
}

TEST(TrafficLayout, BadTrafficIsRefusedNamingTheField) {
    // Each row changes one place in the otherwise valid fixture, so the error can only come from
    // there. With at = 100 the start volume would be at 100 - 150 = -50, before the route begins.
    // A passing train from 600 with length 700 would end at 1300, past 1200, and so would a single
    // track from 400 with length 900. The list of 257 jumps is one more than allowed.
    const std::vector<JsonCase> cases{
        {"/traffic/crossings/0/at", 5000, "field 'traffic.crossings[0].at' lies off the route"},
        {"/traffic/crossings/0/at", 100, "field 'traffic.crossings[0].startAhead' puts the start volume"},
        {"/traffic/crossings/0/startAhead", 1e9, "'traffic.crossings[0].startAhead' must be a number from 1 to 500"},
        {"/traffic/crossings/0/vehicles/0/speed", 1e30, "vehicles[0].speed' must be a number from 0.5 to 60"},
        {"/traffic/jumps", repeated({{"at", 300}}, 257), "field 'traffic.jumps' holds 257 entries, more than 256"},
        {"/traffic/crossings/0/vehicles", nlohmann::json::array(), "'traffic.crossings[0].vehicles' must hold"},
        {"/traffic/crossings/0/vehicles/0/speed", 0, "'traffic.crossings[0].vehicles[0].speed' must be"},
        {"/traffic/crossings/0/vehicles/1/from", "up", "'traffic.crossings[0].vehicles[1].from' must be one of"},
        {"/traffic/crossings/0/vehicles/0/honks", true, "'traffic.crossings[0].vehicles[0].honks' is not a known"},
        {"/traffic/passingTrains/0/length", 700, "field 'traffic.passingTrains[0].length' runs past the route's end"},
        {"/traffic/passingTrains/0/cars", 0, "field 'traffic.passingTrains[0].cars' must be a whole number"},
        {"/traffic/singleTracks/0/length", 900, "field 'traffic.singleTracks[0].length' runs past the route's end"},
        {"/traffic/flyObstacles/0/count", 40, "field 'traffic.flyObstacles[0].count'"},
        {"/traffic/jumps", 3, "field 'traffic.jumps' must be a list"},
        {"/traffic/runOffEnd", "cliff", "field 'traffic.runOffEnd' must be one of"},
        {"/traffic/boats", nlohmann::json::array(), "field 'traffic.boats' is not a known field"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseLevelLayout(applyCase(kTraffic, c), "level30.json", error)) << c.pointer;
        // Looks for a fragment anywhere in the message, so the wording around it may change as
        // long as the field's path is still named.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.pointer << ": " << error;
    }
}

// What the level's content promises the collision code: every tagged thing carries the
// component its tag stands for, every AI train has a waypoint, and every traffic start
// volume starts something.
void expectSoundTraffic(GameObject& level, const std::string& label) {
    // The first set collects the movers found in the tree and the second those that a start volume
    // refers to. Equal sets mean that no mover is left without a volume and that no volume refers
    // to a mover outside this level.
    std::set<const engine::PathMover*> vehicles, started;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (o.compareTag("OppositeTrain")) {
            EXPECT_NE(o.getComponent<AiTrainBlast>(), nullptr) << label << " " << o.name();
            const auto* move = o.getComponent<AIWayPointMovement>();
            EXPECT_TRUE(move && !move->_WayPoints.empty()) << label << " " << o.name();
        }
        if (o.compareTag("BlastObject")) {
            EXPECT_NE(o.getComponent<BlastObject>(), nullptr) << label << " " << o.name();
        }
        if (const auto* mover = o.getComponent<engine::PathMover>()) vehicles.insert(mover);
        if (const auto* v = o.getComponent<TriggerPropertiesForTrain>();
            v && (v->mTriggerState == eTRIGGER_STATE::AITrainStart || v->mTriggerState == eTRIGGER_STATE::AICarStart)) {
            const auto* start = o.getComponent<TrainAIEnableOnTrigger>();
            // On failure this returns from the lambda only: the walk skips this object's children
            // and goes on with its siblings. It also guards the uses of start below.
            ASSERT_NE(start, nullptr) << label << " " << o.name();
            // One of the two is enough. A volume that starts an AI train alone adds nothing to the
            // set of started road vehicles.
            EXPECT_TRUE(start->_TrainAIScript || !start->_CarsAIScript.empty()) << label << " " << o.name();
            started.insert(start->_CarsAIScript.begin(), start->_CarsAIScript.end());
        }
        for (const auto& c : o.children()) visit(*c);
    };
    visit(level);
    // No road vehicle waits for ever: each one has a volume that starts it.
    EXPECT_EQ(vehicles, started) << label;
}

TEST(TrafficLayout, TheFixtureBuildsEveryKindOfTrafficWithWhatItNeeds) {
    std::string error;
    auto l = parseLevelLayout(kTraffic, "level30.json", error);
    ASSERT_TRUE(l) << error;
    TrainWorld w;
    GameObject& level = w.runtime.scene().createObject("Level30");
    LevelWorldBuilder::build(level, *l);
    expectSoundTraffic(level, "fixture");
    GameObject* traffic = level.findChild("Traffic");
    ASSERT_NE(traffic, nullptr);
    // Numbers in the names count from one: RoadVehicle1_2 is the second vehicle of the first
    // crossing, and Crate1_3 the last of the three crates in the first group.
    for (const char* name : {"RoadVehicle1_1", "RoadVehicle1_2", "PassingTrain1", "PassingTrack1", "Crate1_3",
                             "JumpPlace1", "JumpPlaceRunOff", "WreckPlace"})
        EXPECT_NE(traffic->findChild(name), nullptr) << name;
    EXPECT_EQ(traffic->findChild("BufferStop"), nullptr);  // the wreck place ends this run-off
    // The tag follows the vehicle's blast field, true for the first and false for the second, and
    // collisions are told apart by it.
    EXPECT_EQ(traffic->findChild("RoadVehicle1_1")->tag(), "BlastObject");
    EXPECT_EQ(traffic->findChild("RoadVehicle1_2")->tag(), "Untagged");
    EXPECT_EQ(traffic->findChild("WreckPlace")->tag(), "DestroyJoints");
    EXPECT_EQ(traffic->findChild("JumpPlace1")->tag(), "DisableJoints");

    // The broken-down lorry ends its drive across the line on the centre line.
    auto* lorry = traffic->findChild("RoadVehicle1_1")->getComponent<engine::PathMover>();
    // Started by hand, as no train enters the start volume here. A distance of 20 at speed 6 takes
    // about 3.3 seconds, well within the 5 that are run. The route runs along Z from the origin,
    // so its centre line is x = 0.
    lorry->startMoving();
    w.run(5.0f);
    EXPECT_TRUE(lorry->finished());
    EXPECT_NEAR(lorry->transform().position().x, 0.0f, 1e-3f);
}

TEST(TrafficLayout, EveryShippedLevelsTrafficIsBuiltSound) {
    const engine::Resources resources(RAILWRIGHT_ASSET_DIR);
    // Totals over all the levels. They are checked to be above zero at the end, because the checks
    // inside the loop would also pass if no level had such traffic.
    int wrecks = 0, passing = 0, vehicles = 0;
    for (int n = 1; n <= 50; ++n) {
        std::string error;
        auto l = loadLevelLayout(resources, n, error);
        ASSERT_TRUE(l) << error;
        // A fresh world for each level, so nothing built for the one before can be found in this
        // one.
        TrainWorld w;
        GameObject& level = w.runtime.scene().createObject("Level");
        LevelWorldBuilder::build(level, *l);
        expectSoundTraffic(level, "level " + std::to_string(n));
        wrecks += l->traffic.runOffEnd == TrafficLayout::RunOffEnd::Wreck;
        passing += static_cast<int>(l->traffic.passingTrains.size());
        for (const auto& c : l->traffic.crossings) vehicles += static_cast<int>(c.vehicles.size());
        // These limits tie traffic to the level number: crossings may appear from level 4, passing
        // trains from 23 and wreck endings from 33.
        if (n < 23) {
            EXPECT_TRUE(l->traffic.passingTrains.empty()) << n;
        }
        if (n < 33) {
            EXPECT_EQ(l->traffic.runOffEnd, TrafficLayout::RunOffEnd::Buffer) << n;
        }
        if (n <= 3) {
            EXPECT_TRUE(l->traffic.crossings.empty()) << n;
        }
    }
    EXPECT_GT(wrecks, 0);
    EXPECT_GT(passing, 0);
    EXPECT_GT(vehicles, 0);
}

}  // namespace
