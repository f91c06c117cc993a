/*
 * Covers what happens when the engine enters a place that wrecks it, a place that makes it jump,
 * or a volume that sets other traffic going, and then how an AI train follows its waypoints once
 * started. The first three kinds are sent to the handler by hand and are told apart by the
 * object's tag or its description. The bonus and the game state are globals shared with the code
 * under test. Movement and the counting up of the bonus need the runtime to run, while the other
 * effects are there as soon as the enter call returns.
 */
#include <gtest/gtest.h>

#include "TrafficTestSupport.h"
#include "engine/paths/PathMover.h"
#include "engine/paths/WaypointPath.h"
#include "engine/physics/HingeJoint.h"
#include "simulation/AIWayPointMovement.h"
#include "simulation/TrainAIEnableOnTrigger.h"
#include "simulation/TriggerPropertiesForTrain.h"

namespace {

using engine::GameObject;
using S = eGAME_STATE;

engine::BoxCollider& volume(CrashScene& s, const std::string& name, const std::string& tag) {
    auto& o = s.runtime.scene().createObject(name);
    o.setTag(tag);
    o.transform().setPosition({0.0f, 0.0f, 200.0f});  // out of the way: entries are sent by hand
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    return box;
}

TEST(CrashVolumes, ABreakUpPlacePaysFiveHundredOnceAndStillActsOnItsDescription) {
    CrashScene s;
    // A value other than zero shows that the 500 is added to what was there, giving 750, rather
    // than replacing it.
    GlobalVariables::bonusCash = 250;  // an earlier blast in the same level
    auto& box = volume(s, "WreckPlace", "DestroyJoints");
    auto& limit = box.gameObject().addComponent<TriggerPropertiesForTrain>();
    limit.mTriggerState = eTRIGGER_STATE::SpeedLimiter;
    limit.SpeedLimit = 60;
    s.handler->onTriggerEnter(box);
    // Clearing the tag is what makes the place work only once, since a later entry no longer finds
    // it. The description on the same object is read in spite of that, hence the limit of 60
    // below.
    EXPECT_EQ(box.gameObject().tag(), "Untagged");
    EXPECT_EQ(GlobalVariables::bonusCash, 750);
    EXPECT_EQ(s.level.shakes, 1);
    EXPECT_EQ(s.level.clockStops, 1);
    EXPECT_GE(s.level.explosionSounds, 1);
    EXPECT_EQ(s.level.moneyPulses, 1);
    EXPECT_EQ(s.train->m_iSpeedLimiterValue, 60);
    GameObject* shower = s.level.camera->findChild("CoinsParticle");
    ASSERT_NE(shower, nullptr);
    EXPECT_NEAR(shower->transform().localPosition().z, 21.2f, 1e-4f);

    s.run(1.1f);
    ASSERT_FALSE(s.level.bonusShown.empty());
    // The shown amount climbs to the total over several steps. It may not start below the 250
    // already earned, and within 1.1 seconds it has to arrive at exactly 750.
    EXPECT_GE(s.level.bonusShown.front(), 250);
    EXPECT_EQ(s.level.bonusShown.back(), 750);

    // Entered again (a car behind, a bounce back): the place has done its work.
    const int sounds = s.level.explosionSounds;
    s.handler->onTriggerEnter(box);
    EXPECT_EQ(GlobalVariables::bonusCash, 750);
    EXPECT_EQ(s.level.explosionSounds, sounds);
    EXPECT_EQ(s.level.shakes, 1);
}

TEST(CrashVolumes, AJumpPlaceFreesTheBreakablePartsAndOnlyTheEngineReacts) {
    CrashScene s;
    auto& part = s.runtime.scene().createObject("Roof").addComponent<engine::Rigidbody>();
    part.setConstraints(engine::RigidbodyConstraints::FreezeAll);
    s.train->RigidsForDismantle.push_back(&part);
    auto& box = volume(s, "Ramp", "DisableJoints");

    // The refusal is tested first, because the engine's entry frees the part for good and would
    // hide a wrong reaction afterwards.
    s.handler->IsEngine = false;
    s.handler->onTriggerEnter(box);
    EXPECT_EQ(part.constraints(), engine::RigidbodyConstraints::FreezeAll);
    s.handler->IsEngine = true;
    s.handler->onTriggerEnter(box);
    EXPECT_EQ(part.constraints(), engine::RigidbodyConstraints::None);
    EXPECT_EQ(GlobalVariables::bonusCash, 0);
    // Unlike a break-up place, this one keeps its tag and so is not used up by the first entry. It
    // pays nothing either.
    EXPECT_EQ(box.gameObject().tag(), "DisableJoints");
}

TEST(TrafficStart, StartVolumesSetTheAiTrainOrElseTheRoadVehiclesGoing) {
    struct Case {
        eTRIGGER_STATE kind;
        bool withTrain;
        bool trainGoes, carsGo;
    };
    for (const Case c :
         {Case{eTRIGGER_STATE::AITrainStart, true, true, false}, Case{eTRIGGER_STATE::AICarStart, false, false, true},
          Case{eTRIGGER_STATE::AICarStart, true, true, false},
          Case{eTRIGGER_STATE::SpeedLimiter, true, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        CrashScene s;
        auto& box = volume(s, "Start", "Untagged");
        box.gameObject().addComponent<TriggerPropertiesForTrain>().mTriggerState = c.kind;
        auto& start = box.gameObject().addComponent<TrainAIEnableOnTrigger>();
        auto& ai = s.runtime.scene().createObject("AITrain").addComponent<AIWayPointMovement>();
        if (c.withTrain) start._TrainAIScript = &ai;
        auto& road = s.runtime.scene().createObject("Road").addComponent<engine::WaypointPath>();
        road.points = {{0, 0, 0}, {10, 0, 0}};
        std::vector<engine::PathMover*> movers;
        for (int i = 0; i < 2; ++i) {
            auto& m = s.runtime.scene().createObject("Car" + std::to_string(i)).addComponent<engine::PathMover>();
            m.path = &road;
            start._CarsAIScript.push_back(&m);
            movers.push_back(&m);
        }
        // No tick follows, so both flags have to be set within this call.
        s.handler->onTriggerEnter(box);
        EXPECT_EQ(ai.mb_IsStart, c.trainGoes);
        for (auto* m : movers) EXPECT_EQ(m->isMoving(), c.carsGo);
    }
}

TEST(AiTrainMovement, MovesOnlyInPlayOnceStartedAndStaysOnItsLastWaypointFacingIt) {
    struct Case {
        S state;
        bool started;
        bool moves;
    };
    // Only the first row meets both conditions. The others each lack one, either the start flag or
    // the GamePlay state, and must leave the train exactly where it was.
    for (const Case c : {Case{S::GamePlay, true, true}, Case{S::GamePlay, false, false}, Case{S::Station, true, false},
                         Case{S::InitialDelay, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        TrainWorld w;
        GlobalVariables::mGameState = c.state;
        auto& scene = w.runtime.scene();
        auto& train = scene.createObject("AITrain");
        auto& ai = train.addComponent<AIWayPointMovement>();
        ai.mf_Speed = 10.0f;
        for (glm::vec3 p : {glm::vec3(0, 0, 20), glm::vec3(20, 0, 20), glm::vec3(20, 0, 60)}) {
            auto& wp = scene.createObject("WayPoint");
            wp.transform().setPosition(p);
            ai._WayPoints.push_back(&wp);
        }
        ai.mb_IsStart = c.started;
        w.run(3.0f);
        if (!c.moves) {
            EXPECT_EQ(train.transform().position(), glm::vec3(0.0f));
            EXPECT_EQ(ai.waypointID, 0);
            continue;
        }
        // 30 m: it turned for the second waypoint a metre short of the first.
        EXPECT_NEAR(train.transform().position().x, 11.0f, 0.5f);
        EXPECT_NEAR(train.transform().position().z, 19.6f, 0.5f);
        EXPECT_EQ(ai.waypointID, 1);
        // Ten seconds at speed 10 are more than the rest of the way, so the train has to stop by
        // itself. The index stays at 2, the last waypoint, and does not run past the end of the
        // list.
        w.run(10.0f);
        const glm::vec3 at = train.transform().position();
        EXPECT_NEAR(glm::distance(at, glm::vec3(20, 0, 60)), 0.0f, 1e-3f);
        EXPECT_EQ(ai.waypointID, 2);
        // On the waypoint itself the direction to it has no length, so the heading has to be kept
        // from the last leg, which runs along +Z.
        EXPECT_NEAR(train.transform().forward().z, 1.0f, 1e-3f);  // still facing the last leg's end
    }
}

}  // namespace
