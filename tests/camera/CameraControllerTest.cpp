/*
 * Checks how the bridge-side camera controller moves its own object toward an offset from a
 * target, and how a shake interrupts that movement. A scene builds a runtime holding the
 * controller and runs one frame; a test then sets the target, calls the controller directly and
 * steps time forward to read the resulting position. Tracking needs a target while the shake works
 * without one, and holdForShake marks the time in which tracking must wait.
 */
#include <gtest/gtest.h>

#include <set>

#include "CameraTestSupport.h"
#include "camera/CameraController.h"

namespace {

struct ControllerScene : CameraWorld {
    ControllerScene() {
        auto& cam = runtime.createObject("GameplayCamera");
        controller = &cam.addComponent<CameraController>();
        self = &cam;
        // Running the first frame here gets the random side draw done, so a test can write its own
        // camRand afterwards without losing it.
        frame();
    }
    // One physics step of 0.02 s.
    void step() { frame(0.021f); }
    CameraController* controller = nullptr;
    engine::GameObject* self = nullptr;
};

TEST(CameraController, SideIsDrawnOnceFromOneToThree) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        // The runtime ends with the loop body and destroys its controller, which is why Instance
        // must be null after the loop.
        engine::Runtime runtime(seed);
        auto& controller = runtime.createObject("Cam").addComponent<CameraController>();
        runtime.tick(0.01f);
        EXPECT_GE(controller.camRand, 1);
        EXPECT_LE(controller.camRand, 3);
        EXPECT_EQ(CameraController::Instance, &controller);
        seen.insert(controller.camRand);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(CameraController::Instance, nullptr) << "cleared with its object";
}

TEST(CameraController, BridgeViewSettlesAtItsSideOffset) {
    struct Case {
        int camRand;
        float offset;
    };
    // The expected point is the train plus (offset, 5, -20): for side 1 that is (100 + 45.68, 2 +
    // 5, 50 - 20) = (145.68, 7, 30).
    for (Case c : {Case{1, 45.68f}, {2, -36.88f}, {3, -0.4f}}) {
        ControllerScene s;
        auto& train = s.place("Train", {100, 2, 50});
        s.controller->Target = &train;
        s.controller->camRand = c.camRand;
        s.controller->CameraRotation();
        s.step();
        EXPECT_NEAR(s.controller->XValue - 100.0f, c.offset, 1e-3f) << "side " << c.camRand;
        s.frames(64 * 5);
        const glm::vec3 p = s.self->transform().position();
        EXPECT_NEAR(glm::distance(p, glm::vec3(100 + c.offset, 7, 30)), 0.0f, 0.01f) << "side " << c.camRand;
        EXPECT_NEAR(glm::dot(s.self->transform().forward(), glm::normalize(train.transform().position() - p)), 1.0f,
                    1e-4f);
    }
}

TEST(CameraController, WithoutSideOffsetItTracksTheTrainsXAndWithoutTargetNothing) {
    ControllerScene s;
    s.frames(20);
    EXPECT_EQ(s.self->transform().position(), glm::vec3(0.0f));
    s.controller->CameraRotation();
    EXPECT_FALSE(s.controller->isAnimating) << "no target, no side offset";

    auto& train = s.place("Train", {30, 0, 40});
    s.controller->Target = &train;
    s.step();
    EXPECT_FLOAT_EQ(s.controller->XValue, 30.0f);
    // The goal is (30, 0 + 5, 40 - 20), and one step from the origin covers a tenth of it.
    EXPECT_NEAR(glm::distance(s.self->transform().position(), glm::vec3(3, 0.5f, 2)), 0.0f, 1e-4f)
        << "a tenth of the way";
}

TEST(CameraController, ShakeMovesOnlyUpAndDownForHalfASecondThenReleases) {
    ControllerScene s;  // no target: the shake still runs
    s.self->transform().setPosition({1, 2, 3});
    s.controller->ShakeCamera();
    EXPECT_TRUE(s.controller->holdForShake);
    float largest = 0;
    // 31 frames of 1/64 s reach 0.484 s, still inside the half second; the two frames after the
    // loop reach 0.516 s, past its end.
    for (int i = 0; i < 31; ++i) {  // up to 0.48 s
        s.frame();
        const glm::vec3 p = s.self->transform().position();
        EXPECT_FLOAT_EQ(p.x, 1.0f);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
        EXPECT_LE(std::abs(p.y - 2.0f), 1.3f + 1e-4f);
        largest = std::max(largest, std::abs(p.y - 2.0f));
        EXPECT_TRUE(s.controller->holdForShake);
    }
    EXPECT_GT(largest, 0.3f);
    s.frames(2);
    EXPECT_FALSE(s.controller->holdForShake);
    EXPECT_EQ(s.self->transform().position(), glm::vec3(1, 2, 3));
}

TEST(CameraController, ShakePausesTrackingWhichResumesAfterwards) {
    ControllerScene s;
    auto& train = s.place("Train", {0, 0, 100});
    s.controller->Target = &train;
    s.controller->ShakeCamera();
    s.frames(16);  // a quarter second
    const glm::vec3 during = s.self->transform().position();
    EXPECT_FLOAT_EQ(during.x, 0.0f);
    EXPECT_FLOAT_EQ(during.z, 0.0f);
    // 48 frames in all make 0.75 s, so tracking has had about a quarter second since the shake
    // ended.
    s.frames(32);
    EXPECT_FALSE(s.controller->holdForShake);
    EXPECT_GT(s.self->transform().position().z, 10.0f) << "tracking again";
}

TEST(CameraController, ASecondShakeEndsTheFirstOnItsStartPosition) {
    ControllerScene s;
    s.controller->ShakeCamera();
    s.frames(5);
    // This call comes while the first shake is still running; were a displaced height taken as the
    // new start, the camera would not end on the origin.
    s.controller->ShakeCamera();
    EXPECT_TRUE(s.controller->holdForShake);
    s.frames(40);
    EXPECT_FALSE(s.controller->holdForShake);
    EXPECT_EQ(s.self->transform().position(), glm::vec3(0.0f));
}

}  // namespace
