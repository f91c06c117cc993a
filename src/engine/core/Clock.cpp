/*
 * Adds one frame to game and real time; the cap comes before the scale, so a 0.5 s frame at scale
 * 0.5 adds a sixth of a second of game time.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::beginFrame(float realSeconds) {
    unscaledDeltaTime_ = std::max(0.0f, realSeconds);
    deltaTime_ = std::min(unscaledDeltaTime_, kMaximumDeltaTime) * timeScale_;
    time_ += deltaTime_;
    realTime_ += unscaledDeltaTime_;
    ++frameCount_;
}

}  // namespace engine
