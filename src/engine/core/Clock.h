#pragma once

#include <cstdint>

namespace engine {

// Game time. Scaled time drives play, timed calls and game-time waits; a time scale
// of 0 freezes them. Real (unscaled) time always runs.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A frame never advances game time by more than this, so a stall cannot make
    // the physics catch up for seconds.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    double time() const { return time_; }
    double realtimeSinceStartup() const { return realTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Called by the runtime once per frame with the real seconds since the last.
    void beginFrame(float realSeconds);
    void setInFixedStep(bool inStep) { inFixedStep_ = inStep; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double realTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
