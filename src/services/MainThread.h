#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The door from other threads (the native side's callbacks, network answers) into the
// game: any thread queues a call, and the queue's worker routine runs it on the main
// thread at its next turn, at most a hundredth of a second plus one frame later.
// Calls run in the order they were queued. Producers hold a list's lock only to
// append; the worker holds it only to take the head and to remove it, and runs the
// call outside the lock, so a call may queue further work.
class MainThread : public engine::Component {
public:
    using Func = std::function<void()>;
    using Function = std::function<void(std::any)>;
    struct CallInfo {
        Function function;
        std::any parameter;
    };
    static constexpr float kPeriod = 0.01f;

    // Callable from any thread.
    static void Call(Func func);
    static void Call(Function func, std::any parameter);

    // Empties both lists (work queued before the first frame is dropped) and starts
    // the worker.
    void start() override;

    // Entries waiting in the two lists; for tests and diagnostics.
    static std::size_t pending();

private:
    engine::Routine worker();
    // Runs every entry queued so far, calls first, then functions.
    static void drain();
};
