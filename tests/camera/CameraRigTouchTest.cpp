/*
 * Feeds scripted fingers to the camera rig and reads back the orbit angle, height and touch state.
 * A test queues touch events, runs a frame so that the rig sees them, and then checks the result.
 * In the free-hand view a sideways drag gives the yaw a speed that decays, while in the cab view
 * the yaw depends on the distance from where the finger went down and returns to zero on lift.
 */
#include <gtest/gtest.h>

#include "CameraTestSupport.h"

namespace {

// Drag rectangle on the 1000 x 800 test screen: x in (100, 888.9), y in (100, 720).

TEST(CameraRigTouch, FreeOrbitHeightStaysBetweenThreeAndAHalfAndTenHoweverFarTheDrag) {
    RigScene s;
    s.startPlay(e_CAMERA_MODE::FreeHandView);
    s.touchDown({500, 400});
    s.frame();
    EXPECT_TRUE(s.rig->isSingleTouch);
    float lowest = 100, highest = -100;
    auto drag = [&](float y) {
        s.touchMove({500, y});
        s.frame();
        lowest = std::min(lowest, s.rig->height);
        highest = std::max(highest, s.rig->height);
    };
    // Every y lies strictly between 100 and 720, so the finger stays inside the rectangle
    // throughout, and the jumps are long enough to reach both height limits.
    for (float y : {200.0f, 150.0f, 110.0f, 300.0f, 700.0f, 710.0f, 300.0f, 120.0f}) drag(y);
    for (int i = 0; i < 5; ++i) drag(i % 2 ? 110.0f : 700.0f);
    EXPECT_FLOAT_EQ(lowest, 3.5f);
    EXPECT_FLOAT_EQ(highest, 10.0f);
    EXPECT_EQ(s.rig->rotationOffSet.x, 0.0f);
}

TEST(CameraRigTouch, FreeOrbitFlickKeepsTurningAfterTheFingerLifts) {
    RigScene s;
    s.startPlay(e_CAMERA_MODE::FreeHandView);
    s.touchDown({400, 400});
    s.frame();
    s.touchMove({500, 400});  // 100 px right: xOffset 10, decaying
    s.frame();
    // The mode's yaw of 10 loses the speed after one decay, 10 x 0.9 = 9, leaving 1.
    EXPECT_FLOAT_EQ(s.rig->rotationOffSet.y, 10.0f - 9.0f);
    s.touchUp({500, 400});
    s.frame();
    EXPECT_FALSE(s.rig->isSingleTouch);
    const float atLift = s.rig->rotationOffSet.y;
    s.frame();
    // Two frames after the move the speed has decayed three times, 10 x 0.729 = 7.29, and still
    // turns the view with no finger down.
    EXPECT_NEAR(s.rig->rotationOffSet.y, atLift - 10.0f * 0.9f * 0.9f * 0.9f, 1e-4f);
}

TEST(CameraRigTouch, FreeOrbitDragsOnlyStartInsideTheRectangleAndNeedOneFinger) {
    struct Case {
        const char* what;
        glm::vec2 down;
    };
    for (Case c : {Case{"left margin", {50, 400}},
                   {"right margin", {950, 400}},
                   {"bottom margin", {500, 60}},
                   {"top margin", {500, 790}},
                   {"on the edge", {100, 400}}}) {
        RigScene s;
        s.startPlay(e_CAMERA_MODE::FreeHandView);
        s.touchDown(c.down);
        s.frame();
        // The finger enters the rectangle here and moves on inside it, yet no drag begins, because
        // the starting point decides; x = 100 itself counts as outside.
        s.touchMove({500, 400});
        s.frame();
        s.touchMove({700, 200});
        s.frame();
        EXPECT_FALSE(s.rig->isSingleTouch) << c.what;
        EXPECT_FLOAT_EQ(s.rig->rotationOffSet.y, 10.0f) << c.what;
        EXPECT_FLOAT_EQ(s.rig->height, 3.5f) << c.what;
    }

    RigScene s;
    s.startPlay(e_CAMERA_MODE::FreeHandView);
    s.touchDown({400, 400});
    s.frame();
    s.touchDown({600, 400}, 2);  // a second finger ends the drag
    s.frame();
    EXPECT_FALSE(s.rig->isSingleTouch);
}

TEST(CameraRigTouch, CabViewTurnsAtMostTwentyDegreesAndSnapsBackOnLift) {
    RigScene s;
    s.startPlay(e_CAMERA_MODE::DriverView);
    s.touchDown({500, 400});
    s.frame();
    EXPECT_TRUE(s.rig->_bIsTouch);
    struct Step {
        float x;
        float yaw;
        const char* what;
    };
    // Yaw is (x - 500) / 10 held to 20 either way: 800 gives 30, cut to 20, and 150 gives -35, cut
    // to -20. At 950 the finger is past 888.9, so the last yaw of 5 stays.
    for (Step step : {Step{600, 10, "10 px per degree"},
                      {800, 20, "clamped right"},
                      {300, -20, "exactly the limit"},
                      {150, -20, "clamped left"},
                      {550, 5, "back inside"},
                      {950, 5, "outside: ignored"},
                      {888, 20, "clamped right at the edge"}}) {
        s.touchMove({step.x, 400});
        s.frame();
        EXPECT_FLOAT_EQ(s.rig->rotationOffSet.y, step.yaw) << step.what;
    }
    EXPECT_FLOAT_EQ(s.rig->rotationOffSet.x, 38.8f) << "the X offset is not clamped";
    s.touchUp({888, 400});
    s.frame();
    EXPECT_FALSE(s.rig->_bIsTouch);
    EXPECT_FLOAT_EQ(s.rig->rotationOffSet.y, 0.0f);
}

TEST(CameraRigTouch, FirstTouchTrackingFollowsOnlyTheFingerThatStartedIt) {
    RigScene s;
    s.startPlay(e_CAMERA_MODE::DriverView);
    s.touchDown({300, 300});
    s.frame();
    EXPECT_EQ(s.rig->_touchPhaseInScreen, engine::TouchPhase::Began);
    EXPECT_EQ(s.rig->_touchPosInScreen, glm::vec3(300, 300, 0));
    // A finger that rests gives Moved too, so that phase means still down, not that the position
    // changed.
    s.frame();  // held still
    EXPECT_EQ(s.rig->_touchPhaseInScreen, engine::TouchPhase::Moved);
    s.touchUp({310, 300});
    s.frame();
    EXPECT_EQ(s.rig->_touchPhaseInScreen, engine::TouchPhase::Ended);
    EXPECT_EQ(s.rig->_touchPosInScreen, glm::vec3(310, 300, 0));
    EXPECT_FALSE(s.rig->_bIsTouch);
}

}  // namespace
