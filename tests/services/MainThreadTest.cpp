#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "services/MainThread.h"

namespace {

struct QueueWorld {
    engine::Runtime runtime;
    QueueWorld() {
        runtime.sceneRegistry().add("Hub", [](engine::SceneBuild& build) {
            build.scene().createObject("PluginManager").addComponent<MainThread>();
        });
        runtime.loadScene("Hub");
        runtime.tick(0.02f);  // the queue's first frame: lists replaced, worker started
    }
};

TEST(MainThreadQueue, CallsFromManyThreadsRunOnceOnTheMainThreadInOrderPerProducer) {
    QueueWorld world;
    constexpr int kProducers = 6;
    constexpr int kEach = 400;
    const std::thread::id mainId = std::this_thread::get_id();
    // Touched only on the main thread, which is what the test checks.
    std::vector<std::vector<int>> seen(kProducers);
    std::atomic<int> offMain{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                auto record = [&, p](int value) {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    seen[p].push_back(value);
                };
                // Half the producers use the one-value form, half the plain one.
                if (p % 2 == 0)
                    MainThread::Call([record](std::any value) { record(std::any_cast<int>(value)); }, std::any(i));
                else
                    MainThread::Call([record, i] { record(i); });
            }
        });
    }
    go = true;
    // The main thread keeps running frames while the producers post.
    for (int frame = 0; frame < 2000; ++frame) {
        world.runtime.tick(0.011f);
        std::size_t total = 0;
        for (const auto& s : seen) total += s.size();
        if (total == static_cast<std::size_t>(kProducers * kEach) && frame > 10) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (auto& t : producers) t.join();
    world.runtime.tick(0.011f);
    EXPECT_EQ(offMain.load(), 0);
    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(kEach)) << "producer " << p;
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
    }
    EXPECT_EQ(MainThread::pending(), 0u);
}

TEST(MainThreadQueue, WorkWaitsForTheNextTurnAndACallMayQueueMore) {
    QueueWorld world;
    std::vector<std::string> log;
    MainThread::Call([&] {
        log.push_back("outer");
        MainThread::Call([&] { log.push_back("inner"); });
        MainThread::Call([&](std::any v) { log.push_back(std::any_cast<std::string>(v)); }, std::string("value"));
    });
    EXPECT_TRUE(log.empty());  // nothing runs on the producer's own call
    world.runtime.tick(0.011f);
    // Queued from inside a call: the function runs in the same turn (its list is
    // drained after), the value call waits for the next turn.
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
    world.runtime.tick(0.011f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "value"}));
}

TEST(MainThreadQueue, KeepsRunningWhileTheGameIsFrozen) {
    QueueWorld world;
    world.runtime.clock().setTimeScale(0.0f);
    int runs = 0;
    MainThread::Call([&] { ++runs; });
    world.runtime.tick(0.011f);
    world.runtime.tick(0.011f);
    EXPECT_EQ(runs, 1);
}

TEST(MainThreadQueue, WorkQueuedBeforeTheQueueStartsIsDropped) {
    int runs = 0;
    MainThread::Call([&] { ++runs; });
    QueueWorld world;
    world.runtime.tick(0.011f);
    EXPECT_EQ(runs, 0);
}

}  // namespace
