/*
 * Drives the train's collision handler through trackside volumes and checks what each kind does to
 * the level, the train and the volume itself. A test makes a volume, sets its description, and
 * then calls the handler's enter and exit directly, so no body has to move and no overlap has to
 * be found. Effects on the level are read from the fake level's fields. Effects that need time,
 * such as closing gates or changing a collider, show only after the runtime has been ticked.
 */
#include <gtest/gtest.h>

#include "TrainTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "simulation/OnTriggerFunctionalities.h"
#include "simulation/TrainCollisionHandler.h"
#include "simulation/TrainMovementScript.h"
#include "simulation/TrainSignalController.h"
#include "simulation/TriggerPropertiesForTrain.h"

namespace {

using D = eDIRECTION_TO_CHANGE;
using K = eTRIGGER_STATE;

// An engine with its handler and a train root, and volumes it is run through by hand.
struct Line {
    // Members are built before this body runs, so the fake level already exists at the first tick.
    // That tick gives the train and the handler their first frame, while volumes added afterwards
    // have not had theirs until a test ticks again.
    Line() {
        auto& root = w.runtime.createObject("Train");
        train = &root.addComponent<TrainMovementScript>();
        auto& engine = root.createChild("Engine");
        handler = &engine.addComponent<TrainCollisionHandler>();
        handler->IsEngine = true;
        handler->MyTrain = &root;
        w.runtime.tick(0.02f);
    }
    TriggerPropertiesForTrain& volume(K kind) {
        auto& o = w.runtime.createObject("Volume");
        auto& box = o.addComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        auto& t = o.addComponent<TriggerPropertiesForTrain>();
        t.mTriggerState = kind;
        return t;
    }
    // The volume must carry a BoxCollider, as those made by volume() do, because the result is
    // dereferenced.
    static engine::BoxCollider& box(TriggerPropertiesForTrain& t) {
        return *t.gameObject().getComponent<engine::BoxCollider>();
    }
    void enter(TriggerPropertiesForTrain& t) { handler->onTriggerEnter(box(t)); }
    void exit(TriggerPropertiesForTrain& t) { handler->onTriggerExit(box(t)); }

    TrainWorld w;
    FakeLevel level;
    TrainMovementScript* train = nullptr;
    TrainCollisionHandler* handler = nullptr;
};

// The fake direction counts only when its flag is set: in the first row it is Right but the flag
// is off, so Left is armed. Leaving must not disarm, as the swipe may come after the window.
TEST(TrackTriggers, SwitchWindowsArmWithTheSwipeTheyAskFor) {
    struct Case {
        const char* what;
        D direction;
        bool fake;
        D fakeDirection;
        D armed;
    };
    const Case cases[] = {
        {"plain window", D::Left, false, D::Right, D::Left},
        {"fake window asks for the other swipe", D::Left, true, D::Right, D::Right},
        {"fake flag with the same way", D::Right, true, D::Right, D::Right},
    };
    for (const Case& c : cases) {
        Line line;
        auto& window = line.volume(K::DirectionChangeEnable);
        window.mDirection = c.direction;
        window.mb_IsFakeDirectionAvalaiable = c.fake;
        window.mFakeDirection = c.fakeDirection;
        line.enter(window);
        EXPECT_EQ(line.level.armed, c.armed) << c.what;
        line.exit(window);
        EXPECT_EQ(line.level.armed, c.armed) << c.what << ": leaving the window keeps it armed";
    }
}

TEST(TrackTriggers, TheWindowClosesOnlyForATrainRunningForwards) {
    for (int direction : {1, -1}) {
        Line line;
        // Set before entering, since the handler's response depends on the running direction: 1
        // clears the armed swipe and -1 leaves it alone.
        line.level.direction = direction;
        line.level.armed = D::Right;
        auto& end = line.volume(K::DirectionChangeDisable);
        line.enter(end);
        EXPECT_EQ(line.level.armed, direction == 1 ? D::None : D::Right) << "direction " << direction;
    }
}

TEST(TrackTriggers, ASwitchWindowBecomesASmallBallOnItsFirstFrame) {
    Line line;
    auto& window = line.volume(K::DirectionChangeEnable);
    Line::box(window).setSize({5.0f, 4.0f, 20.0f});
    auto& sign = line.volume(K::SpeedLimiter);
    // The collider is exchanged on the volume's first frame, so the box has to be given its size
    // before this tick. The speed sign goes through the same tick to show that the exchange
    // depends on the kind.
    line.w.runtime.tick(0.02f);
    EXPECT_FALSE(Line::box(window).enabled());
    auto* ball = window.gameObject().getComponent<engine::SphereCollider>();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->isTrigger());
    EXPECT_FLOAT_EQ(ball->radius(), 1.5f);
    EXPECT_TRUE(Line::box(sign).enabled()) << "other volumes keep their boxes";
    EXPECT_EQ(sign.gameObject().getComponent<engine::SphereCollider>(), nullptr);
}

