/*
 * Checks what the camera rig does in its different modes once play has begun.
 * SetTargetForCameraToFollow turns the global mode into a target plus distance, height and
 * damping, and the following frames then move the camera by that mode's rule: damped following, an
 * exact copy, a circling crash view or no movement at all. The scene's startPlay runs the delayed
 * target lookup first, then sets the mode and applies it. Mode and game state are globals, which
 * the scene resets when it is built and destroyed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "CameraTestSupport.h"
#include "camera/CameraMath.h"

namespace {

TEST(CameraRigModes, EachModeSetsItsTargetAndFollowSettings) {
    RigScene s;
    FakeCameraLevel level;
    s.place("StationViewLeft", {5, 5, 5});
    s.place("StationViewRight", {-5, 5, 5});
    auto& previous = s.place("PreviousTarget", {0, 0, 0});
    // Eight frames let the named targets be found before the first row uses them.
    s.frames(8);

    // nullopt: the value the mode leaves as it was.
    struct Case {
        e_CAMERA_MODE mode;
        bool leftPlatform;
        bool crashPoint;  // a "LevelFailedCameraView" exists
        const char* target;
        std::optional<float> distance, height, yawOffset, rotationDamping, heightDamping;
    };
    const std::optional<float> same;
    // A crash without its own point falls back to the free-hand target, and that row must precede
    // the one that creates the point, since the object stays for the rest of the loop.
    const Case cases[] = {
        {e_CAMERA_MODE::FreeHandView, true, false, "FreeHandDriverView", 10, 3.5f, 10, 3, 2},
        {e_CAMERA_MODE::DriverView, true, false, "DriverView", 1, 0, 0, 100, 100},
        {e_CAMERA_MODE::StationView, true, false, "StationViewLeft", 10, 5, same, same, same},
        {e_CAMERA_MODE::StationView, false, false, "StationViewRight", 10, 5, same, same, same},
        {e_CAMERA_MODE::CrashView, true, false, "FreeHandDriverView", 5, 5, 0, 1, 2},
        {e_CAMERA_MODE::CrashView, true, true, "LevelFailedCameraView", 5, 5, 0, 1, 2},
        {e_CAMERA_MODE::TrainFullView, true, false, "TrainFullView", same, same, 0, same, same},
        {e_CAMERA_MODE::InitialView, true, false, "PreviousTarget", same, same, same, same, same},
        {e_CAMERA_MODE::LevelCompleteView, true, false, "PreviousTarget", same, same, same, same, same},
        {e_CAMERA_MODE::BridgeView_1, true, false, "PreviousTarget", same, same, same, same, same},
        {e_CAMERA_MODE::FrontView, true, false, "PreviousTarget", same, same, same, same, same},
        {e_CAMERA_MODE::BridgeView_2, true, false, "PreviousTarget", same, same, same, same, same},
    };
    engine::GameObject* crashPoint = nullptr;
    for (const Case& c : cases) {
        const char* mode = CameraSmoothFollowWithRotation::ModeName(c.mode);
        if (c.crashPoint && !crashPoint) crashPoint = &s.place("LevelFailedCameraView", {9, 0, 9});
        level.leftSide = c.leftPlatform;
        auto& rig = *s.rig;
        rig.target = &previous;
        // These settings start from values that no row expects, so a field the mode leaves alone
        // still reads -1, -2, 7, -3 or -4.
        rig.distance = -1;
        rig.height = -2;
        rig.rotationOffSet = {7, 7, 7};
        rig.rotationDamping = -3;
        rig.heightDamping = -4;
        GlobalVariables::mCameraMode = c.mode;
        rig.SetTargetForCameraToFollow();

        ASSERT_NE(rig.target, nullptr) << mode;
        EXPECT_EQ(rig.target->name(), c.target) << mode;
        EXPECT_FLOAT_EQ(rig.distance, c.distance.value_or(-1)) << mode;
        EXPECT_FLOAT_EQ(rig.height, c.height.value_or(-2)) << mode;
        EXPECT_FLOAT_EQ(rig.rotationOffSet.y, c.yawOffset.value_or(7)) << mode;
        EXPECT_FLOAT_EQ(rig.rotationDamping, c.rotationDamping.value_or(-3)) << mode;
        EXPECT_FLOAT_EQ(rig.heightDamping, c.heightDamping.value_or(-4)) << mode;
    }
    EXPECT_EQ(s.rig->_tLevelFailedView, crashPoint);
}

TEST(CameraRigModes, DriverViewSnapsToTheCabAtOnceAndFollowsOneUnitBehind) {
    RigScene s;
    s.startPlay(e_CAMERA_MODE::DriverView);
    const auto& cab = s.runtime.find("DriverView")->transform();
    // No frame has run since the mode was applied, so this pose comes from
    // SetTargetForCameraToFollow itself.
    EXPECT_NEAR(glm::distance(s.cameraPosition(), cab.position()), 0.0f, 1e-4f);
    EXPECT_NEAR(angleBetween(s.cameraRotation(), cab.rotation()), 0.0f, 0.05f);

    s.frame();
    // Distance 1 and height 0 put the camera one unit back along the cab's yaw of 15 degrees, at
    // the cab's own height.
    const glm::vec3 expected = cab.position() + engine::quatFromEulerDegrees({0, 15, 0}) * glm::vec3(0, 0, -1);
    EXPECT_NEAR(glm::distance(s.cameraPosition(), expected), 0.0f, 1e-3f);
}

TEST(CameraRigModes, FreeHandViewSettlesBehindTheTrainTurnedByTheYawOffset) {
    RigScene s;
    s.startPlay(e_CAMERA_MODE::FreeHandView);
    s.frames(64 * 8);
    const glm::vec3 t = s.runtime.find("FreeHandDriverView")->transform().position();
    // Target yaw 30 less the offset of 10.
    glm::vec3 expected = t + engine::quatFromEulerDegrees({0, 20, 0}) * glm::vec3(0, 0, -10);
    expected.y = t.y + 3.5f;
    EXPECT_NEAR(glm::distance(s.cameraPosition(), expected), 0.0f, 0.01f);
    const glm::vec3 forward = s.cameraObject->transform().forward();
    EXPECT_NEAR(glm::dot(forward, glm::normalize(t - s.cameraPosition())), 1.0f, 1e-4f) << "looks at the train";
}

TEST(CameraRigModes, FollowTakesTheShorterWayRound) {
    RigScene s;
    s.startPlay(e_CAMERA_MODE::FreeHandView);
    s.frames(64 * 8);
    // The train turns from 30 to 350 degrees: the camera should swing back through 0,
    // not forward through 180.
    s.runtime.find("FreeHandDriverView")->transform().setEulerAngles({0, 350, 0});
    s.frame();
    // The new goal is 350 - 10 = 340, or -20: 40 degrees away from 20 through 0, and 320 the other
    // way. The signed form keeps a yaw just below 360 from passing as a large positive one.
    const float yaw = camera_math::signedDegrees(s.cameraObject->transform().eulerAngles().y);
    EXPECT_LT(yaw, 20.0f);
    EXPECT_GT(yaw, 0.0f);
}

TEST(CameraRigModes, StationAndWholeTrainShotsCopyTheirTargetExactly) {
    for (auto mode : {e_CAMERA_MODE::StationView, e_CAMERA_MODE::TrainFullView}) {
        RigScene s;
        // The scene has no level to ask for the platform side, and the left point is the one the
        // rig is expected to take.
        auto& station = s.place("StationViewLeft", {3, 4, 5}, 70);
        s.startPlay(mode);
        s.frame();
        const auto& t =
            mode == e_CAMERA_MODE::StationView ? station.transform() : s.runtime.find("TrainFullView")->transform();
        const char* name = CameraSmoothFollowWithRotation::ModeName(mode);
        EXPECT_NEAR(glm::distance(s.cameraPosition(), t.position()), 0.0f, 1e-4f) << name;
        EXPECT_NEAR(angleBetween(s.cameraRotation(), t.rotation()), 0.0f, 0.05f) << name;
    }
}

TEST(CameraRigModes, CrashViewCirclesTheCrashPoint) {
    RigScene s;
    auto& crash = s.place("LevelFailedCameraView", {10, 0, 10});
    s.startPlay(e_CAMERA_MODE::CrashView);
    s.frames(40);
    // 40 frames x 0.25 = 10, counted up from the 0 that entering the crash view sets.
    EXPECT_FLOAT_EQ(s.rig->rotationOffSet.y, 10.0f) << "a quarter degree a frame";
    const glm::vec3 before = s.cameraPosition();
    s.frames(40);
    const glm::vec3 after = s.cameraPosition();
    // Height is left out, so the 5 units are measured as a horizontal radius around the crash
    // point.
    auto flat = [&](glm::vec3 p) { return glm::length(glm::vec2(p.x - 10, p.z - 10)); };
    EXPECT_NEAR(flat(after), 5.0f, 1e-3f);
    EXPECT_GT(glm::distance(before, after), 0.1f) << "still turning";
    EXPECT_NEAR(glm::dot(s.cameraObject->transform().forward(), glm::normalize(crash.transform().position() - after)),
                1.0f, 1e-4f);
}

TEST(CameraRigModes, BridgeCopyTakesThePositionAndTurnsTowardTheRotation) {
    RigScene s;
    s.startPlay(e_CAMERA_MODE::FreeHandView);
    s.cameraObject->transform().setRotation(glm::quat(1, 0, 0, 0));
    // The target is set by hand because this mode picks none itself, as the table of modes above
    // shows.
    s.rig->target = s.runtime.find("BridgeView_1");  // yaw 45
    GlobalVariables::mCameraMode = e_CAMERA_MODE::BridgeView_1;
    // The turn factor works out as 150 x dt: 1/300 s gives 0.5, so 22.5 of the 45 degrees; 1/64 s
    // gives 2.34, which acts as 1.
    s.frame(1.0f / 300.0f);  // factor 0.5
    EXPECT_NEAR(glm::distance(s.cameraPosition(), s.rig->target->transform().position()), 0.0f, 1e-4f);
    EXPECT_NEAR(angleBetween(s.cameraRotation(), glm::quat(1, 0, 0, 0)), 22.5f, 0.1f);
    s.frame();  // 1/64 s: factor above 1 turns all the way
    EXPECT_NEAR(angleBetween(s.cameraRotation(), s.rig->target->transform().rotation()), 0.0f, 0.05f);
}

TEST(CameraRigModes, ModesWithoutBehaviourAndAMissingTargetLeaveTheCameraAlone) {
    RigScene s;
    s.startPlay(e_CAMERA_MODE::FreeHandView);
    s.frames(4);
    // FreeHandView comes last because its pass clears the target for good; the modes before it
    // must hold still even with a target set.
    for (auto mode : {e_CAMERA_MODE::InitialView, e_CAMERA_MODE::LevelCompleteView, e_CAMERA_MODE::FrontView,
                      e_CAMERA_MODE::BridgeView_2, e_CAMERA_MODE::FreeHandView}) {
        GlobalVariables::mCameraMode = mode;
        if (mode == e_CAMERA_MODE::FreeHandView) s.rig->target = nullptr;
        const glm::vec3 before = s.cameraPosition();
        s.frames(10);
        EXPECT_EQ(s.cameraPosition(), before) << CameraSmoothFollowWithRotation::ModeName(mode);
    }
}

}  // namespace
