/*
 * Drives trains over a test route in simulated time and checks that they stay on the rails, pick
 * up speed and stop at the station. TestRoute lays track, a switch and a station trigger into a
 * scene. driveToTheStation builds a train there, plays the driver through FakeLevel's demand and
 * brake, steps the runtime frame by frame and hands back what it measured as a Drive. The
 * parameterised test at the end calls it twice per train, once for the main line and once for the
 * branch, in a fresh world each time.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "TrainTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Resources.h"
#include "simulation/TrackBuilder.h"
#include "simulation/TrackChangeHandler.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainCollisionHandler.h"
#include "simulation/TrainEntry.h"
#include "simulation/TrainMovementScript.h"
#include "simulation/TriggerPropertiesForTrain.h"

namespace {

TrackSegment straight(float length) { return {TrackSegment::Kind::Straight, length, 0, 0, false}; }
TrackSegment curve(float radius, float angle) { return {TrackSegment::Kind::Curve, 0, radius, angle, false}; }

// The test route: out of the station, through the tightest curve the levels use, over
// a switch (straight on, or onto a branch to the right), and into a station at the end.
struct TestRoute {
    static constexpr float kTightestRadius = 60.0f;
    static constexpr float kSwitchAt = 420.0f;

    // The main line is laid in two pieces that leave a gap of kSwitchLength at kSwitchAt, which
    // buildSwitch fills. Distances on the branch count from the switch, so its own track starts at
    // kSwitchLength. The branch turns by -12 and then by 12, so its two curves cancel out.
    TestRoute(engine::Scene& scene, bool takeBranch)
        : main({{0, 0, 0}, 0.0f, {straight(150), curve(kTightestRadius, 90), straight(150), curve(80, -90), straight(400)}}),
          branch(TrackBuilder::branchRoute(main, kSwitchAt, {curve(150, -12), straight(20), curve(150, 12), straight(300)})) {
        TrackBuilder::buildGround(scene, {0, 0, 300}, {2000, 2000});
        TrackBuilder::buildRoute(scene, main, "Main", 0.0f, kSwitchAt);
        handler = &TrackBuilder::buildSwitch(scene, main, kSwitchAt, branch, "Switch");
        TrackBuilder::buildRoute(scene, main, "MainAfter", kSwitchAt + TrackBuilder::kSwitchLength);
        TrackBuilder::buildRoute(scene, branch, "BranchAfter", TrackBuilder::kSwitchLength);
        const TrackPath& ends = takeBranch ? branch : main;
        const TrackPoint stop = ends.at(ends.length() - 60.0f);
        // The trigger stands 60 short of the end of the route, which leaves track beyond it.
        // Lifting it by 1.5, half its height of 3, puts its underside at track level.
        auto& station = scene.createObject("StationStop");
        station.transform().setPosition(stop.position + glm::vec3(0, 1.5f, 0));
        station.transform().setEulerAngles({0, stop.heading, 0});
        auto& box = station.addComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        box.setSize({4.0f, 3.0f, 40.0f});
        station.addComponent<TriggerPropertiesForTrain>().mTriggerState = eTRIGGER_STATE::StationStop;
        // Counted along the route that carries the station: from the start on the main line, from
        // the switch on the branch. The driver has to add kSwitchAt in the second case.
        stationDistance = ends.length() - 60.0f;
    }
    // Must stay declared before branch: members are initialised in this order, and branch is
    // computed from main.
    TrackPath main;
    TrackPath branch;
    TrackChangeHandler* handler = nullptr;
    float stationDistance = 0.0f;
};

struct Drive {
    float maxLateral = 0.0f;  // how far any wheel strayed from the route's centre line
    float maxSpeed = 0.0f;
    // Stays at -1 when the time runs out without a stop, which the test's check for at least 0
    // turns into a failure.
    float stoppedAt = -1.0f;  // route distance of the engine's front wheel when the stop was reported
    float seconds = 0.0f;
};

// Returns at the first station stop or after 60 * 240 = 14400 frames, four simulated minutes. The
// level is made before the train is built, so the train finds it as the LevelHooks instance.
Drive driveToTheStation(int trainIndex, bool takeBranch, bool verbose = false) {
    TrainWorld w;
    FakeLevel level;
    TestRoute route(w.runtime.scene(), takeBranch);
    GlobalVariables::i_CurrentTrainSelected = trainIndex;
    const TrainEntry& entry = shippedTrains().train(trainIndex);
    // Starting at the train's length plus 5 leaves enough track behind that point for the whole
    // train.
    auto& root = TrainBuilder::build(w.runtime.scene(), entry, {0, 0, TrainBuilder::trainLength(entry) + 5.0f},
                                     glm::quat(1, 0, 0, 0));
    auto* train = root.getComponent<TrainMovementScript>();
    GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
    w.run(1.0f);
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    // The switch is thrown before the first driven frame, long before the train reaches it.
    if (takeBranch) route.handler->OnChangeTrackClick();

    Drive d;
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 60 * 240 && level.stationStops == 0; ++frame) {
        const glm::vec3 p = train->_WheelRigidBodys[0]->transform().position();
        // On the branch the route distance is the switch point plus the distance along the branch.
        float along = route.main.nearestDistance(p);
        // Past the switch the nearest point on the main line says nothing useful about a train on
        // the branch. A wheel 10 along the branch counts as 420 + 10 = 430.
        if (takeBranch && along > TestRoute::kSwitchAt) along = TestRoute::kSwitchAt + route.branch.nearestDistance(p);
        const float toGo = (takeBranch ? TestRoute::kSwitchAt + route.stationDistance : route.stationDistance) - along;
        const float speed = train->m_fTrainSpeed;
        // A careful driver: full power, then brake early enough to stop inside the station.
        const float v = glm::length(train->_WheelRigidBodys[0]->velocity());
        // v * v / 2 is the distance needed at a slowing of 1 per second per second, and 10 is the
        // margin. At 10 the brake goes on with 60 to go, at 4 with 18. The choice is made anew
        // each frame, so a train that slows faster than assumed gets power again and creeps in.
        const bool brake = toGo < 10.0f + v * v / 2.0f;
        level.brake = brake;
        level.demand = brake ? 0.0f : 1.0f;
        w.runtime.tick(dt);
        d.seconds += dt;
        d.maxSpeed = std::max(d.maxSpeed, speed);
        for (auto* wheel : train->_WheelRigidBodys) {
            float lateral = 0.0f;
            const glm::vec3 wp = wheel->transform().position();
            const float onMain = route.main.nearestDistance(wp, &lateral);
            // Decided wheel by wheel, since the rear of the train is still on the main line when
            // the front has left it. For the first 5 past the switch the main line remains the
            // measure, while the two routes lie close together.
            if (takeBranch && onMain > TestRoute::kSwitchAt + 5.0f) route.branch.nearestDistance(wp, &lateral);
            d.maxLateral = std::max(d.maxLateral, std::abs(lateral));
        }
        if (verbose && frame % 120 == 0)
            std::printf("t=%5.1f along=%6.1f speed=%4.0f v=%5.1f drive=%7.2f lateral=%.2f\n", d.seconds, along, speed, v,
                        train->_fTrainMoveVelocity, d.maxLateral);
        // along was taken before the tick that reported the stop, so this is the position one
        // frame earlier.
        if (level.stationStops) d.stoppedAt = along;
    }
    return d;
}

class EveryTrain : public ::testing::TestWithParam<int> {};

TEST_P(EveryTrain, DrivesTheTestRouteAtFullPowerAndStopsInTheStation) {
    for (bool branch : {false, true}) {
        const Drive d = driveToTheStation(GetParam(), branch, std::getenv("RAILWRIGHT_VERBOSE") != nullptr);
        EXPECT_GE(d.stoppedAt, 0.0f) << "no station stop (branch " << branch << ")";
        EXPECT_LT(d.maxLateral, 0.6f) << "a wheel left the rails (branch " << branch << ")";
        EXPECT_GT(d.maxSpeed, 20.0f) << "the train never got going";
    }
}

// Range leaves out its upper end, so the indices run from 0 to 9.
INSTANTIATE_TEST_SUITE_P(Trains, EveryTrain, ::testing::Range(0, 10));

}  // namespace
