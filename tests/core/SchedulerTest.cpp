/*
 * Checks when timed calls and coroutine routines run, and what stops them. Both are registered
 * with an owner pointer, which is only a key, so a plain int serves as well as a component. Time
 * moves only through tick, here mostly in steps of 0.02, so frame counts translate directly into
 * seconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"

namespace {

using engine::Runtime;

void run(Runtime& rt, int frames, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) rt.tick(dt);
}

TEST(Scheduler, TimedCallsAndGameWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    Runtime rt;
    int owner = 0;
    std::vector<std::string> log;
    rt.scheduler().invoke(&owner, "Late", 0.5f, [&] { log.push_back("call"); });
    // The log is passed as a parameter because the coroutine keeps its parameters, whereas
    // captures would vanish with the temporary lambda.
    rt.scheduler().start(&owner, [](std::vector<std::string>& l) -> engine::Routine {
        co_await engine::WaitForSeconds{0.5f};
        l.push_back("game");
    }(log));
    rt.scheduler().start(&owner, [](std::vector<std::string>& l) -> engine::Routine {
        co_await engine::WaitForRealSeconds{0.5f};
        l.push_back("real");
    }(log));

    rt.clock().setTimeScale(0.0f);
    // Real waits count the unscaled tick time, not the wall clock, since these 50 ticks take far
    // less than a second to run.
    run(rt, 50);  // one real second
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));

    rt.clock().setTimeScale(1.0f);
    // 24 frames give 0.48 seconds of game time, just short of 0.5; the two after them reach 0.52.
    run(rt, 24);
    EXPECT_EQ(log.size(), 1u) << "the frozen second did not count as game time";
    run(rt, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "call", "game"}));
}

TEST(Scheduler, CancelByNameAndRepeatingCalls) {
    Runtime rt;
    int owner = 0, other = 0;
    int a = 0, b = 0, r = 0;
    rt.scheduler().invoke(&owner, "A", 0.1f, [&] { ++a; });
    rt.scheduler().invoke(&other, "A", 0.1f, [&] { ++b; });
    rt.scheduler().invokeRepeating(&owner, "R", 0.0f, 0.1f, [&] { ++r; });
    EXPECT_TRUE(rt.scheduler().isInvoking(&owner, "A"));
    rt.scheduler().cancelInvoke(&owner, "A");
    EXPECT_FALSE(rt.scheduler().isInvoking(&owner, "A"));
    run(rt, 25);  // 0.5 s
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1) << "cancelling is per owner";
    EXPECT_EQ(r, 6) << "at 0.0, 0.1, ... 0.5";
    rt.scheduler().cancelAll(&owner);
    // Another 0.2 seconds, in which a repeating call left alive would have run again.
    run(rt, 10);
    EXPECT_EQ(r, 6);
}

TEST(Scheduler, RoutineRunsToFirstWaitAtOnceAndFrameWaitsStepOncePerFrame) {
    Runtime rt;
    int owner = 0;
    int steps = 0;
    rt.scheduler().start(&owner, [](int& s) -> engine::Routine {
        for (;;) {
            ++s;
            co_await engine::NextFrame{};
        }
    }(steps));
    EXPECT_EQ(steps, 1);
    rt.clock().setTimeScale(0.0f);
    run(rt, 3);
    EXPECT_EQ(steps, 4) << "frame waits are not game-time waits";
}

TEST(Scheduler, RoutinesStopWhenTheirComponentIsDestroyedOrItsObjectDeactivated) {
    struct Blinker : engine::Component {
        int blinks = 0;
        void start() override {
            // The component itself is the owner, which ties the routine to its life and to its
            // object's active state.
            runtime().scheduler().start(this, [](int& b) -> engine::Routine {
                for (;;) {
                    ++b;
                    co_await engine::WaitForSeconds{0.1f};
                }
            }(blinks));
        }
    };
    Runtime rt;
    auto& a = rt.createObject("A");
    auto& blinker = a.addComponent<Blinker>();
    run(rt, 10);
    const int seen = blinker.blinks;
    EXPECT_GE(seen, 2);
    a.setActive(false);
    run(rt, 10);
    EXPECT_EQ(blinker.blinks, seen);
    // The routine is removed, not paused.
    EXPECT_EQ(rt.scheduler().runningRoutines(), 0u);

    auto& b = rt.createObject("B");
    int calls = 0;
    auto& c = b.addComponent<Blinker>();
    rt.scheduler().invoke(&c, "Later", 0.5f, [&] { ++calls; });
    rt.destroy(b);
    // 40 frames are 0.8 seconds, well past the moment the call would have been due.
    run(rt, 40);
    EXPECT_EQ(calls, 0) << "a destroyed component's timed calls never run";
}

}  // namespace
