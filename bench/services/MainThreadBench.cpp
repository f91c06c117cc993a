/*
 * Measures how long producer threads take to hand calls to MainThread while another thread ticks
 * the runtime that drains them. Thread 0 creates the shared Hub before its timed loop and deletes
 * it afterwards. The library holds all threads together at the start and end of that loop, so the
 * others use the Hub only while it exists.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "engine/core/Runtime.h"
#include "services/MainThread.h"

namespace {

// What queueing one call costs the thread that queues it, while the main thread runs
// frames and drains the queue (threads 1: a producer alone; more: producers contend
// for the lock).
struct Hub {
    engine::Runtime runtime;
    std::atomic<bool> stop{false};
    std::thread main;
    Hub() {
        runtime.sceneRegistry().add("Hub", [](engine::SceneBuild& build) {
            build.scene().createObject("PluginManager").addComponent<MainThread>();
        });
        runtime.loadScene("Hub");
        // Runs before the thread starts, so the runtime is never ticked from two threads at once.
        runtime.tick(0.02f);
        main = std::thread([this] {
            while (!stop.load(std::memory_order_relaxed)) {
                runtime.tick(0.011f);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~Hub() {
        // Must come before the join, which would otherwise wait forever.
        stop = true;
        main.join();
    }
};

Hub* hub = nullptr;
std::atomic<long> ran{0};

void BM_CallFromAnotherThread(benchmark::State& state) {
    if (state.thread_index() == 0) hub = new Hub;
    for (auto _ : state) MainThread::Call([] { ran.fetch_add(1, std::memory_order_relaxed); });
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        delete hub;
        hub = nullptr;
    }
}
BENCHMARK(BM_CallFromAnotherThread)->Threads(1)->Threads(4)->UseRealTime();

void BM_CallWithValueFromAnotherThread(benchmark::State& state) {
    if (state.thread_index() == 0) hub = new Hub;
    for (auto _ : state)
        MainThread::Call([](std::any v) { ran.fetch_add(std::any_cast<int>(v), std::memory_order_relaxed); }, 1);
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        delete hub;
        hub = nullptr;
    }
}
BENCHMARK(BM_CallWithValueFromAnotherThread)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