TEST(TrackTriggers, SignalVolumesTurnTheSignalRedOnceAndChargeForRunningIt) {
    Line line;
    auto& alert = line.volume(K::TrainSignalAlert);
    auto& signal = alert.gameObject().addComponent<TrainSignalController>();
    line.enter(alert);
    EXPECT_TRUE(signal.mb_IsEnableUpdate);
    EXPECT_FALSE(Line::box(alert).enabled()) << "the alert fires once";
    auto& passed = line.volume(K::TrainSignalAlertExit);
    line.enter(passed);
    line.exit(passed);
    // Both events were sent for the exit volume, so a count of 1 shows that a single pass is
    // charged once, not on entering and again on leaving.
    EXPECT_EQ(line.level.signalsBroken, 1);
}

// A gate's tilt in degrees, -180 to 180.
float tilt(const engine::GameObject& gate) {
    const float x = gate.transform().eulerAngles().x;
    // The engine may report a negative tilt as its positive equivalent: 280 becomes -80, which can
    // be compared with the angle a test has set.
    return x > 180.0f ? x - 360.0f : x;
}

TEST(TrackTriggers, LevelCrossingGatesCloseOnce) {
    Line line;
    auto& volume = line.volume(K::HornGateClose);
    auto& gates = volume.gameObject().addComponent<OnTriggerFunctionalities>();
    auto& gate = line.w.runtime.createObject("Gate");
    gate.transform().setEulerAngles({-80.0f, 30.0f, 0.0f});
    gates._Gates = {&gate, nullptr};  // a missing barrier is skipped
    line.enter(volume);
    EXPECT_EQ(gates.mTriggerState, K::None);
    line.w.run(0.5f);
    // Going from -80 to 0 takes about a second, so half a second leaves -40. The margin of 3
    // degrees allows for the frame steps.
    EXPECT_NEAR(tilt(gate), -40.0f, 3.0f) << "halfway down after half a second";
    line.w.run(0.6f);
    EXPECT_NEAR(tilt(gate), 0.0f, 0.5f);
    EXPECT_NEAR(gate.transform().eulerAngles().y, 30.0f, 0.5f);

    // Raised again by hand, a second pass leaves it raised: the gates close once.
    gate.transform().setEulerAngles({-80.0f, 30.0f, 0.0f});
    line.enter(volume);
    // Called directly as well, so the test covers the gates' own guard and not just the handler's
    // path to it. The 1.2 seconds that follow would be long enough for a full closing.
    gates.OnTriggered();
    line.w.run(1.2f);
    EXPECT_NEAR(tilt(gate), -80.0f, 0.5f);
}

TEST(TrackTriggers, OnlyTheEngineReadsVolumes) {
    Line line;
    line.handler->IsEngine = false;
    auto& window = line.volume(K::DirectionChangeEnable);
    window.mDirection = D::Left;
    auto& alert = line.volume(K::TrainSignalAlert);
    auto& sign = line.volume(K::SpeedLimiter);
    sign.SpeedLimit = 80;
    // Each of these would leave a visible mark if read: an armed swipe, a disabled alert box, or a
    // limit of 80 on the train.
    for (auto* v : {&window, &alert, &sign}) line.enter(*v);
    EXPECT_EQ(line.level.armed, D::None);
    EXPECT_TRUE(Line::box(alert).enabled());
    EXPECT_NE(line.train->m_iSpeedLimiterValue, 80);
}

}  // namespace
