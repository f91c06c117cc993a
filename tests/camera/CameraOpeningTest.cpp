/*
 * Follows the level's opening from the first frame to the start of play: the camera stands at the
 * shots Pos1, Pos2 and Pos3 in turn, then the rig switches to the free-hand view. Time is counted
 * in frames of 1/64 s, so shot changes and the handover can be checked to the exact frame. Play is
 * started through the level link when a fake level is registered, and the rig reaches the same
 * state without one.
 */
#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "simulation/TrainMovementScript.h"

namespace {

// The frame number serves the failure message alone; the caller must already have advanced the
// scene to that frame.
void expectAt(const RigScene& s, const char* shot, int frame) {
    const auto& t = s.runtime.find(shot)->transform();
    EXPECT_NEAR(glm::distance(s.cameraPosition(), t.position()), 0.0f, 1e-4f) << shot << " at frame " << frame;
    EXPECT_NEAR(angleBetween(s.cameraRotation(), t.rotation()), 0.0f, 0.05f) << shot << " at frame " << frame;
}

TEST(CameraOpening, FirstFrameResetsTheLevelAndSetsCullingAndDragRectangle) {
    RigScene s;
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;  // left over from the last level
    s.frame();
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::InitialView);
    ASSERT_EQ(s.rig->_arrInitialViewList.size(), 3u);
    EXPECT_EQ(s.rig->_arrInitialViewList[2]->name(), "Pos3");

    for (int layer = 0; layer < engine::Camera::kLayerCount; ++layer)
        EXPECT_FLOAT_EQ(s.camera->layerCullDistances()[static_cast<std::size_t>(layer)],
                        layer >= 8 && layer <= 11 ? 200.0f : 0.0f)
            << "layer " << layer;

    // On the 1000 x 800 test screen the right limit is 1000 - 111.1 = 888.9 and the upper one 720.
    EXPECT_FLOAT_EQ(s.rig->XTouchSwipeLowerLimit, 100.0f);
    EXPECT_FLOAT_EQ(s.rig->XTouchSwipeHighrLimit, 1000.0f - 1000.0f / 9.0f);
    EXPECT_FLOAT_EQ(s.rig->YTouchSwipeLowerLimit, 100.0f);
    EXPECT_FLOAT_EQ(s.rig->YTouchSwipeHigherLimit, 720.0f);

    EXPECT_EQ(s.rig->_tFreeHandView, nullptr) << "targets are looked up a moment later";
    // Eight frames, 0.125 s in total, cover the delayed lookup; startPlay in the shared scene
    // relies on the same count.
    s.frames(7);
    ASSERT_NE(s.rig->_tFreeHandView, nullptr);
    EXPECT_EQ(s.rig->_tFreeHandView->name(), "FreeHandDriverView");
    EXPECT_EQ(s.rig->_tDriverView->name(), "DriverView");
    EXPECT_EQ(s.rig->_tBridgeView1->name(), "BridgeView_1");
    EXPECT_EQ(s.rig->_tTrainFullView->name(), "TrainFullView");
}

TEST(CameraOpening, ThreeShotsCloseTheDoorsAndStartPlayAfterThreeAndAHalfSeconds) {
    RigScene s;
    FakeCameraLevel level;
    auto& train = s.runtime.createObject("Train");
    auto& script = train.addComponent<TrainMovementScript>();
    auto& door = train.createChild("DoorLF");
    script._CompartmentDoors.push_back({&door, nullptr, nullptr, nullptr});
    script._fDoorOpenXVal = 1.0f;
    script._fDoorOpenZVal = 0.5f;
    const glm::vec3 open{-1.0f, 0.0f, 0.5f};  // the train starts with its doors open

    s.frame();
    expectAt(s, "Pos1", 1);
    // A shot's time runs out on frame 64, but the camera takes the next pose one frame later,
    // hence Pos1 at 64 and Pos2 at 65.
    s.frames(63);  // 1 s
    expectAt(s, "Pos1", 64);
    s.frame();
    expectAt(s, "Pos2", 65);
    s.frames(62);
    EXPECT_NEAR(glm::distance(door.transform().localPosition(), open), 0.0f, 1e-4f) << "doors still open at 1.98 s";
    s.frame();  // 2 s: the last shot begins and the doors start closing
    EXPECT_FLOAT_EQ(s.rig->mf_TargetTimerForCameraChange, 1.5f);
    s.frame();
    expectAt(s, "Pos3", 129);
    s.frames(40);
    EXPECT_NEAR(glm::length(door.transform().localPosition()), 0.0f, 1e-4f) << "doors shut";

    // Frame 169 plus 54 is 223, one short of 224 = 3.5 x 64, where 1 + 1 + 1.5 s have passed.
    s.frames(223 - 169);
    EXPECT_EQ(level.playStarts, 0);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
    expectAt(s, "Pos3", 223);
    s.frame();  // 3.5 s
    EXPECT_EQ(level.playStarts, 1);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
    ASSERT_NE(s.rig->target, nullptr);
    EXPECT_EQ(s.rig->target->name(), "FreeHandDriverView");
    s.frames(100);
    EXPECT_EQ(level.playStarts, 1) << "the opening runs once";
}

TEST(CameraOpening, AMissingShotShortensTheTourAndPlayStartsWithoutALevelController) {
    RigScene s;
    // Renaming before any frame runs leaves the rig two shots to collect; the last one still gets
    // 1.5 s, so play starts at frame 160, 2.5 s in.
    s.runtime.find("Pos2")->setName("NotAShot");
    s.frames(64);
    expectAt(s, "Pos1", 64);
    s.frame();
    expectAt(s, "Pos3", 65);
    EXPECT_FLOAT_EQ(s.rig->mf_TargetTimerForCameraChange, 1.5f);
    s.frames(94);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
    s.frame();  // 1 s + 1.5 s
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
}

}  // namespace
