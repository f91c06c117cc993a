/*
 * Smooths the time of the 3D view and turns it into a whole number of scale steps.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RenderScaleGovernor::update(float viewMs, float budgetMs) {
    // Written as negations so that NaN is rejected too.
    if (!(viewMs >= 0.0f) || !(budgetMs > 0.0f)) return scale();
    smoothedMs_ = smoothedMs_ < 0.0f ? viewMs : smoothedMs_ * 0.9f + viewMs * 0.1f;
    if (++framesSinceChange_ < kSettleFrames) return scale();
    const float now = scale();
    int next = steps_;
    if (smoothedMs_ > budgetMs) {
        const float fits = now * std::sqrt(budgetMs / smoothedMs_);
        // At full scale, 16 ms against 10 gives 0.79, so 15 steps; the cap forces at least one
        // step down.
        next = std::min(static_cast<int>(std::floor(fits / RenderScaleSetting::kStep)), steps_ - 1);
    } else if (steps_ < kMaxSteps) {
        const float up = static_cast<float>(steps_ + 1) * RenderScaleSetting::kStep;
        if (smoothedMs_ * (up * up) / (now * now) < budgetMs * 0.85f) next = steps_ + 1;
    }
    next = std::clamp(next, kMinSteps, kMaxSteps);
    if (next != steps_) {
        steps_ = next;
        // Converts the average to the new pixel count, so times from the old size don't cause
        // another change.
        smoothedMs_ *= (scale() * scale()) / (now * now);
        framesSinceChange_ = 0;
    }
    return scale();
}

}  // namespace engine
