#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Clock;

// Timed calls (named, cancellable, on game time) and waiting routines. Both are
// owned by an object pointer, usually the component that started them, so that
// they can be cancelled together when it goes away.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}

    using Owner = const void*;
    using RoutineId = std::uint64_t;

    // Runs `call` once after `delay` seconds of game time.
    void invoke(Owner owner, std::string name, float delay, std::function<void()> call);
    // Runs `call` after `delay`, then every `period` seconds of game time.
    void invokeRepeating(Owner owner, std::string name, float delay, float period, std::function<void()> call);
    void cancelInvoke(Owner owner, const std::string& name);
    bool isInvoking(Owner owner, const std::string& name) const;

    // Starts a routine; it runs at once up to its first wait.
    RoutineId start(Owner owner, Routine routine);
    void stop(RoutineId id);
    bool isRunning(RoutineId id) const;

    // Drops everything the owner has pending (timed calls and routines).
    void cancelAll(Owner owner);
    void stopRoutines(Owner owner);

    // One frame's worth: due timed calls, then routines whose waits are over.
    void advance();

    std::size_t pendingCalls() const;
    std::size_t runningRoutines() const;

private:
    struct TimedCall {
        Owner owner;
        std::string name;
        double due;
        float period;  // < 0: once
        std::function<void()> call;
        std::uint64_t order;
        bool cancelled = false;
    };
    struct Running {
        Owner owner;
        RoutineId id;
        Routine routine;
        bool stopped = false;
    };

    void armWait(Routine::Handle h);
    bool waitOver(const Routine::promise_type& p) const;

    const Clock& clock_;
    std::vector<TimedCall> calls_;
    std::vector<Running> routines_;
    std::uint64_t nextOrder_ = 0;
    RoutineId nextRoutine_ = 1;
};

}  // namespace engine
