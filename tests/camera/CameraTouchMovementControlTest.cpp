/*
 * Drives the touch-controlled orbit camera with one or two scripted fingers, and with keys, and
 * checks pitch, zoom and target after whole frames. One finger turns the camera around its target
 * at a constant radius; two fingers change the field of view through a zoom speed that decays.
 * Pinching counts while both fingers are inside the middle band of the screen. The control takes
 * its target in the first frame, and a later change of mode goes through
 * OnChangeCameraButtonClick.
 */
#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "camera/CameraTouchMovementControl.h"

namespace {

// Touch band on the 1000-pixel-wide test screen: 250 < x < 750.
struct OrbitScene : CameraWorld {
    OrbitScene() {
        orbitTarget = &place("FreeHandPos", {0, 0, 0});
        auto& cam = runtime.createObject("OrbitCamera");
        camera = &cam.addComponent<engine::Camera>();
        control = &cam.addComponent<CameraTouchMovementControl>();
        // Target and starting pitch must be in place before the frame() below, in which the
        // control records both.
        control->_tFreeHandPos = orbitTarget;
        cam.transform().setEulerAngles({30, 0, 0});
        self = &cam;
        frame();
    }
    // Both moves are queued for the same frame, so the control sees the finger gap with both new
    // positions at once.
    void pinch(glm::vec2 a, glm::vec2 b) {
        touchMove(a, 1);
        touchMove(b, 2);
        frame();
    }
    engine::GameObject* orbitTarget = nullptr;
    engine::GameObject* self = nullptr;
    engine::Camera* camera = nullptr;
    CameraTouchMovementControl* control = nullptr;
};

TEST(CameraTouchMovementControl, FirstFrameRecordsBandStartPoseAndTarget) {
    OrbitScene s;
    EXPECT_FLOAT_EQ(s.control->touchLeftLimit, 250.0f);
    EXPECT_FLOAT_EQ(s.control->touchRightLimit, 750.0f);
    EXPECT_EQ(s.control->target, s.orbitTarget);
    EXPECT_EQ(CameraTouchMovementControl::Instance, s.control);
    EXPECT_NEAR(s.control->CameraStartAngle.w, engine::quatFromEulerDegrees({30, 0, 0}).w, 1e-5f);
}

TEST(CameraTouchMovementControl, PitchStaysBetweenTenAndEightyAndOrbitKeepsTheRadius) {
    OrbitScene s;
    s.touchDown({500, 400});
    s.frame();
    float lowest = 90, highest = -90;
    for (float y : {700.0f, 100.0f, 750.0f, 50.0f, 600.0f, 0.0f, 799.0f}) {
        s.touchMove({500, y});
        s.frame();
        for (int i = 0; i < 3; ++i) {
            s.frame();
            lowest = std::min(lowest, s.control->eulerAngle.x);
            highest = std::max(highest, s.control->eulerAngle.x);
        }
    }
    EXPECT_FLOAT_EQ(lowest, 10.0f);
    EXPECT_FLOAT_EQ(highest, 80.0f);
    // The target sits at the origin, so the length of the position is the orbit radius.
    EXPECT_NEAR(glm::length(s.self->transform().position()), 10.0f, 1e-3f);
}

TEST(CameraTouchMovementControl, FieldOfViewStaysBetweenTwentyFiveAndSeventyFive) {
    OrbitScene s;
    s.touchDown({300, 400}, 1);
    s.touchDown({700, 400}, 2);
    s.frame();
    for (int i = 0; i < 6; ++i) {  // fingers together and apart: the view widens, then narrows
        s.pinch({490, 400}, {510, 400});
        s.frames(2);
        EXPECT_LE(s.camera->fieldOfView, 75.0f);
        s.pinch({300, 400}, {700, 400});
    }
    // Sixty still frames at 0.9 each shrink the leftover zoom speed to about 0.002 of its value,
    // so it no longer disturbs the next readings.
    s.frames(60);
    float lowest = 100, highest = 0;
    for (int i = 0; i < 10; ++i) {
        // The first pass closes the gap from 400 to 20 px; the later passes repeat the same
        // positions, so the view moves on by the decaying speed alone.
        s.pinch({490, 400}, {510, 400});
        highest = std::max(highest, s.camera->fieldOfView);
    }
    for (int i = 0; i < 10; ++i) {
        s.pinch({300, 400}, {700, 400});
        s.pinch({260, 400}, {740, 400});
        lowest = std::min(lowest, s.camera->fieldOfView);
        s.pinch({300, 400}, {700, 400});
    }
    EXPECT_FLOAT_EQ(highest, 75.0f);
    EXPECT_GE(lowest, 25.0f);
    EXPECT_LT(lowest, 60.0f);
}

TEST(CameraTouchMovementControl, PinchWithAFingerOutsideTheBandOnlyLetsTheOldZoomDecay) {
    OrbitScene s;
    // Starting at 30 leaves room below the limit of 75 for steps of 9 and 8.1, which clamping
    // would otherwise cut short.
    s.control->fieldOfView = 30;
    s.touchDown({400, 400}, 1);
    s.touchDown({600, 400}, 2);
    s.frame();
    s.pinch({450, 400}, {550, 400});  // 100 px closer: velocity 10, decayed to 9
    EXPECT_TRUE(s.control->isMultiTouchEnabled);
    EXPECT_FLOAT_EQ(s.control->diffInMag, 9.0f);
    const float fov = s.camera->fieldOfView;
    s.pinch({200, 400}, {550, 400});  // one finger leaves the band while moving
    EXPECT_FALSE(s.control->isMultiTouchEnabled);
    // The gap grew from 100 to 350 px, but with a finger at x = 200 that change is ignored and the
    // speed just decays, 9 x 0.9 = 8.1.
    EXPECT_FLOAT_EQ(s.control->diffInMag, 8.1f);
    EXPECT_FLOAT_EQ(s.camera->fieldOfView, fov + 8.1f);
}

TEST(CameraTouchMovementControl, CabAndStationModesCopyTheirTargetAtSixtyDegrees) {
    for (auto mode : {CAMERA_MODE::DriverView, CAMERA_MODE::StationView}) {
        OrbitScene s;
        auto& point = s.place("Point", {4, 5, 6}, 33);
        s.control->eCAMERAMODE = mode;
        if (mode == CAMERA_MODE::DriverView)
            s.control->_tDriverView = &point;
        else
            s.control->_tStationView = &point;
        s.control->OnChangeCameraButtonClick();
        // A value other than 60 shows that the frame itself sets the view.
        s.camera->fieldOfView = 40;
        s.frame();
        EXPECT_EQ(s.control->target, &point);
        EXPECT_NEAR(glm::distance(s.self->transform().position(), point.transform().position()), 0.0f, 1e-4f);
        EXPECT_NEAR(angleBetween(s.self->transform().rotation(), point.transform().rotation()), 0.0f, 0.05f);
        EXPECT_FLOAT_EQ(s.camera->fieldOfView, 60.0f);
    }
}

TEST(CameraTouchMovementControl, WAndSSlideTheOrbitTarget) {
    OrbitScene s;
    s.next([](engine::Input& in) { in.pressKey(engine::Key::W); });
    s.frames(3);
    // The key stays down without new events, so three frames of 0.1 give 0.3; five frames of S
    // then give 0.3 - 0.5 = -0.2.
    EXPECT_NEAR(s.orbitTarget->transform().position().z, 0.3f, 1e-5f);
    s.next([](engine::Input& in) {
        in.releaseKey(engine::Key::W);
        in.pressKey(engine::Key::S);
    });
    s.frames(5);
    EXPECT_NEAR(s.orbitTarget->transform().position().z, -0.2f, 1e-5f);
}

TEST(CameraTouchMovementControl, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // -800 + 360 = -440, clamped to -360; a second wrap would give -80 and fail. 360 is left as it
    // is, because wrapping starts beyond it.
    for (Case c : {Case{370, 0, 90, 10},
                   {-370, -90, 0, -10},
                   {45, 10, 80, 45},
                   {5, 10, 80, 10},
                   {100, 10, 80, 80},
                   {-800, -360, 360, -360},
                   {360, 0, 360, 360}}) {
        EXPECT_FLOAT_EQ(CameraTouchMovementControl::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

}  // namespace
