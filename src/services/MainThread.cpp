/*
 * Carries work from any thread to the game's own through two locked queues, one for plain
 * functions and one for functions with a parameter. The Call overloads append; the worker routine
 * started by start() drains both queues, sleeps for kPeriod and begins again. Queue order holds
 * within each list, not between them.
 */
#include "services/MainThread.h"

#include <deque>
#include <mutex>

#include "engine/core/Runtime.h"

namespace {

// Made on first use, from whichever thread calls first.
struct Queues {
    std::mutex callsLock;
    std::deque<MainThread::CallInfo> calls;
    std::mutex functionsLock;
    std::deque<MainThread::Func> functions;
};

Queues& queues() {
    // A local static is initialised once even when several threads arrive together.
    static Queues q;
    return q;
}

// Takes the head under the lock, runs it outside, removes it under the lock again.
template <typename List, typename Run>
void runAll(std::mutex& lock, List& list, Run run) {
    for (;;) {
        typename List::value_type entry;
        {
            std::lock_guard guard(lock);
            if (list.empty()) return;
            entry = std::move(list.front());
        }
        run(entry);
        // The head stays listed while it runs, so pending() still counts it. Work queued meanwhile
        // goes to the back, which leaves the finished entry in front for this pop.
        std::lock_guard guard(lock);
        list.pop_front();
    }
}

}  // namespace

void MainThread::Call(Func func) {
    Queues& q = queues();
    std::lock_guard guard(q.functionsLock);
    q.functions.push_back(std::move(func));
}

void MainThread::Call(Function func, std::any parameter) {
    Queues& q = queues();
    std::lock_guard guard(q.callsLock);
    q.calls.push_back(CallInfo{std::move(func), std::move(parameter)});
}

// The locks are taken one after the other, so the sum is not a snapshot of a single moment.
std::size_t MainThread::pending() {
    Queues& q = queues();
    std::size_t n = 0;
    {
        std::lock_guard guard(q.callsLock);
        n += q.calls.size();
    }
    std::lock_guard guard(q.functionsLock);
    return n + q.functions.size();
}

void MainThread::start() {
    Queues& q = queues();
    {
        std::lock_guard guard(q.callsLock);
        q.calls = {};
    }
    {
        std::lock_guard guard(q.functionsLock);
        q.functions = {};
    }
    runtime().scheduler().start(this, worker());
}

void MainThread::drain() {
    Queues& q = queues();
    // Calls go first even if a function was queued earlier. A call queued by a function waits for
    // the next turn, as this list has been passed by then.
    runAll(q.callsLock, q.calls, [](CallInfo& c) {
        if (c.function) c.function(std::move(c.parameter));
    });
    runAll(q.functionsLock, q.functions, [](Func& f) {
        if (f) f();
    });
}

engine::Routine MainThread::worker() {
    for (;;) {
        drain();
        // Real time: the queue keeps moving while the game is frozen behind a video.
        co_await engine::WaitForRealSeconds{kPeriod};
    }
}
