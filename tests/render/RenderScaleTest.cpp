#include <gtest/gtest.h>

#include "engine/render/RenderScale.h"

namespace {

using engine::RenderScaleGovernor;
using engine::RenderScaleSetting;

// Frames of a view whose cost is `fullMs` at scale 1 and falls with its pixels.
float run(RenderScaleGovernor& governor, float fullMs, float budgetMs, int frames) {
    for (int f = 0; f < frames; ++f) {
        const float s = governor.scale();
        governor.update(fullMs * s * s, budgetMs);
    }
    return governor.scale();
}

TEST(RenderScaleGovernor, StepsDownToWhereTheBudgetHoldsAndNoFurther) {
    struct Case {
        float fullMs;
        float lowest;  // the scale it settles on is at least this
        float highest;
    };
    const Case cases[] = {
        {8.0f, 1.0f, 1.0f},    // inside the budget: never touched
        {20.0f, 0.65f, 0.70f},  // sqrt(10 / 20) = 0.707
        {40.0f, 0.5f, 0.5f},   // even the smallest does not fit: stays at the smallest
    };
    for (const Case& c : cases) {
        RenderScaleGovernor governor;
        const float settled = run(governor, c.fullMs, 10.0f, 600);
        EXPECT_GE(settled, c.lowest - 1e-4f) << c.fullMs;
        EXPECT_LE(settled, c.highest + 1e-4f) << c.fullMs;
        EXPECT_GE(settled, RenderScaleSetting::kMin);
    }
}

TEST(RenderScaleGovernor, WaitsBeforeChangingAndClimbsBackOneStepAtATime) {
    RenderScaleGovernor governor;
    EXPECT_EQ(run(governor, 40.0f, 10.0f, RenderScaleGovernor::kSettleFrames - 1), 1.0f) << "one slow frame is no trend";
    const float low = run(governor, 40.0f, 10.0f, 200);
    EXPECT_LT(low, 0.6f);
    // The machine frees up: the view gets cheap and the scale climbs, a step per settle.
    const float next = run(governor, 4.0f, 10.0f, RenderScaleGovernor::kSettleFrames);
    EXPECT_NEAR(next, low + RenderScaleSetting::kStep, 1e-4f);
    EXPECT_EQ(run(governor, 4.0f, 10.0f, 1000), 1.0f);
    // A measurement that never came back changes nothing.
    EXPECT_EQ(governor.update(-1.0f, 10.0f), 1.0f);
}

}  // namespace
