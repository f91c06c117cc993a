/*
 * Checks promises of the physics world as a whole: equal scenes evolve alike down to the last bit,
 * and the world and its runtime can be created and destroyed in either order. The first part
 * builds scenes with the helpers below, steps two of them side by side and compares the raw bytes
 * of all poses as well as the logs. The second part works on a bare Runtime and PhysicsWorld,
 * because there the lifetime of each is what is being tested.
 */
#include <cstring>
#include <memory>
#include <stdexcept>

#include "PhysicsTestSupport.h"
#include "engine/physics/HingeJoint.h"

using namespace engine;
using namespace physics_test;
using Log = std::vector<std::string>;

namespace {

// A little of everything: a pile of boxes, two cars on a hinge rolling into it, a
// trigger on the way.
void buildBusyScene(PhysicsScene& s, Log& log) {
    s.box("ground", {0, -0.5f, 0}, {60, 1, 60});
    // The crates start 1 cm apart and every other one is shifted by 0.3, so the pile has to settle
    // and its contacts keep the solver busy.
    for (int i = 0; i < 6; ++i)
        s.box("crate" + std::to_string(i), {4.0f + 0.3f * static_cast<float>(i % 2), 0.5f + 1.01f * i, 0}, {1, 1, 1},
              2.0f)
            .addComponent<Reports>(log);
    auto& zone = s.box("zone", {1, 1, 0}, {1, 2, 4});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    zone.addComponent<Reports>(log);
    auto& front = s.box("front", {-2, 0.6f, 0}, {1.5f, 1, 1}, 10.0f);
    auto& back = s.box("back", {-4, 0.6f, 0}, {1.5f, 1, 1}, 10.0f);
    auto& joint = back.addComponent<HingeJoint>();
    joint.setConnectedBody(&body(front));
    // In the rear car's own space, so the hinge sits at x = -4 + 1 = -3, halfway between the two
    // cars.
    joint.setAnchor({1, 0, 0});
    joint.setAxis({0, 1, 0});
    front.addComponent<Reports>(log);
    body(front).setVelocity({6, 0, 0});
    body(back).setVelocity({6, 0, 0});
}

// Flattens the scene into seven floats per object, position and then rotation, in the order in
// which the scene visits its objects. The comparison by name further down builds the same layout
// by hand, so the two must change together.
std::vector<float> poses(PhysicsScene& s) {
    std::vector<float> out;
    s.runtime.scene().forEachObject([&](GameObject& o) {
        const glm::vec3 p = o.transform().position();
        const glm::quat q = o.transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    });
    return out;
}

TEST(PhysicsWorld, IdenticalWorldsStayBitIdentical) {
    auto a = std::make_unique<PhysicsScene>();
    Log logA, logB;
    buildBusyScene(*a, logA);
    // Something else allocated in between, so that the two worlds' objects sit at
    // unrelated addresses.
    std::vector<std::unique_ptr<char[]>> spacers;
    // Blocks of 1 to 1814 bytes, kept alive until the test ends. An order that depended on pointer
    // values would be likely to differ between the two worlds.
    for (int i = 0; i < 50; ++i) spacers.push_back(std::make_unique<char[]>(static_cast<std::size_t>(37 * i + 1)));
    auto b = std::make_unique<PhysicsScene>();
    buildBusyScene(*b, logB);
    const auto start = poses(*a);
    for (int i = 0; i < 300; ++i) {
        a->steps(1);
        b->steps(1);
    }
    const auto pa = poses(*a), pb = poses(*b);
    ASSERT_EQ(pa.size(), pb.size());
    // Compares bytes and not values, so even 0 against -0 would count as a difference. The size
    // check above must stay an assertion, or this could read past the end of the shorter array.
    EXPECT_EQ(std::memcmp(pa.data(), pb.data(), pa.size() * sizeof(float)), 0);
    EXPECT_EQ(logA, logB);
    EXPECT_FALSE(logA.empty());
    EXPECT_NE(pa, start);  // things did move
}

// Crates far from everything else, tossed at one another so that their contacts keep
// coming and going; `tag` keeps their names apart.
std::vector<GameObject*> farCrates(PhysicsScene& s, float x, const std::string& tag) {
    std::vector<GameObject*> out;
    for (int k = 0; k < 20; ++k)
        for (int i = 0; i < 2; ++i) {
            GameObject& o = s.box(tag + std::to_string(k) + "_" + std::to_string(i),
                                  {x + 2.5f * static_cast<float>(k), 0.5f + 1.5f * i, 20.0f + 0.3f * i}, {1, 1, 1},
                                  1.0f);
            // Odd pairs move right and even ones left, so pair 1 runs towards pair 2, pair 3
            // towards pair 4 and so on. Only the upper crate of a pair is also thrown upwards.
            body(o).setVelocity({k % 2 ? 3.0f : -3.0f, 2.0f * i, 0.0f});
            out.push_back(&o);
        }
    return out;
}

// A wheel set (two balls on one body) hinged under a car, rolling along the ground.
void buildWheelSet(PhysicsScene& s) {
    auto& car = s.box("car", {0, 1.6f, -10}, {2, 1, 4}, 20.0f);
    auto& wheels = s.object("wheels", {0, 0.5f, -10});
    for (float side : {-1.0f, 1.0f}) {
        auto& ball = wheels.addComponent<SphereCollider>();
        ball.setRadius(0.5f);
        ball.setCenter({side * 0.7f, 0, 0});
    }
    auto& rb = wheels.addComponent<Rigidbody>();
    rb.setMass(5.0f);
    auto& hinge = wheels.addComponent<HingeJoint>();
    hinge.setConnectedBody(&body(car));
    // 0.5 + 1.1 = 1.6 puts the hinge at the centre of the car, while the tops of the balls at y =
    // 1 stay 0.1 clear of its underside.
    hinge.setAnchor({0, 1.1f, 0});
    hinge.setAxis({1, 0, 0});
    body(car).setVelocity({0, 0, 4});
    rb.setVelocity({0, 0, 4});
}

TEST(PhysicsWorld, WhatBodiesDoDoesNotHangOnUnrelatedBodiesComingAndGoing) {
    Log logA, logB;
    PhysicsScene a, b;
    buildBusyScene(a, logA);
    buildWheelSet(a);
    // Adding these first means that everything shared with the other scene is created later here,
    // so results must not depend on a body's place in the order of creation.
    auto before = farCrates(b, -40.0f, "early");  // joined before the rest
    buildBusyScene(b, logB);
    buildWheelSet(b);
    std::vector<GameObject*> later;
    for (int i = 0; i < 300; ++i) {
        if (i == 60)
            for (std::size_t k = 0; k < before.size(); k += 3) before[k]->setActive(false);
        if (i == 120) later = farCrates(b, 12.0f, "late");
        if (i == 200)
            for (std::size_t k = 0; k < later.size(); k += 2) later[k]->setActive(false);
        a.steps(1);
        b.steps(1);
    }
    const auto pa = poses(a);
    std::vector<float> pb;
    // The second scene has extra objects and another order, so each object of the first is looked
    // up there by name. This needs names that are unique within a scene and present in both, since
    // the result of find is used without a check.
    a.runtime.scene().forEachObject([&](GameObject& o) {
        const Transform& t = b.runtime.find(o.name())->transform();
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        pb.insert(pb.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    });
    ASSERT_EQ(pa.size(), pb.size());
    EXPECT_EQ(std::memcmp(pa.data(), pb.data(), pa.size() * sizeof(float)), 0);
    // The far crates carry no Reports, so a difference here comes from the objects that both
    // scenes share.
    EXPECT_EQ(logA, logB);
}

TEST(PhysicsWorld, OneWorldPerRuntime) {
    Runtime runtime;
    PhysicsWorld world(runtime);
    EXPECT_EQ(PhysicsWorld::find(runtime), &world);
    EXPECT_THROW(PhysicsWorld second(runtime), std::logic_error);
    // The failed constructor must leave the first world registered.
    EXPECT_EQ(PhysicsWorld::find(runtime), &world);
}

TEST(PhysicsWorld, ComponentsMadeBeforeTheWorldJoinIt) {
    Runtime runtime;
    auto& ball = runtime.createObject("ball");
    ball.addComponent<SphereCollider>();
    auto& rb = ball.addComponent<Rigidbody>();
    rb.setVelocity({1, 0, 0});
    EXPECT_FALSE(rb.inWorld());
    PhysicsWorld world(runtime);
    EXPECT_TRUE(rb.inWorld());
    EXPECT_EQ(world.colliderCount(), 1u);
    // One tick of 0.02 s at 1 m/s moves the ball by 0.02, which also shows that the velocity set
    // before there was a world was carried into it.
    runtime.tick(0.02f);  // the world steps with the runtime's frame
    EXPECT_NEAR(ball.transform().position().x, 0.02f, 1e-5f);
}

TEST(PhysicsWorld, TheWorldMayGoBeforeTheRuntime) {
    Runtime runtime;
    Log log;
    auto world = std::make_unique<PhysicsWorld>(runtime);
    auto& zone = runtime.createObject("zone");
    zone.addComponent<BoxCollider>().setIsTrigger(true);
    auto& ball = runtime.createObject("ball");
    auto& collider = ball.addComponent<SphereCollider>();
    auto& rb = ball.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({0, 3, 0});
    ball.addComponent<Reports>(log);
    runtime.tick(0.02f);
    ASSERT_EQ(log, (Log{"ball enter zone"}));
    // The ball is inside the zone at this moment. The log must still hold one line at the end, so
    // a world that goes away reports no exit.
    world.reset();
    EXPECT_FALSE(rb.inWorld());
    EXPECT_FALSE(collider.inWorld());
    EXPECT_NEAR(rb.velocity().y, 3.0f, 1e-5f);  // kept for a later world
    runtime.tick(0.02f);                        // no system left to call
    // From here on the components are used, switched off and destroyed without a world, and each
    // call has to cope with that.
    rb.addForce({0, 1, 0});
    collider.setEnabled(false);
    runtime.destroy(ball);
    runtime.tick(0.0f);
    EXPECT_EQ(log.size(), 1u);
}

TEST(PhysicsWorld, TheRuntimeMayGoBeforeTheWorld) {
    Log log;
    auto runtime = std::make_unique<Runtime>();
    PhysicsWorld world(*runtime);
    auto& zone = runtime->createObject("zone");
    zone.addComponent<BoxCollider>().setIsTrigger(true);
    zone.addComponent<Reports>(log);
    auto& ball = runtime->createObject("ball");
    ball.addComponent<SphereCollider>();
    ball.addComponent<Rigidbody>().setUseGravity(false);
    runtime->tick(0.02f);
    ASSERT_EQ(log, (Log{"zone enter ball"}));
    // Here the runtime goes first, so the colliders and bodies must sign off from a world that is
    // still alive and leave its counts at zero.
    runtime.reset();  // tears the scene down: its colliders leave quietly
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(world.colliderCount(), 0u);
    EXPECT_EQ(world.bodyCount(), 0u);
    // Nothing is checked afterwards: the test passes if an empty world can be stepped once its
    // runtime is gone.
    world.step(kDt);
}

}  // namespace
