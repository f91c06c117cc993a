#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// A ball floating free, away from everything else.
Rigidbody& freeBall(PhysicsScene& s, const glm::vec3& at = {0, 10, 0}) {
    auto& o = s.ball("ball", at, 0.5f);
    auto& rb = body(o);
    rb.setUseGravity(false);
    return rb;
}

struct DragCase {
    float drag;
};

class DragTest : public ::testing::TestWithParam<DragCase> {};

// Drag scales the velocity by 1 / (1 + drag * dt) every step, linear and angular alike:
// drag 0 coasts, drag 50 all but stops the body within a second.
TEST_P(DragTest, VelocityShrinksByOneOverOnePlusDragTimesStep) {
    const float drag = GetParam().drag;
    PhysicsScene s;
    Rigidbody& rb = freeBall(s);
    rb.setDrag(drag);
    rb.setAngularDrag(drag);
    rb.setMaxAngularVelocity(100.0f);
    rb.setVelocity({3, 0, 0});
    rb.setAngularVelocity({0, 0, 4});
    const float factor = 1.0f / (1.0f + drag * kDt);

    s.steps(1);
    EXPECT_NEAR(rb.velocity().x, 3.0f * factor, 1e-5f);
    EXPECT_NEAR(rb.angularVelocity().z, 4.0f * factor, 1e-5f);

    s.steps(49);
    EXPECT_NEAR(rb.velocity().x, 3.0f * std::pow(factor, 50.0f), 1e-4f);
    EXPECT_NEAR(rb.angularVelocity().z, 4.0f * std::pow(factor, 50.0f), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         ::testing::Values(DragCase{0.0f}, DragCase{0.5f}, DragCase{3.0f}, DragCase{50.0f}));

TEST(BodyMotion, DragZeroCoastsAndDragFiftyHoldsAWheel) {
    PhysicsScene s;
    Rigidbody& coasting = freeBall(s, {0, 10, 0});
    Rigidbody& held = freeBall(s, {5, 10, 0});
    held.setDrag(50.0f);
    coasting.setVelocity({2, 0, 0});
    held.setVelocity({2, 0, 0});
    s.steps(50);
    EXPECT_FLOAT_EQ(coasting.velocity().x, 2.0f);
    EXPECT_LT(held.velocity().x, 2e-15f);
    EXPECT_NEAR(coasting.transform().position().x, 2.0f, 1e-4f);
    EXPECT_LT(held.transform().position().x - 5.0f, 0.05f);
}

// One step of exactly dt each call: after n steps of symplectic Euler the fall is
// g dt^2 n (n + 1) / 2 and the speed g dt n.
TEST(BodyMotion, GravityFallMatchesOneFixedStepPerCall) {
    PhysicsScene s;
    auto& o = s.ball("ball", {0, 100, 0}, 0.5f);
    auto& floating = s.ball("floating", {5, 100, 0}, 0.5f);
    body(floating).setUseGravity(false);
    const int n = 50;
    s.steps(n);
    const float g = 9.81f;
    EXPECT_NEAR(o.transform().position().y, 100.0f - g * kDt * kDt * n * (n + 1) / 2.0f, 1e-3f);
    EXPECT_NEAR(body(o).velocity().y, -g * kDt * n, 1e-4f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 100.0f);
}

TEST(BodyMotion, FrozenAxesHoldUntilConstraintsAreLifted) {
    PhysicsScene s;
    auto& o = s.box("car", {0, 10, 0}, {1, 1, 1}, 1.0f);
    Rigidbody& rb = body(o);
    rb.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX);
    rb.setVelocity({1, 5, 0});  // the frozen part of a set velocity is dropped too
    rb.setAngularVelocity({3, 2, 0});
    s.steps(25);
    EXPECT_FLOAT_EQ(o.transform().position().y, 10.0f);
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(rb.angularVelocity().x, 0.0f);
    EXPECT_GT(rb.angularVelocity().y, 1.0f);

    rb.setConstraints(RigidbodyConstraints::None);
    s.steps(10);
    EXPECT_LT(o.transform().position().y, 9.9f);
    rb.addTorque({5, 0, 0}, ForceMode::VelocityChange);
    EXPECT_GT(rb.angularVelocity().x, 4.0f);
}

