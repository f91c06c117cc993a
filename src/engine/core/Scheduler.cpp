#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace engine {

namespace {
// Frame times are floats: 25 frames of 0.02 s add up to a hair under 0.5 s. A call due
// "after 0.5 s" should still run on the 25th frame, not the 26th.
constexpr double kDueTolerance = 1e-5;
}  // namespace

void Scheduler::invoke(Owner owner, std::string name, float delay, std::function<void()> call) {
    calls_.push_back({owner, std::move(name), clock_.time() + std::max(0.0f, delay), -1.0f, std::move(call), nextOrder_++});
}

void Scheduler::invokeRepeating(Owner owner, std::string name, float delay, float period, std::function<void()> call) {
    calls_.push_back(
        {owner, std::move(name), clock_.time() + std::max(0.0f, delay), std::max(period, 1e-4f), std::move(call), nextOrder_++});
}

void Scheduler::cancelInvoke(Owner owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.owner == owner && c.name == name) c.cancelled = true;
}

bool Scheduler::isInvoking(Owner owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const TimedCall& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

Scheduler::RoutineId Scheduler::start(Owner owner, Routine routine) {
    if (routine.done()) return 0;
    const RoutineId id = nextRoutine_++;
    routines_.push_back({owner, id, std::move(routine)});
    // Run up to the first wait now, as the caller expects. The vector may grow while it
    // runs (a routine starting another), so address the entry by id afterwards.
    Routine::Handle h = routines_.back().routine.handle();
    h.resume();
    if (!h.done()) armWait(h);
    return id;
}

void Scheduler::stop(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id) r.stopped = true;
}

bool Scheduler::isRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const Running& r) { return r.id == id && !r.stopped && !r.routine.done(); });
}

void Scheduler::cancelAll(Owner owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
    stopRoutines(owner);
}

void Scheduler::stopRoutines(Owner owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.stopped = true;
}

bool Scheduler::waitOver(const Routine::promise_type& p) const {
    using Wait = Routine::promise_type::Wait;
    switch (p.wait) {
        case Wait::GameSeconds: return clock_.timeScale() > 0.0f && clock_.time() + kDueTolerance >= p.until;
        case Wait::RealSeconds: return clock_.realtimeSinceStartup() + kDueTolerance >= p.until;
        case Wait::Frame:
        case Wait::None: return true;
    }
    return true;
}

void Scheduler::armWait(Routine::Handle h) {
    auto& p = h.promise();
    p.until = (p.wait == Routine::promise_type::Wait::RealSeconds ? clock_.realtimeSinceStartup() : clock_.time()) + p.seconds;
}

void Scheduler::advance() {
    // Timed calls freeze with the game: at time scale 0 nothing is due.
    if (clock_.timeScale() > 0.0f) {
        // Calls scheduled by a call run on a later frame at the earliest; order is by
        // due time, then by scheduling order.
        std::vector<std::size_t> due;
        for (std::size_t i = 0; i < calls_.size(); ++i)
            if (!calls_[i].cancelled && calls_[i].due <= clock_.time() + kDueTolerance) due.push_back(i);
        std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
            return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].order < calls_[b].order;
        });
        std::vector<std::uint64_t> dueOrders;
        for (auto i : due) dueOrders.push_back(calls_[i].order);
        for (auto order : dueOrders) {
            auto it = std::find_if(calls_.begin(), calls_.end(), [&](const TimedCall& c) { return c.order == order; });
            if (it == calls_.end() || it->cancelled) continue;
            auto call = it->call;  // the call may schedule more calls and reallocate calls_
            if (it->period < 0.0f) {
                it->cancelled = true;
            } else {
                it->due += it->period;
                if (it->due <= clock_.time()) it->due = clock_.time() + it->period;
            }
            call();
        }
        std::erase_if(calls_, [](const TimedCall& c) { return c.cancelled; });
    }

    // Routines started during this pass wait for the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped || routines_[i].routine.done()) continue;
        if (!waitOver(routines_[i].routine.handle().promise())) continue;
        // The handle stays valid if routines_ reallocates while the routine runs.
        Routine::Handle h = routines_[i].routine.handle();
        h.resume();
        if (!h.done()) armWait(h);
    }
    std::erase_if(routines_, [](const Running& r) { return r.stopped || r.routine.done(); });
}

std::size_t Scheduler::pendingCalls() const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const TimedCall& c) { return !c.cancelled; }));
}

std::size_t Scheduler::runningRoutines() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.stopped && !r.routine.done(); }));
}

}  // namespace engine
