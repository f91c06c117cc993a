/*
 * Checks how a camera zone takes the view over through SetCameraToStatic and gives it back. The
 * call stores the new mode; for the cab view it snaps the rig to its target, and for the bridge
 * view it holds the rig and passes the train to a CameraController on the same object, if there is
 * one. ReleaseStaticCamera ends the hold, after which the caller sets the mode and reapplies the
 * target.
 */
#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "camera/CameraController.h"

namespace {

TEST(CameraStatic, ZoneWithoutItsOwnPointPinsTheCabView) {
    RigScene s;
    s.startPlay(e_CAMERA_MODE::FreeHandView);
    s.frames(10);
    s.rig->SetCameraToStatic(nullptr, e_CAMERA_MODE::DriverView);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::DriverView);
    EXPECT_FALSE(s.rig->HoldCameraScript);
    ASSERT_NE(s.rig->target, nullptr);
    EXPECT_EQ(s.rig->target->name(), "DriverView");
    EXPECT_NEAR(glm::distance(s.cameraPosition(), s.rig->target->transform().position()), 0.0f, 1e-4f);
}

TEST(CameraStatic, BridgeZoneHandsTheCameraToTheControllerUntilTheLevelReleasesIt) {
    RigScene s;
    auto& controller = s.cameraObject->addComponent<CameraController>();
    s.startPlay(e_CAMERA_MODE::FreeHandView);
    // Side 1 is written after startPlay, whose first frame draws a random side.
    controller.camRand = 1;
    s.frames(64);
    auto& bridgePoint = s.runtime.find("BridgeView_1")->transform();
    auto& train = s.runtime.find("FreeHandDriverView")->transform();

    s.rig->SetCameraToStatic(&bridgePoint, e_CAMERA_MODE::BridgeView_1);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::BridgeView_1);
    EXPECT_TRUE(s.rig->HoldCameraScript);
    EXPECT_EQ(controller.Target, &train.gameObject());
    EXPECT_TRUE(controller.isAnimating);

    // Held, the rig no longer pulls the camera behind the train: it settles at the
    // controller's side offset instead.
    s.frames(64 * 6);
    const glm::vec3 t = train.position();
    // 48 - 58 x 0.04 = 45.68, the side 1 offset, so with the train at (100, 0, 50) the camera
    // rests at (145.68, 5, 30).
    const glm::vec3 settled{t.x + 48.0f - 58.0f * 0.04f, t.y + 5.0f, t.z - 20.0f};
    EXPECT_NEAR(glm::distance(s.cameraPosition(), settled), 0.0f, 0.05f);

    // Leaving the zone: the level releases the hold and restores its view.
    s.rig->ReleaseStaticCamera();
    GlobalVariables::mCameraMode = e_CAMERA_MODE::FreeHandView;
    s.rig->SetTargetForCameraToFollow();
    s.frames(64 * 8);
    const glm::vec3 p = s.cameraPosition();
    // A controller still pulling would keep the camera some 45 units to the side instead of the
    // rig's 10.
    EXPECT_NEAR(glm::length(glm::vec2(p.x - t.x, p.z - t.z)), 10.0f, 0.05f);
    EXPECT_NEAR(p.y, t.y + 3.5f, 0.05f);
}

TEST(CameraStatic, OtherModesAreOnlyStored) {
    RigScene s;
    s.startPlay(e_CAMERA_MODE::FreeHandView);
    auto* before = s.rig->target;
    s.rig->SetCameraToStatic(nullptr, e_CAMERA_MODE::FrontView);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FrontView);
    EXPECT_EQ(s.rig->target, before);
    EXPECT_FALSE(s.rig->HoldCameraScript);
}

TEST(CameraStatic, BridgeZoneWithoutAControllerStillHoldsTheRig) {
    RigScene s;
    s.startPlay(e_CAMERA_MODE::FreeHandView);
    s.frames(4);
    s.rig->SetCameraToStatic(&s.runtime.find("BridgeView_1")->transform(), e_CAMERA_MODE::BridgeView_1);
    // Read after the call, so this covers the later frames: the rig is held and no controller
    // moves the object.
    const glm::vec3 before = s.cameraPosition();
    s.frames(20);
    EXPECT_EQ(s.cameraPosition(), before);
}

}  // namespace
