#include <gtest/gtest.h>

#include "TrainTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "simulation/TrainCollisionHandler.h"
#include "simulation/TrainMovementScript.h"
#include "simulation/TrainWheelsScript.h"

namespace {

TEST(TrainSpeed, SpeedValueCutsTheSquaredSpeedThenDividesByFive) {
    struct Case {
        float squared;
        float expected;
    };
    for (Case c : {Case{5.0f, 1}, {9.99f, 1}, {4.99f, 0}, {0.0f, 0}, {100.0f, 20}, {249.64f, 49}, {10.0f, 2}}) {
        const glm::vec3 v(0.0f, 0.0f, std::sqrt(c.squared));
        EXPECT_EQ(TrainMovementScript::SpeedValue(v), c.expected) << "|v|² = " << c.squared;
    }
    EXPECT_EQ(TrainMovementScript::SpeedValue({3.0f, 0.0f, 4.0f}), 5.0f) << "all three components count";
}

TEST(TrainDrive, TheLeverSetsASpeedToHoldAndAClosedLeverPullsNothing) {
    constexpr float top = 25.0f;  // m/s
    constexpr int k = 10;
    struct Case {
        float demand, speed, expected;
    };
    for (Case c : {Case{1.0f, 0.0f, 10.0f},       // from rest: full pull
                   {0.5f, 0.0f, 5.0f},             // half the lever, half the pull
                   {0.5f, 12.5f, 0.0f},            // at the speed it asks for: nothing more
                   {0.5f, 20.0f, 0.0f},            // above it: coasts back down
                   {0.5f, 12.5f - 1.875f, 2.5f},   // half-way into the taper
                   {0.0f, 0.0f, 0.0f},             // closed lever
                   {-1.0f, 5.0f, 0.0f},            // the brake's -1 pulls nothing either
                   {3.0f, 0.0f, 10.0f}}) {         // the reverse button's 3 is full power
        EXPECT_NEAR(TrainMovementScript::GovernedDrive(c.demand, c.speed, top, k), c.expected, 1e-4f)
            << "demand " << c.demand << " at " << c.speed << " m/s";
    }
}

// A train reduced to what the drive needs: a root with the script and free-floating
// wheel bodies (no gravity, nothing to roll on).
struct MiniTrain {
    explicit MiniTrain(TrainWorld& w, int wheels) {
        auto& root = w.runtime.createObject("Train");
        script = &root.addComponent<TrainMovementScript>();
        script->_iConstantForMoveVelocity = 100;
        for (int i = 0; i < wheels; ++i) {
            auto& o = root.createChild("Wheel" + std::to_string(i));
            o.transform().setLocalPosition({0.0f, 0.0f, 3.0f * static_cast<float>(i)});
            auto& body = o.addComponent<engine::Rigidbody>();
            body.setUseGravity(false);
            o.addComponent<engine::SphereCollider>().setRadius(0.5f);
            script->_WheelRigidBodys.push_back(&body);
        }
    }
    TrainMovementScript* script = nullptr;
};

TEST(TrainDrive, FollowsItsTargetOnceAFrameAndBrakeSetsMinusFive) {
    TrainWorld w;
    FakeLevel level;
    MiniTrain train(w, 3);
    train.script->mf_TopSpeed = 25.0f;
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    level.demand = 0.5f;
    w.runtime.tick(1.0f / 60.0f);  // first frame: start() sets things up
    train.script->_fTrainMoveVelocity = 0.0f;
    w.runtime.tick(1.0f / 60.0f);
    // Standing still, half the lever: the target is half the drive constant, and the
    // drive takes one step towards it whatever the number of wheels.
    const float expected = 50.0f * TrainMovementScript::kDriveResponse / 60.0f;
    EXPECT_NEAR(train.script->_fTrainMoveVelocity, expected, 1e-3f);
    EXPECT_FLOAT_EQ(train.script->fTrainMaximumTorque, 50.0f);
    EXPECT_EQ(train.script->TargetSpeedValue(), 31) << "(12.5 m/s)² div 5";

    level.brake = true;
    w.runtime.tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(train.script->_fTrainMoveVelocity, -5.0f);
    EXPECT_TRUE(train.script->ISBreak);
    level.brake = false;
    w.runtime.tick(1.0f / 60.0f);
    EXPECT_GT(train.script->_fTrainMoveVelocity, -5.0f) << "the drive climbs back from -5";
}

TEST(TrainDrive, HeldAtZeroDuringTheOpeningAndIdleOutsidePlay) {
    TrainWorld w;
    FakeLevel level;
    MiniTrain train(w, 2);
    level.demand = 1.0f;
    GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
    w.run(0.5f);
    EXPECT_FLOAT_EQ(train.script->_fTrainMoveVelocity, 0.0f);
    EXPECT_TRUE(train.script->ISKinematic) << "free regime while held";
    GlobalVariables::mGameState = eGAME_STATE::Station;
    w.run(0.5f);
    EXPECT_FLOAT_EQ(train.script->_fTrainMoveVelocity, 0.0f) << "no drive outside play";
}

TEST(TrainWheelsDrag, DragFollowsTheStateAndTheBrake) {
    TrainWorld w;
    auto& o = w.runtime.createObject("Wheel");
    auto& body = o.addComponent<engine::Rigidbody>();
    auto& script = o.addComponent<TrainWheelsScript>();
    w.runtime.tick(0.01f);
    EXPECT_FLOAT_EQ(body.maxAngularVelocity(), 50.0f);
    EXPECT_FLOAT_EQ(body.drag(), 0.1f) << "no level: the menu's rolling drag";

    FakeLevel level;
    struct Case {
        eGAME_STATE state;
        bool brake;
        float drag;
    };
    for (Case c : {Case{eGAME_STATE::InitialDelay, false, 50}, {eGAME_STATE::Station, true, 50},
                   {eGAME_STATE::LevelComplete, false, 50}, {eGAME_STATE::LevelFailed, false, 50},
                   {eGAME_STATE::GamePlay, false, 0}, {eGAME_STATE::Pause, false, 0}}) {
        GlobalVariables::mGameState = c.state;
        level.brake = c.brake;
        w.runtime.tick(0.01f);
        EXPECT_FLOAT_EQ(body.drag(), c.drag) << static_cast<int>(c.state);
    }
    // Braking drag builds towards 3 at rate frame time × 0.5.
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    level.brake = true;
    w.runtime.tick(0.1f);
    EXPECT_NEAR(body.drag(), 3.0f * 0.05f, 1e-5f);
    for (int i = 0; i < 2000; ++i) w.runtime.tick(0.1f);
    EXPECT_NEAR(body.drag(), 3.0f, 1e-3f);
    (void)script;
}

TEST(TrainStationStop, NeedsTheStationFlagSpeedZeroAndTrueSpeedAtMostOne) {
    TrainWorld w;
    FakeLevel level;
    MiniTrain train(w, 1);
    auto& engineObject = w.runtime.createObject("Engine");
    auto& handler = engineObject.addComponent<TrainCollisionHandler>();
    handler.IsEngine = true;
    train.script->_scrEngineColliderScript = &handler;
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    engine::Rigidbody& wheel = *train.script->_WheelRigidBodys[0];

    struct Case {
        bool flag;
        float speed;  // |v| of the reference wheel
        bool stops;
    };
    // |v| = 2.0 reads speed value 0 (|v|² = 4 < 5) but is above 1.0: no stop.
    for (Case c : {Case{true, 2.0f, false}, {false, 0.5f, false}, {true, 1.0f, true}, {true, 0.2f, true}}) {
        handler.mb_IsStationTriggered = c.flag;
        const int before = level.stationStops;
        wheel.setVelocity({0.0f, 0.0f, c.speed});
        wheel.setAngularVelocity(glm::vec3(0.0f));
        level.demand = 0.0f;
        train.script->_fTrainMoveVelocity = 0.0f;
        w.runtime.tick(0.001f);  // no physics step: the velocity stays as set
        EXPECT_EQ(level.stationStops - before, c.stops ? 1 : 0) << c.speed;
        if (c.stops) {
            EXPECT_FALSE(handler.mb_IsStationTriggered);
        }
    }
}

TEST(TrainBreakUp, TimelineRunsOnGameTimeAndWaitsThroughAPause) {
    TrainWorld w;
    FakeLevel level;
    MiniTrain train(w, 1);
    for (int i = 0; i < 3; ++i) train.script->MyJoints.push_back(&w.runtime.createObject("Joint" + std::to_string(i)));
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    w.runtime.tick(0.001f);
    train.script->dismantleAllTrainProperties();
    EXPECT_EQ(level.shakes, 1);
    EXPECT_EQ(level.explosionSounds, 1);

    auto jointsActive = [&] {
        int n = 0;
        for (auto* j : train.script->MyJoints) n += j->activeSelf() ? 1 : 0;
        return n;
    };
    w.run(0.3f, 0.01f);
    EXPECT_EQ(jointsActive(), 2) << "first joint goes after 0.25 s";
    // A pause freezes the sequence.
    w.runtime.clock().setTimeScale(0.0f);
    w.run(5.0f, 0.01f);
    EXPECT_EQ(jointsActive(), 2);
    w.runtime.clock().setTimeScale(1.0f);
    w.run(0.5f, 0.01f);
    EXPECT_EQ(jointsActive(), 0);
    w.run(0.25f, 0.01f);  // past 1 s of game time: slow motion
    EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 0.4f);
    w.run(2.6f, 0.01f);  // 1 s of game time at 0.4 is 2.5 s of real time
    EXPECT_FLOAT_EQ(w.runtime.clock().timeScale(), 1.0f);
    EXPECT_EQ(level.levelsCompleted, 0);
    w.run(5.0f, 0.01f);  // past 7 s of game time after the break-up began
    EXPECT_EQ(level.levelsCompleted, 1);
}

}  // namespace
