/*
 * Ticks the runtime with a fixed step and adds up frames, game time and real time, totals that
 * carry on across several runUntil calls.
 */
#include "app/HeadlessLoop.h"

#include <thread>

#include "engine/core/Runtime.h"

// Checks about every millisecond; once 0.25 s have passed the frame goes ahead even if answers are
// still due.
void HeadlessLoop::hold() const {
    if (!busy_) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kMaxHoldSeconds);
    while (busy_() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool HeadlessLoop::runUntil(const std::function<bool()>& finished, long long maxFrames) {
    const auto begin = std::chrono::steady_clock::now();
    // Tested before the first tick, so a condition that already holds costs no frame. A quit
    // request also ends the loop, with false unless the last tick finished the run.
    bool done = finished();
    for (long long i = 0; !done && i < maxFrames && !runtime_.quitRequested(); ++i) {
        hold();
        const double before = runtime_.clock().time();
        runtime_.tick(frameTime_);
        simulated_ += runtime_.clock().time() - before;
        ++frames_;
        done = finished();
    }
    wallMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    return done;
}
