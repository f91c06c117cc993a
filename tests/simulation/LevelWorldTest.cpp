#include <gtest/gtest.h>

#include "TrainTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Resources.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainEntry.h"
#include "simulation/TrainMovementScript.h"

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
    engine::GameObject* trainPos = levelObject.findChild("TrainPos");
    ASSERT_NE(trainPos, nullptr);
    auto& root = TrainBuilder::build(w.runtime.scene(), trains.train(0), trainPos->transform().position(),
                                     trainPos->transform().rotation());
    auto* train = root.getComponent<TrainMovementScript>();
    GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
    w.run(1.0f);
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;

    const TrackPath path(layout->route);
    const float stopAt = layout->stations[0].at;
    std::vector<int> limitsSeen;
    for (int frame = 0; frame < 60 * 150 && level.stationStops == 0; ++frame) {
        const float along = path.nearestDistance(train->_WheelRigidBodys[0]->transform().position());
        const float v = glm::length(train->_WheelRigidBodys[0]->velocity());
        const bool brake = stopAt - along < 5.0f + v * v / 1.6f;
        level.brake = brake;
        level.demand = brake ? 0.0f : (train->m_fTrainSpeed < train->m_iSpeedLimiterValue ? 0.45f : 0.0f);
        w.runtime.tick(1.0f / 60.0f);
        if (limitsSeen.empty() || limitsSeen.back() != train->m_iSpeedLimiterValue)
            limitsSeen.push_back(train->m_iSpeedLimiterValue);
    }
    EXPECT_EQ(level.stationStops, 1) << "stopped short or overran the platform";
    EXPECT_EQ(limitsSeen, (std::vector<int>{10, 30, 25})) << "the start limit, then the two signs";
}

}  // namespace
