#include "PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;
using Log = std::vector<std::string>;

namespace {

// A trigger volume around the origin and a ball on rails (no gravity) outside it.
struct TriggerScene : PhysicsScene {
    Log log;
    GameObject& zone = box("zone", {0, 0, 0}, {4, 4, 4});
    GameObject& ball = PhysicsScene::ball("ball", {-10, 0, 0}, 0.5f);

    TriggerScene() {
        zone.getComponent<BoxCollider>()->setIsTrigger(true);
        zone.addComponent<Reports>(log);
        ball.addComponent<Reports>(log);
        body(ball).setUseGravity(false);
    }
    // Puts the ball inside the volume, at rest, and lets the world notice.
    void ballInside() {
        ball.transform().setPosition({0, 0, 0});
        steps(2);
        ASSERT_EQ(log, (Log{"zone enter ball", "ball enter zone"}));
        log.clear();
    }
};

TEST(Trigger, PassingThroughReportsOneEnterAndOneExitToBothSides) {
    TriggerScene s;
    body(s.ball).setVelocity({10, 0, 0});
    s.steps(100);  // from x = -10 to x = +10
    EXPECT_EQ(s.log, (Log{"zone enter ball", "ball enter zone", "zone exit ball", "ball exit zone"}));
    EXPECT_GT(s.ball.transform().position().x, 9.0f);  // a trigger does not push
}

// The collider sits on a child of the body: its own object hears of it and so does
// the body's object above it.
TEST(Trigger, ReportsReachTheColliderAndItsBodysObject) {
    PhysicsScene s;
    Log log;
    auto& zone = s.box("zone", {0, 0, 0}, {4, 4, 4});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    auto& train = s.object("train", {-10, 0, 0});
    auto& rb = train.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    train.addComponent<Reports>(log);
    auto& engine = train.createChild("engine");
    engine.addComponent<BoxCollider>();
    engine.addComponent<Reports>(log);
    rb.setVelocity({10, 0, 0});
    s.steps(45);  // to x = -1, inside
    EXPECT_EQ(log, (Log{"engine enter zone", "train enter zone"}));
}

TEST(Trigger, SwitchingTheColliderOffInsideReportsTheExitOnce) {
    TriggerScene s;
    s.ballInside();
    s.ball.getComponent<SphereCollider>()->setEnabled(false);
    EXPECT_EQ(s.log, (Log{"ball exit zone", "zone exit ball"}));
    s.steps(10);
    EXPECT_EQ(s.log.size(), 2u);
    s.log.clear();

    s.ball.getComponent<SphereCollider>()->setEnabled(true);
    s.steps(1);
    EXPECT_EQ(s.log, (Log{"zone enter ball", "ball enter zone"}));
}

TEST(Trigger, SwitchingTheVolumeOffInsideReportsTheExitOnce) {
    TriggerScene s;
    s.ballInside();
    s.zone.getComponent<BoxCollider>()->setEnabled(false);
    s.steps(10);
    EXPECT_EQ(s.log, (Log{"zone exit ball", "ball exit zone"}));
}

TEST(Trigger, DeactivatingTheObjectInsideReportsTheExitOnce) {
    TriggerScene s;
    s.ballInside();
    s.ball.setActive(false);
    s.steps(5);
    s.ball.setActive(true);  // back inside: a fresh enter
    s.steps(1);
    EXPECT_EQ(s.log, (Log{"ball exit zone", "zone exit ball", "zone enter ball", "ball enter zone"}));
}

TEST(Trigger, DestroyingAnObjectInsideReportsTheExitOnce) {
    TriggerScene s;
    s.ballInside();
    s.runtime.destroy(s.ball);
    s.runtime.tick(0.0f);  // destruction happens at the end of the frame
    EXPECT_EQ(s.log, (Log{"ball exit zone", "zone exit ball"}));
    s.steps(5);
    EXPECT_EQ(s.log.size(), 2u);
}

TEST(Trigger, DestroyingTheVolumesColliderReportsTheExitOnce) {
    TriggerScene s;
    s.ballInside();
    s.runtime.destroy(*s.zone.getComponent<BoxCollider>());
    s.runtime.tick(0.0f);
    s.steps(5);
    EXPECT_EQ(s.log, (Log{"zone exit ball", "ball exit zone"}));
}

struct MoverCase {
    const char* name;
    bool volumeOnKinematicBody;  // else a static volume
    bool kinematicMover;         // moved by its Transform, else a dynamic body with a velocity
};

class TriggerKindsTest : public ::testing::TestWithParam<MoverCase> {};

// Static volumes and volumes carried by kinematic bodies (traffic, AI trains) both see
// dynamic and kinematic bodies come and go.
TEST_P(TriggerKindsTest, VolumesSeeEveryKindOfBody) {
    const MoverCase& c = GetParam();
    TriggerScene s;
    if (c.volumeOnKinematicBody) s.zone.addComponent<Rigidbody>().setIsKinematic(true);
    body(s.ball).setIsKinematic(c.kinematicMover);
    if (!c.kinematicMover) body(s.ball).setVelocity({50, 0, 0});
    for (int i = 0; i <= 20; ++i) {
        if (c.kinematicMover) s.ball.transform().setPosition({-10.0f + static_cast<float>(i), 0, 0});
        s.steps(1);
    }
    EXPECT_EQ(s.log, (Log{"zone enter ball", "ball enter zone", "zone exit ball", "ball exit zone"})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriggerKindsTest,
                         ::testing::Values(MoverCase{"StaticVolumeDynamicBody", false, false},
                                           MoverCase{"StaticVolumeKinematicBody", false, true},
                                           MoverCase{"KinematicVolumeDynamicBody", true, false},
                                           MoverCase{"KinematicVolumeKinematicBody", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Trigger, StaticCollidersAndSleepingBodiesFollowTheEngineRules) {
    TriggerScene s;
    auto& scenery = s.box("scenery", {-10, 0, 5}, {1, 1, 1});
    scenery.addComponent<Reports>(s.log);
    scenery.transform().setPosition({1.5f, 1.5f, 1.5f});  // scenery without a body never reports
    s.steps(3);
    EXPECT_TRUE(s.log.empty());

    // A body that falls asleep inside stays inside.
    s.ballInside();
    s.steps(300);
    EXPECT_TRUE(body(s.ball).isSleeping());
    EXPECT_TRUE(s.log.empty());
    // A trigger switched on around a sleeping body still notices it.
    auto& late = s.box("late", {0, 0, 0}, {3, 3, 3});
    late.getComponent<BoxCollider>()->setIsTrigger(true);
    late.addComponent<Reports>(s.log);
    s.steps(1);
    EXPECT_EQ(s.log, (Log{"ball enter late", "late enter ball"}));
}

// Unloading a level is not gameplay: a train inside a horn zone must not be charged
// for leaving it when the scene goes away.
TEST(Trigger, TearingDownASceneReportsNoExits) {
    Log log;
    Runtime runtime;
    PhysicsWorld world(runtime);
    runtime.sceneRegistry().add("Level", [&](SceneBuild& build) {
        auto& zone = build.scene().createObject("zone");
        zone.addComponent<BoxCollider>().setIsTrigger(true);
        zone.addComponent<Reports>(log);
        auto& ball = build.scene().createObject("ball");
        ball.addComponent<SphereCollider>();
        ball.addComponent<Rigidbody>().setUseGravity(false);
        ball.addComponent<Reports>(log);
    });
    runtime.sceneRegistry().add("Menu", [](SceneBuild&) {});
    ASSERT_TRUE(runtime.loadScene("Level"));
    runtime.tick(0.05f);
    ASSERT_EQ(log, (Log{"zone enter ball", "ball enter zone"}));
    ASSERT_TRUE(runtime.loadScene("Menu"));
    runtime.tick(0.05f);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(world.colliderCount(), 0u);
}

}  // namespace
