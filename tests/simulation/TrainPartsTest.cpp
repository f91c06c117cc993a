/*
 * Builds trains without any track and checks their parts: collision handlers, doors, lights, and
 * the wheels with their coupling rods. buildTrain puts a catalogue train into the test's own
 * TrainWorld; the tests then tick that world, or call a component directly, and compare local
 * positions and flags with what was noted before. The train belongs to the world's scene, so the
 * references taken from it hold only as long as that TrainWorld.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "TrainTestSupport.h"
#include "engine/render/Light.h"
#include "engine/storage/Resources.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainCollisionHandler.h"
#include "simulation/TrainEntry.h"
#include "simulation/TrainModel.h"
#include "simulation/TrainMovementScript.h"
#include "simulation/TrainWheels.h"

namespace {

// Each of the three components must agree within 0.001; one that is off fails the whole
// comparison.
bool near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-3f)); }

// The catalogue is loaded on the first call and shared by later ones. A load error is reported
// with ADD_FAILURE, because an ASSERT would need a function returning void.
TrainMovementScript& buildTrain(TrainWorld& w, int index) {
    static TrainCatalogue catalogue = [] {
        TrainCatalogue c;
        std::string error;
        if (!c.load(engine::Resources(RAILWRIGHT_ASSET_DIR), error)) ADD_FAILURE() << error;
        return c;
    }();
    auto& root = TrainBuilder::build(w.runtime.scene(), catalogue.train(index), {0, 0, 30}, glm::quat(1, 0, 0, 0));
    return *root.getComponent<TrainMovementScript>();
}

// Every vehicle of a built train answers what runs into it; only the engine reads the
// trackside volumes.
TEST(TrainCollisionHandlers, SitOnEveryVehicleOfTheTrain) {
    // The first and the last index of the catalogue stand for the rest.
    for (int index : {0, 9}) {
        TrainWorld w;
        TrainMovementScript& train = buildTrain(w, index);
        ASSERT_FALSE(train.MyCompartments.empty());
        auto* engine = train.MyEngine->getComponent<TrainCollisionHandler>();
        ASSERT_NE(engine, nullptr);
        EXPECT_TRUE(engine->IsEngine);
        // The train's shortcut to the engine's handler must be the very component found on the
        // engine, not a second one.
        EXPECT_EQ(train._scrEngineColliderScript, engine);
        for (auto* car : train.MyCompartments) {
            auto* handler = car->getComponent<TrainCollisionHandler>();
            ASSERT_NE(handler, nullptr) << car->name();
            EXPECT_FALSE(handler->IsEngine);
            EXPECT_EQ(handler->MyTrain, &train.gameObject());
        }
    }
}

TEST(TrainDoors, OpenOnThePlatformSideAtTheStartAndCloseBackToWhereTheyWere) {
    for (bool left : {true, false}) {
        TrainWorld w;
        FakeLevel level;
        level.leftSide = left;
        TrainMovementScript& train = buildTrain(w, 1);
        ASSERT_FALSE(train._CompartmentDoors.empty());
        const Doors& d = train._CompartmentDoors.front();
        // The shut positions are noted before any frame runs, because the first frame already
        // starts the doors moving.
        const glm::vec3 lf = d._DoorLF->transform().localPosition(), rf = d._DoorRF->transform().localPosition();
        const glm::vec3 lb = d._DoorLB->transform().localPosition(), rb = d._DoorRB->transform().localPosition();
        GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
        w.run(0.6f);  // first frame opens them; the slide takes 0.5 s
        const float x = train._fDoorOpenXVal, z = train._fDoorOpenZVal;
        if (left) {
            // Both leaves move outward by x, and they part along z: the front one by +z, the back
            // one by -z. On the right side the outward step is +x instead.
            EXPECT_TRUE(near(d._DoorLF->transform().localPosition(), lf + glm::vec3(-x, 0, z)));
            EXPECT_TRUE(near(d._DoorLB->transform().localPosition(), lb + glm::vec3(-x, 0, -z)));
            EXPECT_TRUE(near(d._DoorRF->transform().localPosition(), rf)) << "the other side stays shut";
        } else {
            EXPECT_TRUE(near(d._DoorRF->transform().localPosition(), rf + glm::vec3(x, 0, z)));
            EXPECT_TRUE(near(d._DoorRB->transform().localPosition(), rb + glm::vec3(x, 0, -z)));
            EXPECT_TRUE(near(d._DoorLF->transform().localPosition(), lf));
        }
        // The state is still InitialDelay, so the check after 0.6 s also shows that the doors do
        // not open again by themselves.
        train.CloseDoor();
        w.run(0.6f);
        // All four leaves are compared, so the side that stayed shut must not have moved during
        // closing either.
        for (auto [door, start] : {std::pair{d._DoorLF, lf}, {d._DoorLB, lb}, {d._DoorRF, rf}, {d._DoorRB, rb}})
            EXPECT_TRUE(near(door->transform().localPosition(), start)) << door->name();
    }
}

TEST(TrainLights, StartOffAndFollowSetLights) {
    TrainWorld w;
    FakeLevel level;
    TrainMovementScript& train = buildTrain(w, 0);
    // A few frames let the train's scripts start up before the lights are looked at.
    w.run(0.1f);
    ASSERT_FALSE(train._TrainLights.empty());
    for (auto* l : train._TrainLights) EXPECT_FALSE(l->enabled());
    train.SetLights(true);
    // No tick lies between the call and this check: SetLights has to take effect at once.
    for (auto* l : train._TrainLights) EXPECT_TRUE(l->enabled());
}

// An Euler angle about X folds back past 90 degrees, so 120 could read as 60 with the other axes
// flipped. spinAngle has to return the full turn, 300 as 300 and not -60. The car is turned by 35
// degrees to show that the angle is taken relative to the car and not to the world.
TEST(TrainWheelsView, SpinReadsPastNinetyDegreesWithoutFlipping) {
    engine::Runtime rt;
    auto& car = rt.createObject("Car");
    car.transform().setEulerAngles({0, 35, 0});
    auto& shown = car.createChild("WheelSet");
    auto& physical = rt.createObject("Wheel");
    for (float spin : {10.0f, 89.0f, 120.0f, 200.0f, 300.0f}) {
        physical.transform().setRotation(car.transform().rotation() *
                                         glm::angleAxis(glm::radians(spin), glm::vec3(1, 0, 0)));
        EXPECT_NEAR(TrainWheels::spinAngle(physical, shown), spin, 1e-2f);
    }
}

// A steam engine's coupling rods ride round on the crank pins as its wheels turn, and
// stay level; an engine without rods (a diesel) has none.
TEST(TrainWheelsView, TheCouplingRodsFollowTheCrankPinsAndStayLevel) {
    TrainWorld w;
    TrainMovementScript& steam = buildTrain(w, 0);
    engine::GameObject* rods = steam.MyEngine->findChild("CouplingRods");
    ASSERT_NE(rods, nullptr);
    auto& wheels = *steam.gameObject().getComponent<TrainWheels>();
    // The first collider and the first shown wheel belong together: turning this one is what moves
    // the rods below.
    engine::GameObject& physical = *wheels._WheelColliders.front();
    const engine::GameObject& shown = *wheels._Wheels.front();
    const float crank = train_model::crankRadius(shown.transform().localPosition().y);  // the axle sits a radius up
    // fixedUpdate is called by hand here and in the loop, so no physics step can turn the wheel
    // away from the angle the test sets.
    wheels.fixedUpdate();
    const glm::vec3 pinsUp = rods->transform().localPosition();
    EXPECT_NEAR(pinsUp.y, shown.transform().localPosition().y + crank, 1e-3f) << "pinned straight up at rest";
    for (float spin : {45.0f, 90.0f, 180.0f, 270.0f}) {
        // The train was built without any rotation, so the wheel's world rotation is just its
        // spin.
        physical.transform().setRotation(glm::angleAxis(glm::radians(spin), glm::vec3(1, 0, 0)));
        wheels.fixedUpdate();
        // The pin starts straight up at (0, crank, 0). A quarter turn about X takes it to (0, 0,
        // crank), so the rods must have moved by (0, -crank, crank); at 180 degrees they sit 2 *
        // crank lower.
        const glm::vec3 pin = glm::angleAxis(glm::radians(spin), glm::vec3(1, 0, 0)) * glm::vec3(0.0f, crank, 0.0f);
        EXPECT_TRUE(near(rods->transform().localPosition() - pinsUp, pin - glm::vec3(0.0f, crank, 0.0f))) << spin;
        EXPECT_TRUE(near(rods->transform().localEulerAngles(), glm::vec3(0.0f))) << spin << ": the rods turned";
    }
    // Index 6 is the engine without rods, built in a world of its own.
    TrainWorld other;
    EXPECT_EQ(buildTrain(other, 6).MyEngine->findChild("CouplingRods"), nullptr);
}

}  // namespace
