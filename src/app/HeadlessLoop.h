#pragma once

#include <chrono>
#include <functional>

namespace engine {
class Runtime;
}

// Runs the engine with a fixed frame time and no window, as fast as the machine
// allows, until `finished` says so or the frame budget runs out.
class HeadlessLoop {
public:
    HeadlessLoop(engine::Runtime& runtime, float frameTime) : runtime_(runtime), frameTime_(frameTime) {}

    // A run against a real server: while `busy` says answers are on their way, the
    // next frame waits for them (at most kMaxHoldSeconds of real time a frame), so a
    // run faster than real time does not time out on answers a player would get.
    static constexpr double kMaxHoldSeconds = 0.25;
    void holdWhile(std::function<bool()> busy) { busy_ = std::move(busy); }

    // Returns false when the budget ran out before `finished` returned true.
    bool runUntil(const std::function<bool()>& finished, long long maxFrames);

    double simulatedSeconds() const { return simulated_; }
    double wallMilliseconds() const { return wallMs_; }
    long long frames() const { return frames_; }

private:
    void hold() const;

    engine::Runtime& runtime_;
    float frameTime_;
    std::function<bool()> busy_;
    double simulated_ = 0.0;
    double wallMs_ = 0.0;
    long long frames_ = 0;
};