TEST(BodyMotion, SpinIsClampedToTheMaximumAngularVelocity) {
    PhysicsScene s;
    Rigidbody& standard = freeBall(s, {0, 10, 0});
    Rigidbody& wheel = freeBall(s, {5, 10, 0});
    wheel.setMaxAngularVelocity(50.0f);
    for (int i = 0; i < 100; ++i) {
        standard.addTorque({0, 0, 100});
        wheel.addTorque({0, 0, 100});
        s.steps(1);
        ASSERT_LE(glm::length(standard.angularVelocity()), Rigidbody::kDefaultMaxAngularVelocity + 1e-4f);
        ASSERT_LE(glm::length(wheel.angularVelocity()), 50.0f + 1e-3f);
    }
    EXPECT_NEAR(glm::length(standard.angularVelocity()), 7.0f, 1e-4f);
    EXPECT_NEAR(glm::length(wheel.angularVelocity()), 50.0f, 1e-3f);
}

// The wheel's local X axis: the body is turned, so local X is not world X.
TEST(BodyMotion, RelativeTorqueSpinsAboutTheBodysOwnAxis) {
    PhysicsScene s;
    Rigidbody& wheel = freeBall(s);
    wheel.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    s.steps(1);
    const glm::vec3 localX = wheel.transform().rotation() * glm::vec3(1, 0, 0);
    ASSERT_NEAR(localX.z, -1.0f, 1e-5f);

    wheel.addRelativeTorque({2, 0, 0});
    s.steps(1);
    const glm::vec3 w = wheel.angularVelocity();
    EXPECT_GT(glm::dot(w, localX), 0.01f);
    EXPECT_NEAR(glm::length(glm::cross(w, localX)), 0.0f, 1e-5f);
}

struct BlastCase {
    const char* name;
    glm::vec3 center;
    float radius;
    float upwards;
    glm::vec3 expected;  // velocity change of a 2 kg body hit by an impulse of 10
};

class ExplosionTest : public ::testing::TestWithParam<BlastCase> {};

