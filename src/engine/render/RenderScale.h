#pragma once

namespace engine {

// How large the 3D view is drawn, as a share of the output's width and height (the
// interface is always drawn at full size): a fixed scale, or automatic, which follows
// the measured cost of the 3D view to keep it inside a frame budget.
struct RenderScaleSetting {
    static constexpr float kMin = 0.5f;
    static constexpr float kStep = 0.05f;
    float scale = 1.0f;      // fixed scale, kMin to 1
    bool automatic = false;  // if set, scale is ignored
    float budgetMs = 10.0f;  // automatic: time the 3D view may take
};

// The automatic scale. The cost of a view grows with its pixels, the square of the
// scale, so an over-budget view steps down at once to where the budget should hold;
// it steps back up one notch at a time once the larger size would fit with room to
// spare. Changes wait a while after each other so a passing spike does not make the
// picture pump.
class RenderScaleGovernor {
public:
    static constexpr int kSettleFrames = 30;

    // The scale to draw the next frame at, given the last frame's 3D view time.
    float update(float viewMs, float budgetMs);
    float scale() const { return static_cast<float>(steps_) * RenderScaleSetting::kStep; }
    void reset() { *this = RenderScaleGovernor{}; }

private:
    static constexpr int kMinSteps = 10, kMaxSteps = 20;  // kMin and 1 in kStep units
    int steps_ = kMaxSteps;
    float smoothedMs_ = -1.0f;
    int framesSinceChange_ = 0;
};

}  // namespace engine
