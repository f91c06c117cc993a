/*
 * Checks that traffic far from the train goes without physics and gets it back when the train is
 * near. The scene puts a moving road vehicle and an AI train about 400 ahead, and tests move the
 * engine along Z to set the distance. Each move is followed by a short run, since the switch acts
 * while the runtime runs. Results are read from the components' enabled flags and from the number
 * of bodies in the physics world.
 */
#include <gtest/gtest.h>

#include "TrafficTestSupport.h"
#include "engine/paths/PathMover.h"
#include "engine/paths/WaypointPath.h"
#include "simulation/AiTrainBlast.h"
#include "simulation/TrafficModels.h"
#include "simulation/TrafficPhysicsSwitch.h"

namespace {

using engine::GameObject;

// A road vehicle driving to and fro 400 m ahead of the crash scene's engine, and an
// AI train beside it.
struct FarTraffic : CrashScene {
    FarTraffic() {
        auto& road = runtime.scene().createObject("Road").addComponent<engine::WaypointPath>();
        road.points = {{-20.0f, 0.0f, 400.0f}, {20.0f, 0.0f, 400.0f}};
        vehicle = &TrafficModels::roadVehicle(runtime.scene().createObject("Traffic"), "Car", road, 8.0f, false,
                                              true, glm::vec3(1.0f));
        vehicle->transform().setPosition(road.points.front());
        mover = vehicle->getComponent<engine::PathMover>();
        mover->loop = true;
        mover->startMoving();
        aiTrain = &TrafficModels::aiTrain(runtime.scene().createObject("Line"), "AITrain", 2, glm::vec3(1.0f));
        aiTrain->transform().setPosition({10.0f, 0.0f, 420.0f});
    }
    void bringEngineTo(float z) {
        engineObj->transform().setPosition({0.0f, 0.0f, z});
        run(0.1f);
    }
    bool vehicleSimulated() const {
        return vehicle->getComponent<engine::Rigidbody>()->enabled() &&
               vehicle->getComponent<engine::BoxCollider>()->enabled();
    }
    GameObject* vehicle = nullptr;
    engine::PathMover* mover = nullptr;
    GameObject* aiTrain = nullptr;
};

TEST(TrafficPhysicsSwitch, FarTrafficDrivesWithoutPhysicsAndJoinsItNearTheTrain) {
    FarTraffic s;
    // Taken before the first run, while the traffic still has its bodies, so it serves as the full
    // count for the rest of the test.
    const std::size_t withTraffic = s.physics.bodyCount();
    s.run(0.1f);
    EXPECT_FALSE(s.vehicleSimulated());
    EXPECT_LT(s.physics.bodyCount(), withTraffic);
    // It keeps to its road meanwhile.
    const glm::vec3 before = s.vehicle->transform().position();
    s.run(0.5f);
    // Speed 8 for half a second makes 4. The vehicle set off from one end of a road 40 long, so it
    // is still far from turning back and the straight distance equals the distance driven.
    EXPECT_NEAR(glm::distance(s.vehicle->transform().position(), before), 4.0f, 0.3f);

    // Switched back on from 150 m, and off again only beyond 180 m.
    for (const auto& [z, on] : std::vector<std::pair<float, bool>>{
             {230.0f, false}, {260.0f, true}, {225.0f, true}, {200.0f, false}, {240.0f, false}, {300.0f, true}}) {
        SCOPED_TRACE(z);
        s.bringEngineTo(z);
        EXPECT_EQ(s.vehicleSimulated(), on);
        EXPECT_EQ(s.vehicle->getComponent<TrafficPhysicsSwitch>()->simulated(), on);
    }
    // The last row also brings the AI train, at z = 420, within 150, so all bodies are back.
    EXPECT_EQ(s.physics.bodyCount(), withTraffic);
}

TEST(TrafficPhysicsSwitch, WhatTheGameSwitchedOffStaysOff) {
    FarTraffic s;
    s.bringEngineTo(400.0f);
    // The AI train is blown apart near the train: its own box goes, the cars' come on.
    s.aiTrain->getComponent<AiTrainBlast>()->blastAiTrain();
    GameObject& car = s.aiTrain->child(0);
    // Going far away and returning makes the switch turn things off and on once. It has to restore
    // what was on when it switched off, as enabling everything would bring back the box that the
    // blast removed.
    s.bringEngineTo(0.0f);
    EXPECT_FALSE(car.getComponent<engine::BoxCollider>()->enabled());
    s.bringEngineTo(400.0f);
    EXPECT_FALSE(s.aiTrain->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(car.getComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(car.getComponent<engine::Rigidbody>()->enabled());
}

}  // namespace
