/*
 * Sends the player's engine into vehicles, obstacles and an AI train and checks what follows: pay,
 * a lost level, a break-up or nothing. A test builds a CrashScene, places its targets, usually
 * sets velocities, and lets the runtime run for a set time. Results are then read from
 * GlobalVariables, from the counters in CrashLevel, and from the tags and components left on the
 * objects. Run lengths are fitted around the moment of contact, gap divided by speed, so changing
 * a gap, speed or size also moves the moments at which later checks hold.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TrafficTestSupport.h"
#include "engine/paths/PathMover.h"
#include "engine/paths/WaypointPath.h"
#include "simulation/AiTrainBlast.h"
#include "simulation/BlastObject.h"

namespace {

using engine::GameObject;
using S = eGAME_STATE;

// A car of the player's train with its own handler, touching whatever the engine touches.
engine::GameObject& carBeside(CrashScene& s, float x = 2.7f) {
    // MyTrain points at the same root as the engine's handler, which is what makes both vehicles
    // one train, although this car is a separate object in the scene. Both boxes are 2.6 wide, so
    // at x = 2.7 there is 0.1 of air between them and they start without touching. IsEngine is not
    // set here.
    auto& car = s.runtime.scene().createObject("Compartment1");
    car.transform().setPosition({x, 0.0f, 0.0f});
    auto& body = car.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setMass(1000.0f);
    car.addComponent<engine::BoxCollider>().setSize({2.6f, 2.4f, 8.0f});
    car.addComponent<TrainCollisionHandler>().MyTrain = &s.train->gameObject();
    return car;
}

TEST(TrainCollision, ABlastObjectTouchedByTwoCarsInOneStepPaysOnceAndLeavesItsRoad) {
    CrashScene s;
    // A second car beside the engine, with a handler of its own: every handler reacts.
    auto& twinBody = *carBeside(s, 3.0f).getComponent<engine::Rigidbody>();

    // The van must span both fronts. It is 8 wide and shifted by 1.5, so it covers x from -2.5 to
    // 5.5, while the engine fills -1.3 to 1.3 and the second car, at x = 3, fills 1.7 to 4.3.
    GameObject& van = s.prop("Van", "BlastObject", 1.0f, true, {8.0f, 2.0f, 2.0f});
    van.transform().setPosition(van.transform().position() + glm::vec3(1.5f, 0.0f, 0.0f));
    van.addComponent<BlastObject>();
    auto& road = s.runtime.scene().createObject("Road").addComponent<engine::WaypointPath>();
    // The road leads sideways, and at speed 0.5 the van drifts only some 0.06 before it is hit, so
    // it still lies across both vehicles.
    road.points = {van.transform().position(), van.transform().position() + glm::vec3(-40.0f, 0.0f, 0.0f)};
    auto& mover = van.addComponent<engine::PathMover>();
    mover.path = &road;
    mover.speed = 0.5f;
    mover.startMoving();
    s.runtime.tick(0.02f);

    s.driveAt(10.0f);
    // Equal speeds from equal fronts bring both vehicles to the van in the same step, the case in
    // which a hit could be paid twice.
    twinBody.setVelocity({0.0f, 0.0f, 10.0f});
    s.run(0.3f);
    EXPECT_EQ(GlobalVariables::bonusCash, 250);
    EXPECT_EQ(van.tag(), "VehicleBlasted");
    EXPECT_EQ(s.level.crashSounds, 1);
    EXPECT_EQ(s.level.moneyPulses, 1);
    EXPECT_EQ(s.level.explosionEffects, 1);  // the vehicle's own blast
    EXPECT_EQ(s.childrenNamed(*s.level.camera, "CoinsParticle"), 1);
    // Thrown off its road: no mover any more, and it falls.
    EXPECT_EQ(van.getComponent<engine::PathMover>(), nullptr);
    EXPECT_TRUE(van.getComponent<engine::Rigidbody>()->useGravity());

    // The cash total is already 250 at this point, but the amount shown on screen climbs to it
    // over time, so the display is checked only after another second.
    s.run(1.0f);
    ASSERT_FALSE(s.level.bonusShown.empty());
    EXPECT_EQ(s.level.bonusShown.back(), 250);
    EXPECT_TRUE(std::is_sorted(s.level.bonusShown.begin(), s.level.bonusShown.end()));
    EXPECT_GT(s.level.bonusShown.size(), 10u);  // counted up, not jumped
    // Contact comes about 0.1 s into the first run. The three runs add up to 2.7 s, just past the
    // removal due at about 2.6 s.
    s.run(1.4f);
    EXPECT_EQ(s.runtime.find("Van"), nullptr);  // 2.5 s after the blast
    EXPECT_EQ(GlobalVariables::bonusCash, 250);
}

// The wall is made without a Rigidbody, so finding one afterwards proves that the handler reacted
// and knocked it loose. The gap of 0.5 at speed 8 closes in about 0.06 s, well inside the 0.3 s
// run, so a state that does not count has still had its contact.
TEST(TrainCollision, AnObstacleCountsOnlyWhileTheTrainIsDriven) {
    struct Case {
        S state;
        bool counts;
    };
    for (const Case c : {Case{S::GamePlay, true}, Case{S::InitialDelay, false}, Case{S::Station, false},
                         Case{S::LevelComplete, false}, Case{S::Instruction, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        CrashScene s(c.state);
        GameObject& wall = s.prop("Buffer", "Obstacle", 0.5f, false, {4.0f, 4.0f, 1.0f});
        s.driveAt(8.0f);
        s.run(0.3f);
        const auto* body = wall.getComponent<engine::Rigidbody>();
        EXPECT_EQ(body != nullptr, c.counts);
        if (body) {
            EXPECT_FLOAT_EQ(body->mass(), 500.0f);
        }
        EXPECT_EQ(s.engineObj->findChild("LevelFailedCameraView") != nullptr, c.counts);
        EXPECT_EQ(s.level.crashViews, c.counts ? 1 : 0);
        EXPECT_EQ(s.childrenNamed(*s.engineObj, "ImpactParticle") > 0, c.counts);
        EXPECT_EQ(GlobalVariables::bonusCash, 0);
        // A loss comes with a delay, so the states that do not count are watched for longer, to
        // show that none was quietly scheduled.
        if (!c.counts) {
            s.run(3.0f);
            EXPECT_EQ(s.level.failures, 0);
            EXPECT_EQ(GlobalVariables::mGameState, c.state);
        }
    }
}

TEST(TrainCollision, AnObstacleCrashLosesTheLevelOnceAfterTheImpactHasPlayedOut) {
    CrashScene s;
    GameObject& wall = s.prop("Buffer", "Obstacle", 0.5f, false, {4.0f, 4.0f, 1.0f});
    s.driveAt(8.0f);
    s.run(0.2f);
    ASSERT_NE(wall.getComponent<engine::Rigidbody>(), nullptr);
    // Together with the 0.2 s before, this stops 0.2 s short of the full delay counted from the
    // start. Contact came later than the start, so the loss cannot be due yet.
    s.run(TrainCollisionHandler::kCrashFailDelay - 0.4f);
    EXPECT_EQ(s.level.failures, 0);
    EXPECT_EQ(GlobalVariables::mGameState, S::GamePlay);
    // A second knock into the loosened wall before the level is lost changes nothing.
    s.driveAt(8.0f);
    s.run(0.6f);
    EXPECT_EQ(GlobalVariables::mGameState, S::LevelFailed);
    EXPECT_TRUE(s.level.crashed);
    EXPECT_EQ(s.level.failTitles, 1);
    EXPECT_EQ(s.level.failures, 1);
    // Keeps running well past the loss, so that a second one set off by the second knock would
    // show up in the count.
    s.run(5.0f);
    EXPECT_EQ(s.level.failures, 1);
}

// Each block has its own scene, which is gone at the closing brace. The state is changed by hand
// between the crash and the loss it should bring.
TEST(TrainCollision, ACrashWhilePlayIsInterruptedFailsOncePlayGoesOnAndNotAfterAnotherEnding) {
    {
        CrashScene s;
        s.prop("Buffer", "Obstacle", 0.5f, false, {4.0f, 4.0f, 1.0f});
        s.driveAt(8.0f);
        s.run(0.2f);
        // Only the state changes; the clock's time scale is left alone, so time goes on passing
        // while the loss is held back.
        GlobalVariables::mGameState = S::Pause;
        s.run(4.0f);
        EXPECT_EQ(s.level.failures, 0);
        GlobalVariables::mGameState = S::GamePlay;
        s.run(0.6f);
        EXPECT_EQ(s.level.failures, 1);
    }
    {
        CrashScene s;
        s.prop("Buffer", "Obstacle", 0.5f, false, {4.0f, 4.0f, 1.0f});
        s.driveAt(8.0f);
        s.run(0.2f);
        GlobalVariables::mGameState = S::LevelComplete;  // the clock or a break-up got there first
        s.run(4.0f);
        EXPECT_EQ(s.level.failures, 0);
        EXPECT_EQ(GlobalVariables::mGameState, S::LevelComplete);
    }
    {
        // The wreck of a train that already broke up rolls into a buffer: the break-up
        // still ends the level as completed.
        CrashScene s;
        auto& place = s.runtime.scene().createObject("WreckPlace");
        place.setTag("DestroyJoints");
        // The trigger is handed straight to the handler, so the break-up has begun before the
        // engine moves and no overlap has to be arranged.
        s.handler->onTriggerEnter(place.addComponent<engine::BoxCollider>());
        GameObject& wall = s.prop("Buffer", "Obstacle", 0.5f, false, {4.0f, 4.0f, 1.0f});
        s.driveAt(8.0f);
        s.run(0.3f);
        ASSERT_NE(wall.getComponent<engine::Rigidbody>(), nullptr);  // it was hit
        s.run(6.0f);  // longer than the crash delay, a second of it in slow motion
        EXPECT_EQ(s.level.failures, 0);
        // The break-up would complete the level only after 7 s of game time. Of the 6.3 s run
        // here, 2.5 s pass at 0.4 speed and yield just 1 s, so about 4.8 s of game time have gone
        // by and play is still on.
        EXPECT_EQ(GlobalVariables::mGameState, S::GamePlay);
    }
}

TEST(TrainCollision, AFlyObstacleIsFlungInAnyStateAnUntaggedPropIsOnlyPushed) {
    struct Case {
        const char* tag;
        S state;
        bool flung;
    };
    for (const Case c : {Case{"FlyObstacle", S::GamePlay, true}, Case{"FlyObstacle", S::InitialDelay, true},
                         Case{"Untagged", S::GamePlay, false}}) {
        SCOPED_TRACE(c.tag);
        CrashScene s(c.state);
        GameObject& crate = s.prop("Crate", c.tag, 0.5f, true, glm::vec3(1.0f));
        crate.getComponent<engine::Rigidbody>()->setMass(1.0f);
        // Props stand on their base: the blast, centred there, throws them up and away.
        crate.getComponent<engine::BoxCollider>()->setCenter({0.0f, 0.5f, 0.0f});
        // Lowering the object by the 0.5 that its box was raised keeps the box where it was; only
        // the object's origin moves, down to the base.
        crate.transform().translate({0.0f, -0.5f, 0.0f});
        s.driveAt(6.0f);
        s.run(0.3f);
        const float speed = glm::length(crate.getComponent<engine::Rigidbody>()->velocity());
        // The limit of 50 separates the two outcomes: an engine moving at 6 only shoves the crate,
        // while the blast throws it far faster.
        EXPECT_EQ(speed > 50.0f, c.flung) << speed;
        EXPECT_EQ(GlobalVariables::bonusCash, 0);
    }
}

// An AI train of two cars standing ahead of the player's engine, `gap` beyond its front.
struct OncomingTrain {
    // The root's box is 20 long and centred 10 beyond the near end, so its front face lies exactly
    // `gap` ahead of the engine. The cars sit at -5 and +5 and are 9.5 long, which leaves 0.5
    // between them and 0.25 to spare at each end, so the root's box is met first.
    explicit OncomingTrain(CrashScene& s, float gap) {
        root = &s.runtime.scene().createObject("AITrain");
        root->setTag("OppositeTrain");
        root->transform().setPosition({0.0f, 0.0f, 4.0f + gap + 10.0f});
        root->addComponent<engine::BoxCollider>().setSize({2.6f, 2.4f, 20.0f});
        blast = &root->addComponent<AiTrainBlast>();
        for (int i = 0; i < 2; ++i) {
            GameObject& car = root->createChild("AICar" + std::to_string(i));
            car.transform().setLocalPosition({0.0f, 0.0f, -5.0f + 10.0f * static_cast<float>(i)});
            car.addComponent<engine::BoxCollider>().setSize({2.6f, 2.4f, 9.5f});
            car.addComponent<engine::Rigidbody>().setUseGravity(false);
            blast->trainChildrens.push_back(&car);
        }
    }
    // True only if each car has its box switched on and its body released to the physics; one car
    // still held makes it false.
    bool carsLoose() const {
        for (auto* car : blast->trainChildrens)
            if (!car->getComponent<engine::BoxCollider>()->enabled() ||
                car->getComponent<engine::Rigidbody>()->isKinematic())
                return false;
        return true;
    }
    GameObject* root = nullptr;
    AiTrainBlast* blast = nullptr;
};

TEST(TrainCollision, AnOncomingTrainBreaksBothTrainsUpAndPaysOnce) {
    CrashScene s;
    OncomingTrain ai(s, 1.0f);
    s.runtime.tick(0.02f);
    // Until the crash the cars are held: boxes off, bodies kinematic. Checking this first shows
    // that the crash is what releases them.
    for (auto* car : ai.blast->trainChildrens) {
        EXPECT_FALSE(car->getComponent<engine::BoxCollider>()->enabled());
        EXPECT_TRUE(car->getComponent<engine::Rigidbody>()->isKinematic());
    }
    s.driveAt(8.0f);
    s.run(0.4f);
    EXPECT_TRUE(ai.carsLoose());
    EXPECT_FALSE(ai.root->getComponent<engine::BoxCollider>()->enabled());
    // Unlike a blasted vehicle, the AI train keeps its tag after paying, so the tag cannot tell
    // whether it has been hit.
    EXPECT_EQ(ai.root->tag(), "OppositeTrain");
    EXPECT_EQ(s.level.shakes, 1);  // the player's train broke up
    EXPECT_EQ(s.level.clockStops, 1);
    EXPECT_GE(s.level.explosionSounds, 1);
    EXPECT_EQ(GlobalVariables::bonusCash, 250);
    s.run(2.0f);
    EXPECT_EQ(GlobalVariables::bonusCash, 250);
    ASSERT_FALSE(s.level.bonusShown.empty());
    EXPECT_EQ(s.level.bonusShown.back(), 250);
}

// What holds for the whole train holds once, whichever of its cars meets it: an
// oncoming train tears it apart and pays once, an obstacle loses the level once.
TEST(TrainCollision, TwoCarsMeetingTheSameThingCountAsOneTrain) {
    {
        CrashScene s;
        engine::GameObject& car = carBeside(s);
        OncomingTrain ai(s, 1.0f);
        // The box becomes 8 wide but only 2 long around z = 15, so its near face moves back to 14.
        // That is 10 ahead of both fronts, reached after 1.25 s at speed 8 and so within the 2 s
        // run.
        ai.root->getComponent<engine::BoxCollider>()->setSize({8.0f, 2.4f, 2.0f});  // across both
        s.runtime.tick(0.02f);
        s.driveAt(8.0f);
        car.getComponent<engine::Rigidbody>()->setVelocity({0.0f, 0.0f, 8.0f});
        s.run(2.0f);
        EXPECT_EQ(s.level.shakes, 1);
        EXPECT_EQ(s.level.clockStops, 1);
        EXPECT_EQ(GlobalVariables::bonusCash, 250);
    }
    {
        CrashScene s;
        engine::GameObject& car = carBeside(s);
        s.prop("Buffer", "Obstacle", 1.0f, false, {8.0f, 2.0f, 1.0f});
        s.driveAt(8.0f);
        car.getComponent<engine::Rigidbody>()->setVelocity({0.0f, 0.0f, 8.0f});
        s.run(4.0f);
        EXPECT_EQ(s.level.failures, 1);
        EXPECT_EQ(s.level.failTitles, 1);
    }
}

TEST(TrainCollision, AnAiTrainBlastsTheVehicleItHitsWhichIsThenNeverCleanedUp) {
    CrashScene s;
    OncomingTrain ai(s, 30.0f);
    GameObject& car = s.prop("Car", "BlastObject", 20.0f, true);
    car.addComponent<BlastObject>();
    s.runtime.tick(0.02f);
    // The AI train's box is moved from outside: it pushes the car like a kinematic body.
    for (int i = 0; i < 40; ++i) {
        // Each tick moves the train 0.25, which is 12.5 per second. Its face starts at z = 34 and
        // the car's far side is at 26, so they meet after 32 ticks and the last 8 push the car.
        // The player's engine stands still throughout.
        ai.root->transform().translate({0.0f, 0.0f, -0.25f});
        s.runtime.tick(0.02f);
    }
    // The tag ends as Untagged, not VehicleBlasted, and that is why the car is still there 4 s
    // later.
    EXPECT_EQ(car.tag(), "Untagged");
    EXPECT_EQ(s.level.explosionEffects, 1);
    EXPECT_EQ(GlobalVariables::bonusCash, 0);  // not the player's doing
    s.run(4.0f);
    EXPECT_NE(s.runtime.find("Car"), nullptr);
}

// The blast methods are called directly on a prop whose tag is already set, so the tag alone
// decides whether it goes and the method decides when: 2.5 s for a vehicle, 3 s for a prop.
TEST(BlastObjectCleanUp, OnlyPropsTaggedVehicleBlastedAreDestroyed) {
    struct Case {
        const char* tag;
        bool vehicle;  // BlastVehicle, else BlastThisObject
        float gone;    // seconds after the blast, 0: never
    };
    for (const Case c : {Case{"VehicleBlasted", true, 2.5f}, Case{"BlastObject", true, 0.0f},
                         Case{"VehicleBlasted", false, 3.0f}, Case{"Untagged", false, 0.0f}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.vehicle ? " vehicle" : " prop"));
        CrashScene s;
        GameObject& prop = s.prop("Prop", c.tag, 50.0f, true);
        auto& blast = prop.addComponent<BlastObject>();
        s.runtime.tick(0.02f);
        c.vehicle ? blast.BlastVehicle() : blast.BlastThisObject();
        // The prop is looked for 0.1 s before and 0.1 s after its time. One that should stay is
        // given 6 s instead, twice the longest delay.
        const float first = c.gone > 0.0f ? c.gone : 6.0f;
        s.run(first - 0.1f);
        EXPECT_NE(s.runtime.find("Prop"), nullptr);
        s.run(0.2f);
        EXPECT_EQ(s.runtime.find("Prop") == nullptr, c.gone > 0.0f);
    }
}

}  // namespace