// Linear falloff to nothing at the radius, full force for radius 0, and the upward
// modifier tilting the push without changing its strength.
TEST_P(ExplosionTest, PushFallsOffWithDistanceAndLiftsWithTheModifier) {
    const BlastCase& c = GetParam();
    PhysicsScene s;
    Rigidbody& rb = freeBall(s, {0, 0, 0});
    rb.setMass(2.0f);
    s.steps(1);
    rb.addExplosionForce(10.0f, c.center, c.radius, c.upwards, ForceMode::Impulse);
    const glm::vec3 v = rb.velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.name;
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Blasts, ExplosionTest,
    ::testing::Values(BlastCase{"at half the radius", {-5, 0, 0}, 10.0f, 0.0f, {2.5f, 0, 0}},
                      BlastCase{"at the edge", {-10, 0, 0}, 10.0f, 0.0f, {0, 0, 0}},
                      BlastCase{"beyond the radius", {-12, 0, 0}, 10.0f, 0.0f, {0, 0, 0}},
                      BlastCase{"radius zero reaches anywhere", {-100, 0, 0}, 0.0f, 0.0f, {5.0f, 0, 0}},
                      BlastCase{"at the centre, lifted straight up", {0, 0, 0}, 10.0f, 3.0f, {0, 5.0f, 0}},
                      BlastCase{"beside it, lifted at 45 degrees",
                                {-3, 0, 0},
                                6.0f,
                                3.0f,
                                {2.5f / std::sqrt(2.0f), 2.5f / std::sqrt(2.0f), 0}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(BodyMotion, ForceModesScaleByMassOrNot) {
    PhysicsScene s;
    Rigidbody& rb = freeBall(s);
    rb.setMass(4.0f);
    s.steps(1);
    rb.addForce({8, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-5f);
    rb.addForce({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb.velocity().y, 3.0f, 1e-5f);
    rb.setVelocity({0, 0, 0});
    rb.addForce({0, 0, 40});  // a force acts over the next step
    rb.addForce({0, 0, 10}, ForceMode::Acceleration);
    EXPECT_FLOAT_EQ(rb.velocity().z, 0.0f);
    s.steps(1);
    EXPECT_NEAR(rb.velocity().z, (40.0f / 4.0f + 10.0f) * kDt, 1e-5f);
}

// A body given its mass in the same frame as a push (a crashed obstacle turned into a
// body) feels the push with that mass.
TEST(BodyMotion, ANewMassHoldsForAPushInTheSameFrame) {
    PhysicsScene s;
    Rigidbody& rb = freeBall(s);
    s.steps(1);
    rb.setMass(500.0f);
    rb.addForce({1000, 0, 0}, ForceMode::Impulse);
    // A ball of 0.5 m and 500 kg: inertia 0.4 m r^2 = 50.
    rb.addTorque({0, 100, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity().y, 2.0f, 1e-4f);
    s.steps(1);
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);
}

TEST(BodyMotion, KinematicBodiesFollowTheirTransformAndCanBeReleased) {
    PhysicsScene s;
    auto& o = s.box("lift", {0, 5, 0}, {1, 1, 1}, 1.0f);
    Rigidbody& rb = body(o);
    rb.setIsKinematic(true);
    s.steps(10);
    EXPECT_FLOAT_EQ(o.transform().position().y, 5.0f);
    o.transform().setPosition({0, 6, 0});
    s.steps(1);
    EXPECT_NEAR(rb.velocity().y, 1.0f / kDt, 1e-2f);  // Bullet derives its speed from the move

    rb.setIsKinematic(false);
    rb.setVelocity({0, 0, 0});
    s.steps(10);
    EXPECT_LT(o.transform().position().y, 5.9f);
}

TEST(BodyMotion, WritingTheTransformTeleportsTheBody) {
    PhysicsScene s;
    auto& o = s.ball("ball", {0, 10, 0}, 0.5f);
    s.steps(10);
    const float speed = body(o).velocity().y;
    o.transform().setPosition({20, 50, 0});
    s.steps(1);
    EXPECT_NEAR(o.transform().position().x, 20.0f, 1e-5f);
    EXPECT_NEAR(o.transform().position().y, 50.0f + (speed - 9.81f * kDt) * kDt, 1e-4f);
}

// Bodies below other bodies (the wheels under the train object) move on their own:
// the parent's move is not taken for a teleport of the child, and moving the parent
// from outside carries the child along.
TEST(BodyMotion, ChildBodiesKeepTheirOwnPoseWhenTheParentMoves) {
    PhysicsScene s;
    auto& train = s.box("train", {0, 10, 0}, {2, 1, 4});
    train.transform().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    auto& wheel = train.createChild("wheel");
    wheel.transform().setPosition({5, 9, 5});  // clear of the falling train
    wheel.addComponent<SphereCollider>().setRadius(0.3f);
    wheel.addComponent<Rigidbody>().setUseGravity(false);
    train.addComponent<Rigidbody>().setMass(10.0f);  // the parent's body joins after the child's
    s.steps(30);
    EXPECT_LT(train.transform().position().y, 8.5f);  // the parent fell
    EXPECT_NEAR(wheel.transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(wheel.transform().position().y, 9.0f, 1e-4f);
    EXPECT_NEAR(wheel.transform().position().z, 5.0f, 1e-4f);

    train.transform().setPosition(train.transform().position() + glm::vec3(0, 0, 100));
    s.steps(1);
    EXPECT_NEAR(wheel.transform().position().z, 105.0f, 1e-3f);
}

TEST(BodyMotion, CentreOfMassComesFromTheCollidersUnlessSet) {
    PhysicsScene s;
    auto& o = s.object("dumbbell", {0, 10, 0});
    auto& rb = o.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    for (float x : {0.0f, 2.0f}) {
        auto& end = o.createChild("end");
        end.transform().setLocalPosition({x, 0, 0});
        end.addComponent<BoxCollider>();
    }
    s.steps(1);
    EXPECT_NEAR(rb.centerOfMass().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb.worldCenterOfMass().x, 1.0f, 1e-5f);
    rb.setCenterOfMass({0.5f, 0, 0});
    s.steps(1);
    EXPECT_NEAR(rb.worldCenterOfMass().x, 0.5f, 1e-5f);
    // A push through the centre of mass does not turn it; one beside it does.
    rb.addForceAtPosition({0, 0, 1}, {0.5f, 10, 0}, ForceMode::Impulse);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-5f);
    rb.addForceAtPosition({0, 0, 1}, {1.5f, 10, 0}, ForceMode::Impulse);
    EXPECT_LT(rb.angularVelocity().y, -0.01f);
}

}  // namespace
