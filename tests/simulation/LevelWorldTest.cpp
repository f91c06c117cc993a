/*
 * Drives a simulated train through levels built from their real layouts, to show that they can be
 * completed. Each test loads a layout and the train catalogue, builds the level and then the train
 * at the level's TrainPos, waits a second in the InitialDelay state and switches to GamePlay. From
 * there a simple driver looks at the train's place and speed before each tick and sets brake and
 * demand on FakeLevel, which also counts station stops and broken signals. The first test follows
 * level 1 and its speed limits, the second takes every level leg by leg against its clock.
 */
#include <gtest/gtest.h>

#include "TrainTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Resources.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/TrackChangeHandler.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainEntry.h"
#include "simulation/TrainMovementScript.h"
#include "simulation/TrainSignalController.h"
#include "state/AllLevelsData.h"

namespace {

// Level 1 as shipped, with the first train: a driver who keeps near the limit and
// brakes for the platform is stopped at the station, and the signs along the way set
// the limits the train reports.
TEST(LevelWorld, TheFirstLevelCanBeDrivenToItsStation) {
    const engine::Resources resources(RAILWRIGHT_ASSET_DIR);
    std::string error;
    auto layout = loadLevelLayout(resources, 1, error);
    ASSERT_TRUE(layout) << error;
    TrainCatalogue trains;
    ASSERT_TRUE(trains.load(resources, error)) << error;

    TrainWorld w;
    FakeLevel level;
    auto& levelObject = w.runtime.createObject("Level1");
    engine::GameObject& stops = LevelWorldBuilder::build(levelObject, *layout);
    ASSERT_EQ(stops.childCount(), layout->stations.size());
    // TrainPos is made by the build call above, so the level has to be built before the train can
    // be placed.
    engine::GameObject* trainPos = levelObject.findChild("TrainPos");
    ASSERT_NE(trainPos, nullptr);
    auto& root = TrainBuilder::build(w.runtime.scene(), trains.train(0), trainPos->transform().position(),
                                     trainPos->transform().rotation());
    auto* train = root.getComponent<TrainMovementScript>();
    // The game state is global and outlives a test, so each test sets it itself and does not rely
    // on what the last one left behind.
    GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
    w.run(1.0f);
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;

    const TrackPath path(layout->route);
    const float stopAt = layout->stations[0].at;
    std::vector<int> limitsSeen;
    // At most 9000 ticks, which is 150 simulated seconds, so a train that never stops at the
    // station fails the test instead of hanging it.
    for (int frame = 0; frame < 60 * 150 && level.stationStops == 0; ++frame) {
        // The distance is that of the first wheel body, not of the train's middle, so the driver
        // brakes for where that wheel will come to rest.
        const float along = path.nearestDistance(train->_WheelRigidBodys[0]->transform().position());
        const float v = glm::length(train->_WheelRigidBodys[0]->velocity());
        // The braking distance v * v / (2 * a) for a slowing of 0.8 m/s2, plus 5 m to spare. At 8
        // m/s that is 64 / 1.6 + 5 = 45 m before the stop. It is worked out anew each frame, so
        // the brake comes off again if the train slows faster than that.
        const bool brake = stopAt - along < 5.0f + v * v / 1.6f;
        level.brake = brake;
        level.demand = brake ? 0.0f : (train->m_fTrainSpeed < train->m_iSpeedLimiterValue ? 0.45f : 0.0f);
        w.runtime.tick(1.0f / 60.0f);
        // Notes a limit only when it changes, so thousands of frames come down to the order in
        // which the limits were set.
        if (limitsSeen.empty() || limitsSeen.back() != train->m_iSpeedLimiterValue)
            limitsSeen.push_back(train->m_iSpeedLimiterValue);
    }
    EXPECT_EQ(level.stationStops, 1) << "stopped short or overran the platform";
    EXPECT_EQ(limitsSeen, (std::vector<int>{10, 30, 25})) << "the start limit, then the two signs";
}

// Every shipped level with the first (weakest) train and the same careful driver, who
// throws each switch its window arms and waits at every signal until it clears: each
// station is reached and served inside the clock its leg gives, no signal is run.
class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, EachLegIsDrivenWithinItsClock) {
    const int levelNumber = GetParam();
    const engine::Resources resources(RAILWRIGHT_ASSET_DIR);
    std::string error;
    auto layout = loadLevelLayout(resources, levelNumber, error);
    ASSERT_TRUE(layout) << error;
    TrainCatalogue trains;
    ASSERT_TRUE(trains.load(resources, error)) << error;
    // The level data is static: the resources must be set before the XML is loaded, and the level
    // picked before StopTimes is read. The times are copied, so they stay this level's whatever
    // happens to the static list later.
    AllLevelsData::SetResources(&resources);
    AllLevelsData::loadXmlData();
    ASSERT_TRUE(AllLevelsData::GetMyLeveldata(levelNumber));
    const std::vector<int> clocks = AllLevelsData::StopTimes;

