/*
 * Checks signals, switches and path lights one at a time, without a driven train. Some tests build
 * a small level through LevelWorldBuilder or TrackBuilder, others put a single component on a bare
 * object and set its fields by hand. Time passes only through TrainWorld's run and the runtime's
 * tick, so each expectation holds at a known moment after the step before it. For signals a
 * kinematic box named Engine is pushed through the volumes, while the switch and path swap
 * handlers are called directly.
 */
#include <gtest/gtest.h>

#include "TrainTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/PathEnabler_arj.h"
#include "simulation/TrackBuilder.h"
#include "simulation/TrackChangeHandler.h"
#include "simulation/TrackChangerIndicator.h"
#include "simulation/TrainCollisionHandler.h"
#include "simulation/TrainSignalController.h"
#include "simulation/TriggerPropertiesForTrain.h"

namespace {

using engine::GameObject;

// A straight line with one signal at 400 m (turning red at 300 m) and a station.
LevelLayout oneSignal(float redTime) {
    LevelLayout l;
    l.level = 1;
    // A straight has only a length. The curves further down leave the length at 0 and give radius
    // and angle instead, from which it follows: 140 m through 16 degrees is about 39 m.
    l.route.segments = {{TrackSegment::Kind::Straight, 800.0f, 0, 0, false}};
    l.trainStart = 80.0f;
    l.stations = {{700.0f, LevelLayout::Side::Left}};
    // The order is the signal's place, the alert's place, then the red time, so the alert comes
    // second although the engine meets it first.
    l.signals = {{400.0f, 300.0f, redTime}};
    return l;
}

// A box named "Engine" with the engine's handler, slid along the line by hand.
struct SlidingEngine {
    explicit SlidingEngine(engine::Runtime& rt) : object(rt.createObject("Engine")) {
        auto& body = object.addComponent<engine::Rigidbody>();
        // Kinematic, so that only driveTo moves the box and neither gravity nor contacts disturb
        // its timing.
        body.setIsKinematic(true);
        object.addComponent<engine::BoxCollider>().setSize({2.4f, 3.0f, 8.0f});
        object.addComponent<TrainCollisionHandler>().IsEngine = true;
        // A height of 1.5 is half the box's 3 m, which rests it on the ground, and 150 leaves it
        // well before the alert at 300.
        object.transform().setPosition({0.0f, 1.5f, 150.0f});
    }
    // Front of the engine to `z`, at `speed` metres a second.
    void driveTo(TrainWorld& w, float z, float speed) {
        const float dt = 1.0f / 60.0f;
        // The box is 8 m long, so its front is 4 m ahead of its position. A tick follows every
        // small step, about 0.42 m at 25 m/s, so the volumes on the way are entered and not jumped
        // over. If the front is already at z, nothing moves and no time passes.
        while (object.transform().position().z + 4.0f < z) {
            glm::vec3 p = object.transform().position();
            p.z += speed * dt;
            object.transform().setPosition(p);
            w.runtime.tick(dt);
        }
    }
    // The runtime owns the object and this is only a reference, so the engine must not be used
    // after its world is gone.
    GameObject& object;
};

TEST(Signals, WaitingOutTheRedTimeCostsNothingRunningItCostsOnce) {
    struct Case {
        const char* what;
        float redTime;
        float wait;  // seconds at the signal before going on
        int broken;
    };
    // The engine halts 10 m short, about 3.6 s after the alert, and needs 0.4 s more to the
    // signal. Waiting 6 s brings it there after about 10 s, past a red time of 8. Waiting 2 s
    // brings it there after about 6 s, well inside a red time of 12.
    const Case cases[] = {
        // From the alert to the signal takes the engine 4 s.
        {"waited out", 8.0f, 6.0f, 0},
        {"passed while red", 8.0f, 0.0f, 1},
        {"left a moment too early", 12.0f, 2.0f, 1},
        {"no red time at all", 0.0f, 0.0f, 0},
    };
    // Each case gets a world of its own, so neither a running red timer nor a count of broken
    // signals reaches the next one.
    for (const Case& c : cases) {
        TrainWorld w;
        FakeLevel level;
        GameObject& levelObject = w.runtime.createObject("Level");
        LevelWorldBuilder::build(levelObject, oneSignal(c.redTime));
        SlidingEngine engine(w.runtime);
        engine.driveTo(w, 390.0f, 25.0f);
        w.run(c.wait);
        // Goes 50 m past the signal, so the whole engine is through and a second count for the
        // same signal would show.
        engine.driveTo(w, 450.0f, 25.0f);
        w.run(0.2f);
        EXPECT_EQ(level.signalsBroken, c.broken) << c.what;
    }
}

TEST(Signals, AspectsFollowTheAlertAndTheRedTime) {
    TrainWorld w;
    auto& alert = w.runtime.createObject("Alert");
    auto& signal = alert.addComponent<TrainSignalController>();
    auto& arm = w.runtime.createObject("Arm");
    auto& red = w.runtime.createObject("Red");
    auto& green = w.runtime.createObject("Green");
    auto& exitVolume = w.runtime.createObject("Exit").addComponent<engine::BoxCollider>();
    // The controller is wired by hand, which gives direct access to the arm, both lamps and the
    // exit volume that a built level would supply.
    signal.mg_signalIndicator = &arm;
    signal.SignalEffect = {&red, &green};
    signal._trainAlertExitCollider = &exitVolume;
    signal.mCurrentSignal = e_TRAIN_SIGNAL::Yellow;
    signal.mf_TargetTime = 3.0f;
    // The arm is set for the starting aspect during the first tick, so it cannot be checked before
    // this.
    w.runtime.tick(1.0f / 60.0f);
    EXPECT_NEAR(arm.transform().localEulerAngles().x, 45.0f, 0.01f) << "the first frame shows the scene's aspect";
    EXPECT_FALSE(red.activeSelf());
    EXPECT_FALSE(green.activeSelf());

    signal.SetSignaltoRed();
    // Long enough for the arm to finish moving from 45 to 0 degrees, and well short of the 3 s red
    // time.
    w.run(0.6f);
    EXPECT_NEAR(arm.transform().localEulerAngles().x, 0.0f, 0.01f);
    EXPECT_TRUE(red.activeSelf());
    EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Yellow) << "turning red leaves the aspect field alone";
    // The exit volume is what makes running the signal cost something, so it has to be on for as
    // long as the signal is red.
    EXPECT_TRUE(exitVolume.enabled());

