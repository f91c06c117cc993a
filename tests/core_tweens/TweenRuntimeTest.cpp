#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace {

using engine::Runtime;
using engine::Tween;

// Writes the count-up into a member of its own: the tween's callback reaches into the
// component, so the tween must not outlive the object.
struct BonusLabel : engine::Component {
    int shown = 0;
};

TEST(TweenRuntime, DestroyingTheTargetKillsItsTweensWithoutCallbacks) {
    Runtime rt;
    auto& train = rt.createObject("Train");
    auto& door = train.createChild("Door");
    auto& label = train.addComponent<BonusLabel>();
    bool completed = false;

    Tween move = rt.tweens().move(train, {10.0f, 0.0f, 0.0f}, 1.0f).loops(-1).onComplete([&] { completed = true; });
    Tween open = rt.tweens().moveLocal(door, {1.0f, 0.0f, 0.0f}, 1.0f).relative();
    Tween count = rt.tweens().value(&train, 0, 500, 1.0f, [&label](int v) { label.shown = v; });
    rt.tick(0.1f);
    EXPECT_GT(label.shown, 0);

    rt.destroy(train);
    rt.tick(0.1f);  // tweens still step this frame; the object goes at its end
    EXPECT_FALSE(move.isAlive());
    EXPECT_FALSE(open.isAlive()) << "the child's tween dies with its parent";
    EXPECT_FALSE(count.isAlive());
    EXPECT_EQ(rt.tweens().count(), 0u);
    for (int i = 0; i < 20; ++i) rt.tick(0.1f);  // nothing left to reach the freed objects
    EXPECT_FALSE(completed);
    move.kill(true);  // the handle outlives the object harmlessly
}

TEST(TweenRuntime, TimeScaleZeroFreezesTweensExceptThoseOnRealTime) {
    Runtime rt;
    auto& hand = rt.createObject("Hand");
    auto& world = rt.createObject("World");
    rt.tweens().scale(hand, 0.8f, 0.3f).loops(-1, engine::LoopMode::PingPong).ignoreTimeScale();
    rt.tweens().moveX(world, 5.0f, 1.0f);
    Tween swipe = rt.tweens().moveX(hand, 2.0f, 1.0f).ignoreTimeScale();

    rt.clock().setTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) rt.tick(0.1f);
    EXPECT_EQ(world.transform().position().x, 0.0f);
    EXPECT_NEAR(hand.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NE(hand.transform().localScale(), glm::vec3(1.0f));

    rt.clock().setTimeScale(1.0f);
    for (int i = 0; i < 10; ++i) rt.tick(0.1f);
    EXPECT_EQ(world.transform().position().x, 5.0f);
    EXPECT_FALSE(swipe.isAlive());
}

TEST(TweenRuntime, TweensOfInactiveObjectsKeepRunning) {
    Runtime rt;
    auto& marker = rt.createObject("Marker");
    marker.setActive(false);
    rt.tweens().moveY(marker, 2.0f, 0.5f);
    for (int i = 0; i < 5; ++i) rt.tick(0.1f);
    EXPECT_FLOAT_EQ(marker.transform().position().y, 2.0f);
}

}  // namespace