    TrainWorld w;
    FakeLevel level;
    auto& levelObject = w.runtime.createObject("Level");
    LevelWorldBuilder::build(levelObject, *layout);
    engine::GameObject* trainPos = levelObject.findChild("TrainPos");
    auto& root = TrainBuilder::build(w.runtime.scene(), trains.train(0), trainPos->transform().position(),
                                     trainPos->transform().rotation());
    auto* train = root.getComponent<TrainMovementScript>();
    GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
    w.run(1.0f);
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;

    std::vector<TrackChangeHandler*> switches;
    // A level without switches may have no such child. The list then stays empty, which the size
    // check accepts only if the layout has none either.
    if (auto* s = levelObject.findChild("Switches"))
        for (std::size_t i = 0; i < s->childCount(); ++i)
            switches.push_back(s->child(i).getComponent<TrackChangeHandler>());
    ASSERT_EQ(switches.size(), layout->switches.size());
    std::vector<const TrainSignalController*> signals;
    for (std::size_t i = 0; i < layout->signals.size(); ++i) {
        // Alerts are named from 1 while the layout's list counts from 0, so signals[i] belongs to
        // layout->signals[i]. The driver below relies on that pairing.
        auto* alert = levelObject.findInDescendants("SignalAlert" + std::to_string(i + 1));
        ASSERT_NE(alert, nullptr);
        signals.push_back(alert->getComponent<TrainSignalController>());
    }
    std::size_t nextSwitch = 0;

    const TrackPath path(layout->route);
    for (std::size_t leg = 0; leg < layout->stations.size(); ++leg) {
        float seconds = 0.0f;
        const int before = level.stationStops;
        while (level.stationStops == before && seconds < 400.0f) {
            // Switches are thrown in the order they were built, one for each arming. Setting armed
            // back to None keeps one window from throwing the next switch too on the following
            // frame.
            if (level.armed != eDIRECTION_TO_CHANGE::None && nextSwitch < switches.size()) {
                switches[nextSwitch++]->OnChangeTrackClick();
                level.armed = eDIRECTION_TO_CHANGE::None;
            }
            const float along = path.nearestDistance(train->_WheelRigidBodys[0]->transform().position());
            float stopAt = layout->stations[leg].at;
            // The driver aims for the nearest thing to stop at. With a station at 950 and an
            // uncleared signal at 800 that is 788, and once the signal is green it is 950 again.
            // The test is for not being green, because turning red leaves mCurrentSignal as it
            // was. Signals already passed are left out, or the train would brake for good.
            for (std::size_t i = 0; i < signals.size(); ++i)
                if (signals[i]->mCurrentSignal != e_TRAIN_SIGNAL::Green && layout->signals[i].at > along)
                    stopAt = std::min(stopAt, layout->signals[i].at - 12.0f);
            const float v = glm::length(train->_WheelRigidBodys[0]->velocity());
            const bool brake = stopAt - along < 5.0f + v * v / 1.6f;
            level.brake = brake;
            // More power for the faster stretches, none once at the limit.
            const float power = std::clamp(static_cast<float>(train->m_iSpeedLimiterValue) / 70.0f, 0.45f, 1.0f);
            level.demand = brake ? 0.0f : (train->m_fTrainSpeed < train->m_iSpeedLimiterValue ? power : 0.0f);
            w.runtime.tick(1.0f / 60.0f);
            seconds += 1.0f / 60.0f;
        }
        // An assertion, since the next leg starts from this stop. It fails when the 400 seconds
        // run out, and also if one stop were counted twice.
        ASSERT_EQ(level.stationStops, before + 1) << "level " << levelNumber << ": no stop at station " << leg + 1;
        EXPECT_LT(seconds, static_cast<float>(clocks[leg])) << "level " << levelNumber << ", leg " << leg + 1;
        // The level holds the train at the platform, then lets it go.
        level.brake = false;
        level.demand = 0.0f;
        // The two seconds at the platform fall between legs, so they count against neither clock.
        // Brake and demand are cleared first so that the driver's last orders do not carry over.
        GlobalVariables::mGameState = eGAME_STATE::Station;
        w.run(2.0f);
        GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    }
    EXPECT_EQ(nextSwitch, switches.size()) << "level " << levelNumber << ": a switch window never armed";
    // Once on the branch, the engine put out the window's path lights.
    for (std::size_t i = 0; i < switches.size(); ++i) {
        auto* window = levelObject.findInDescendants("SwitchWindow" + std::to_string(i + 1));
        ASSERT_NE(window, nullptr);
        auto* lights = window->findInDescendants("PathLights");
        ASSERT_NE(lights, nullptr);
        // Asks for the state in the hierarchy, so lights count as out whether they or an object
        // above them were switched off.
        EXPECT_FALSE(lights->activeInHierarchy()) << "level " << levelNumber << ", switch " << i + 1;
    }
    EXPECT_EQ(level.signalsBroken, 0) << "level " << levelNumber;
}

// The end of Range is not included, so this runs levels 1 to 50, each as a test of its own.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, 51));

}  // namespace
