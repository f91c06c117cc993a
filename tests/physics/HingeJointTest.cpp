#include "PhysicsTestSupport.h"
#include "engine/physics/HingeJoint.h"

using namespace engine;
using namespace physics_test;

namespace {

// A kinematic hook at y = 10 and a car hanging a metre below it on a hinge about X.
struct HangingCar : PhysicsScene {
    GameObject& hook = box("hook", {0, 10, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    GameObject& car = box("car", {0, 9, 0}, {1, 1, 1}, 5.0f);
    HingeJoint& joint = car.addComponent<HingeJoint>();

    HangingCar() {
        body(hook).setIsKinematic(true);
        joint.setConnectedBody(&body(hook));
        joint.setAnchor({0, 1, 0});
        joint.setAxis({1, 0, 0});
    }
};

TEST(HingeJoint, HoldsTheCarUntilTheJointIsDestroyed) {
    HangingCar s;
    s.steps(100);
    EXPECT_TRUE(s.joint.connected());
    EXPECT_EQ(s.world.connectedJointCount(), 1u);
    EXPECT_NEAR(s.car.transform().position().y, 9.0f, 0.01f);

    s.runtime.destroy(s.joint);
    s.runtime.tick(0.0f);
    EXPECT_EQ(s.world.connectedJointCount(), 0u);
    s.steps(25);
    EXPECT_LT(s.car.transform().position().y, 8.0f);
}

TEST(HingeJoint, SwingsAboutItsAxisOnly) {
    HangingCar s;
    body(s.car).setVelocity({0, 0, 2});  // along the swing
    s.steps(10);
    EXPECT_GT(std::abs(s.joint.angle()), 5.0f);
    EXPECT_NEAR(s.car.transform().position().x, 0.0f, 1e-3f);
    // Still a metre from the pivot.
    EXPECT_NEAR(glm::length(s.car.transform().position() - glm::vec3(0, 10, 0)), 1.0f, 0.01f);
}

TEST(HingeJoint, DeactivatingTheJointsObjectReleasesIt) {
    HangingCar s;
    // The joint sits on its own object between the cars, as the couplings of a train do.
    auto& coupling = s.box("coupling", {0, 9.5f, 0}, {0.2f, 0.2f, 0.2f}, 1.0f);
    auto& couplingJoint = coupling.addComponent<HingeJoint>();
    couplingJoint.setConnectedBody(&body(s.car));
    s.steps(10);
    EXPECT_EQ(s.world.connectedJointCount(), 2u);
    coupling.setActive(false);
    EXPECT_EQ(s.world.connectedJointCount(), 1u);
    s.car.setActive(false);
    EXPECT_EQ(s.world.connectedJointCount(), 0u);
    s.car.setActive(true);  // back with its joint
    s.steps(1);
    EXPECT_EQ(s.world.connectedJointCount(), 1u);
}

// A joint whose partner body is gone holds nothing, rather than pinning to the world.
TEST(HingeJoint, ALostConnectedBodyLeavesTheJointHoldingNothing) {
    HangingCar s;
    s.steps(5);
    s.runtime.destroy(s.hook);
    s.runtime.tick(0.0f);
    EXPECT_EQ(s.joint.connectedBody(), nullptr);
    s.steps(25);
    EXPECT_FALSE(s.joint.connected());
    EXPECT_LT(s.car.transform().position().y, 8.0f);
}

// Cuts the car loose from inside a collision report, between Bullet's steps.
class CutOnImpact : public Component {
public:
    explicit CutOnImpact(HingeJoint& joint) : joint_(joint) {}
    void onCollisionEnter(const Collision&) override {
        joint_.setEnabled(false);
        gameObject().getComponent<Rigidbody>()->setMass(50.0f);
    }

private:
    HingeJoint& joint_;
};

TEST(HingeJoint, SwitchingAJointOffFromAReportIsSafe) {
    HangingCar s;
    s.box("post", {0, 7.5f, 0}, {1, 1, 1});
    s.car.addComponent<CutOnImpact>(s.joint);
    s.steps(1);
    s.hook.transform().setPosition({0, 9.2f, 0});  // lowers the car onto the post
    s.steps(5);
    EXPECT_FALSE(s.joint.connected());
    s.steps(50);
    EXPECT_NEAR(s.car.transform().position().y, 8.5f, 0.05f);  // resting on the post
}

}  // namespace