    // With the 0.6 s already run this makes 3.2 s, just past the target of 3.
    w.run(2.6f);  // past the red time
    EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Green);
    EXPECT_FLOAT_EQ(signal.mf_Timer, 0.0f);
    EXPECT_FALSE(exitVolume.enabled()) << "crossing a green signal costs nothing";
    EXPECT_FALSE(red.activeSelf());
    EXPECT_TRUE(green.activeSelf());
    w.run(0.6f);
    // Euler angles are not unique near 90 degrees and may come back in another form, so the angle
    // about x is taken from the quaternion itself.
    const glm::quat q = arm.transform().localRotation();
    EXPECT_NEAR(glm::degrees(2.0f * std::atan2(q.x, q.w)), 90.0f, 0.1f) << "the arm hangs down for clear";
    w.run(5.0f);
    EXPECT_FALSE(green.activeSelf()) << "the green lamp goes out after five seconds";
}

TEST(Signals, TheRedTimerStopsWhileTheGameIsPaused) {
    TrainWorld w;
    auto& signal = w.runtime.createObject("Alert").addComponent<TrainSignalController>();
    signal.mf_TargetTime = 1.0f;
    w.runtime.tick(1.0f / 60.0f);
    signal.SetSignaltoRed();
    w.runtime.clock().setTimeScale(0.0f);
    // Three seconds of ticks, three times the red time, must not move the timer while the time
    // scale is 0.
    w.run(3.0f);
    EXPECT_NE(signal.mCurrentSignal, e_TRAIN_SIGNAL::Green);
    w.runtime.clock().setTimeScale(1.0f);
    // The timer starts counting again here, so 1.2 s is enough to pass the target of 1 s.
    w.run(1.2f);
    EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Green);
}

// True when none of the first count children has a disabled collider. Children without a collider
// are passed over, and one disabled collider is enough for false. The track must have at least
// count children.
bool collidersOn(GameObject& track, std::size_t count) {
    bool on = true;
    for (std::size_t i = 0; i < count; ++i)
        if (auto* c = track.child(i).getComponent<engine::Collider>()) on = on && c->enabled();
    return on;
}

TEST(Switches, StartStraightThrowOnceAndNeverBack) {
    TrainWorld w;
    const TrackPath main({{0, 0, 0}, 0.0f, {{TrackSegment::Kind::Straight, 200.0f, 0, 0, false}}});
    // The branch leaves the main line at 50 m and curves 16 degrees. The same 50 is given to
    // buildSwitch, so that both tracks begin at the same place.
    const TrackPath branch(
        TrackBuilder::branchRoute(main, 50.0f, {{TrackSegment::Kind::Curve, 0, 140.0f, 16.0f, false}}));
    auto& handler = TrackBuilder::buildSwitch(w.runtime.scene(), main, 50.0f, branch, "Switch");
    w.runtime.tick(1.0f / 60.0f);
    EXPECT_TRUE(collidersOn(*handler._CurrentTrack, 2));
    EXPECT_FALSE(collidersOn(*handler._NewTrack, 2));
    // The second throw must leave everything as the first did: a switch that toggled would put the
    // train back on the straight track.
    for (int throws = 0; throws < 2; ++throws) {
        handler.OnChangeTrackClick();
        EXPECT_FALSE(collidersOn(*handler._CurrentTrack, 2)) << "throw " << throws + 1;
        EXPECT_TRUE(collidersOn(*handler._NewTrack, 2)) << "throw " << throws + 1;
    }
    // A switch missing a track does nothing.
    auto& lone = w.runtime.createObject("Lone").addComponent<TrackChangeHandler>();
    // Only the current track is set. It is the one already off, so a handler that acted on half
    // its fields would show up as a change in the checks below.
    lone._CurrentTrack = handler._CurrentTrack;
    lone.OnChangeTrackClick();
    EXPECT_FALSE(collidersOn(*handler._CurrentTrack, 2));
    EXPECT_TRUE(collidersOn(*handler._NewTrack, 2));
}

