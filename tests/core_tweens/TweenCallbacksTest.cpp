#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

using engine::Tween;
using engine::Tweens;

struct TweenCallbacks : ::testing::Test {
    engine::Runtime rt;
    Tweens& tw = rt.tweens();
    engine::GameObject& box = rt.createObject("Box");
    engine::GameObject& other = rt.createObject("Other");
    std::vector<std::string> log;

    void run(float seconds, float dt = 0.25f) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += dt) tw.advance(dt, dt);
    }
};

TEST_F(TweenCallbacks, UpdatesSeeEachValueAndTheLastUpdateComesBeforeCompletion) {
    tw.moveX(box, 4.0f, 1.0f)
        .onUpdate([&] { log.push_back("update " + std::to_string(box.transform().position().x)); })
        .onComplete([&] { log.push_back("complete " + std::to_string(box.transform().position().x)); });
    run(2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"update 1.000000", "update 2.000000", "update 3.000000", "update 4.000000",
                                             "complete 4.000000"}));
}

TEST_F(TweenCallbacks, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    Tween stopped = tw.moveX(box, 4.0f, 1.0f).onComplete([&] { log.push_back("stopped"); });
    Tween completed = tw.moveX(other, 4.0f, 1.0f).loops(3, engine::LoopMode::PingPong).onComplete([&] {
        log.push_back("completed");
    });
    run(0.5f);
    stopped.kill();
    completed.kill(true);
    EXPECT_EQ(box.transform().position().x, 2.0f);
    EXPECT_EQ(other.transform().position().x, 4.0f) << "an odd ping-pong count ends at the far end";
    EXPECT_EQ(log, (std::vector<std::string>{"completed"}));
    EXPECT_FALSE(stopped.isAlive());
    EXPECT_FALSE(completed.isAlive());

    // Handles of finished tweens are harmless, and do not reach a newer tween that
    // reuses the same place.
    Tween fresh = tw.moveX(box, 8.0f, 1.0f);
    stopped.kill();
    stopped.ease(engine::Ease::OutBack).delay(3.0f).onComplete([&] { log.push_back("stale"); });
    EXPECT_TRUE(fresh.isAlive());
    run(1.0f);
    EXPECT_EQ(box.transform().position().x, 8.0f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(Tween().isAlive());
    Tween().kill(true);  // an empty handle is a no-op
}

TEST_F(TweenCallbacks, KillTargetStopsOnlyThatObjectsTweensAndCanCompleteThem) {
    tw.moveX(box, 4.0f, 1.0f).onComplete([&] { log.push_back("box move"); });
    tw.scale(box, 2.0f, 1.0f).delay(5.0f).onComplete([&] { log.push_back("box scale"); });
    tw.moveX(other, 4.0f, 1.0f);
    EXPECT_TRUE(tw.isTweening(box));

    EXPECT_EQ(tw.killTarget(box, true), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"box move", "box scale"}));
    EXPECT_EQ(box.transform().localScale(), glm::vec3(2.0f)) << "completed before it started";
    EXPECT_FALSE(tw.isTweening(box));
    EXPECT_TRUE(tw.isTweening(other));
    EXPECT_EQ(tw.count(), 1u);
    EXPECT_EQ(tw.killTarget(box), 0u);

    EXPECT_EQ(tw.killAll(), 1u);
    EXPECT_EQ(tw.count(), 0u);
}

TEST_F(TweenCallbacks, CallbacksMayStartAndKillTweensDuringTheFrame) {
    // A completion chains the next leg (spark icons walk a rectangle this way); the new
    // tween waits for the next frame rather than taking this frame's time twice.
    Tween chained;
    tw.moveX(box, 1.0f, 0.25f).onComplete([&] { chained = tw.moveY(box, 1.0f, 0.5f); });
    // An update kills itself: no completion, no further steps.
    Tween self;
    int selfUpdates = 0;
    self = tw.moveX(other, 10.0f, 1.0f).onUpdate([&] {
        ++selfUpdates;
        self.kill();
    });
    self.onComplete([&] { log.push_back("self completed"); });
    // An update kills a tween later in the list before it steps.
    auto& third = rt.createObject("Third");
    Tween victim;
    tw.moveX(third, 1.0f, 1.0f).onUpdate([&] { victim.kill(); });
    victim = tw.value(nullptr, 0.0f, 1.0f, 1.0f, [&](float) { log.push_back("victim stepped"); });
    // Completing a target's tweens from a callback, where one completion starts a new
    // tween on the same object: the new one survives.
    auto& fourth = rt.createObject("Fourth");
    Tween restarted;
    tw.moveX(fourth, 1.0f, 5.0f).onComplete([&] { restarted = tw.moveX(fourth, 2.0f, 1.0f); });
    tw.moveZ(third, 1.0f, 0.25f).onComplete([&] { tw.killTarget(fourth, true); });
    // An update replaces its own update callback.
    int firstCalls = 0, secondCalls = 0;
    Tween swapper;
    swapper = tw.moveZ(other, 1.0f, 1.0f).onUpdate([&] {
        ++firstCalls;
        swapper.onUpdate([&] { ++secondCalls; });
    });

    tw.advance(0.25f, 0.25f);
    EXPECT_EQ(box.transform().position(), glm::vec3(1.0f, 0.0f, 0.0f)) << "chained move not stepped yet";
    EXPECT_TRUE(chained.isAlive());
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_FALSE(self.isAlive());
    EXPECT_FALSE(victim.isAlive());
    EXPECT_EQ(fourth.transform().position().x, 1.0f);
    EXPECT_TRUE(restarted.isAlive());

    tw.advance(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(box.transform().position().y, 0.5f);
    EXPECT_FLOAT_EQ(fourth.transform().position().x, 1.25f);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(TweenCallbacks, AdvancingFromACallbackDoesNotStepTwice) {
    tw.moveX(box, 4.0f, 1.0f).onUpdate([&] { tw.advance(0.25f, 0.25f); });
    tw.advance(0.25f, 0.25f);
    EXPECT_EQ(box.transform().position().x, 1.0f);
}

}  // namespace