TEST(Switches, APathSwapAnswersOnlyTheEngine) {
    TrainWorld w;
    auto& volume = w.runtime.createObject("Swap");
    auto& box = volume.addComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    auto& swap = volume.addComponent<PathEnabler_arj>();
    auto& on = w.runtime.createObject("On");
    on.setActive(false);
    auto& off = w.runtime.createObject("Off");
    swap.EnablePaths = {&on};
    swap.DisablePaths = {&off};
    // The name has to match exactly, case included, so "engine" is refused like the other cars.
    // Both lists are checked each time, since either half of the swap could go wrong alone.
    for (const char* name : {"Compartment1", "AITrain", "engine"}) {
        auto& other = w.runtime.createObject(name).addComponent<engine::BoxCollider>();
        swap.onTriggerEnter(other);
        EXPECT_FALSE(on.activeSelf()) << name;
        EXPECT_TRUE(off.activeSelf()) << name;
    }
    swap.onTriggerEnter(w.runtime.createObject("Engine").addComponent<engine::BoxCollider>());
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
}

// A window built the way the levels build it: the lights show the branch, whatever
// swipe the window asks for, and the lit one blinks.
TEST(Switches, PathLightsShowTheBranchAndBlink) {
    TrainWorld w;
    LevelLayout l = oneSignal(1.0f);
    // Only the line and station of the helper are wanted. The new route is about 799 m long, so
    // the station at 700 still lies on it.
    l.signals.clear();
    l.route.segments = {{TrackSegment::Kind::Straight, 300.0f, 0, 0, false},
                        {TrackSegment::Kind::Curve, 0, 140.0f, -16.0f, false},
                        {TrackSegment::Kind::Straight, 460.0f, 0, 0, false}};
    // The branch must agree with the curve that starts at 300: a negative angle turns right, as a
    // positive one turns left in the layout tests.
    l.switches = {{300.0f, eDIRECTION_TO_CHANGE::Right, 50.0f}};
    // The real direction is right and the fake one left. The swipe asked for must follow the fake
    // one and the lights the real one, so mixing them up fails one of the checks.
    l.triggers = {
        {eTRIGGER_STATE::DirectionChangeEnable, 200.0f, eDIRECTION_TO_CHANGE::Right, eDIRECTION_TO_CHANGE::Left}};
    GameObject& levelObject = w.runtime.createObject("Level");
    LevelWorldBuilder::build(levelObject, l);
    w.runtime.tick(1.0f / 60.0f);
    GameObject* window = levelObject.findInDescendants("SwitchWindow1");
    ASSERT_NE(window, nullptr);
    auto* props = window->getComponent<TriggerPropertiesForTrain>();
    EXPECT_EQ(props->ExpectedSwipe(), eDIRECTION_TO_CHANGE::Left);
    auto* lights = window->getComponent<TrackChangerIndicator>();
    ASSERT_NE(lights, nullptr);
    // The direction's enum value is also the index of its light, so the order of the enum and that
    // of the light arrays must stay the same.
    const std::size_t lit = static_cast<std::size_t>(eDIRECTION_TO_CHANGE::Right);
    for (std::size_t k = 0; k < 3; ++k) {
        const auto* renderer = lights->_PathIndicator[k]->getComponent<engine::MeshRenderer>();
        if (k == lit) {
            EXPECT_EQ(renderer->sharedMaterial().get(), lights->_MaterialForEnabled) << "the lit light's live material";
        } else {
            EXPECT_EQ(renderer->sharedMaterial(), lights->_RedMaterial[k]) << "light " << k;
        }
        // The lit light is also moved by -0.2 along its own x, and the others stay at 0.
        EXPECT_FLOAT_EQ(lights->_PathIndicator[k]->transform().localPosition().x, k == lit ? -0.2f : 0.0f) << k;
    }
    ASSERT_NE(lights->_MaterialForEnabled, nullptr);
    EXPECT_EQ(lights->_MaterialForEnabled->colour, lights->_GreenMaterial[lit]->colour);
    // With the first tick this passes half a second, when the colour changes for the first time.
    // The next run ends just after one second, when it has changed back.
    w.run(0.52f);
    EXPECT_EQ(lights->colorTag, 1);
    EXPECT_EQ(lights->_MaterialForEnabled->colour, lights->_color2);
    w.run(0.5f);
    EXPECT_EQ(lights->colorTag, 0);
    EXPECT_EQ(lights->_MaterialForEnabled->colour, lights->_color1);
    // The blinking writes to the material's colour, so the lit light needs a material of its own.
    // On a shared one, other lights would blink with it.
    EXPECT_NE(lights->_RedMaterial[0]->colour, lights->_color2) << "only the lit light's own material blinks";
}

}  // namespace
