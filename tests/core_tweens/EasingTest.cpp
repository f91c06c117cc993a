/*
 * Compares the easing curves with a table of expected values and checks how their names are
 * parsed. Each row gives a curve's value at a quarter and at half of its progress, while the ends
 * and out-of-range input are tested alike for all rows. The name test runs through the enum by
 * number, so it relies on Ease values running from 0 to kEaseCount - 1 without gaps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Easing.h"

namespace {

using engine::Ease;

struct CurveCase {
    Ease ease;
    // For the quadratic curves: in is 0.25 * 0.25 = 0.0625, out is 1 - 0.75 * 0.75 = 0.4375 and
    // in-out is 2 * 0.0625 = 0.125.
    float atQuarter;  // worked out from the textbook formulas
    float atHalf;
};

// The quarter tells the in, out and in-out variants apart where the midpoint of a
// symmetric in-out curve would not.
// clang-format off
const CurveCase kCurves[] = {
    {Ease::Linear,       0.25f,         0.5f},
    {Ease::InQuad,       0.0625f,       0.25f},
    {Ease::OutQuad,      0.4375f,       0.75f},
    {Ease::InOutQuad,    0.125f,        0.5f},
    {Ease::InCubic,      0.015625f,     0.125f},
    {Ease::OutCubic,     0.578125f,     0.875f},
    {Ease::InOutCubic,   0.0625f,       0.5f},
    {Ease::InQuart,      0.00390625f,   0.0625f},
    {Ease::OutQuart,     0.68359375f,   0.9375f},
    {Ease::InOutQuart,   0.03125f,      0.5f},
    {Ease::InQuint,      0.0009765625f, 0.03125f},
    {Ease::OutQuint,     0.7626953f,    0.96875f},
    {Ease::InOutQuint,   0.015625f,     0.5f},
    {Ease::InSine,       0.0761205f,    0.2928932f},
    {Ease::OutSine,      0.3826834f,    0.7071068f},
    {Ease::InOutSine,    0.1464466f,    0.5f},
    {Ease::InExpo,       0.0055243f,    0.03125f},
    {Ease::OutExpo,      0.8232233f,    0.96875f},
    {Ease::InOutExpo,    0.015625f,     0.5f},
    {Ease::InCirc,       0.0317542f,    0.1339746f},
    {Ease::OutCirc,      0.6614378f,    0.8660254f},
    {Ease::InOutCirc,    0.0669873f,    0.5f},
    {Ease::InBack,       -0.0641366f,   -0.0876975f},
    {Ease::OutBack,      0.8174097f,    1.0876975f},
    {Ease::InOutBack,    -0.0996818f,   0.5f},
    {Ease::InBounce,     0.0273437f,    0.234375f},
    {Ease::OutBounce,    0.4726563f,    0.765625f},
    {Ease::InOutBounce,  0.1171875f,    0.5f},
    {Ease::InElastic,    -0.0055243f,   -0.015625f},
    {Ease::OutElastic,   0.9116117f,    1.015625f},
    {Ease::InOutElastic, 0.0119694f,    0.5f},
};
// clang-format on

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndHasItsOwnShape) {
    // Raising kEaseCount without adding a row stops the build.
    static_assert(std::size(kCurves) == engine::kEaseCount, "every curve has a row");
    for (const auto& c : kCurves) {
        SCOPED_TRACE(std::string(engine::easeName(c.ease)));
        // The ends are compared exactly, without tolerance. The plain exponential formula gives
        // 2^-10, about 0.001, at zero, so such a curve needs its ends handled apart.
        EXPECT_EQ(engine::evaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::evaluateEase(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(engine::evaluateEase(c.ease, 0.25f), c.atQuarter, 1e-4f);
        EXPECT_NEAR(engine::evaluateEase(c.ease, 0.5f), c.atHalf, 1e-4f);
        // Out of range progress is held at the ends.
        EXPECT_EQ(engine::evaluateEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(engine::evaluateEase(c.ease, 1.5f), 1.0f);
        // NaN fails every ordered comparison, so a clamp written with those alone can let it
        // through; it has to count as the start.
        EXPECT_EQ(engine::evaluateEase(c.ease, std::nanf("")), 0.0f);
    }
    // Only the progress is clamped, never the result: at 0.7 this curve gives about 1.08.
    EXPECT_GT(engine::evaluateEase(Ease::OutBack, 0.7f), 1.0f) << "the back curve overshoots";
}

TEST(Easing, NamesReadAsSceneDataWritesThem) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::parseEase(engine::easeName(ease)), ease);
    }
    // The ease prefix is optional and case is ignored, so scene data may write easeOutQuad or
    // outback.
    EXPECT_EQ(engine::parseEase("easeOutQuad"), Ease::OutQuad);
    EXPECT_EQ(engine::parseEase("linear"), Ease::Linear);
    EXPECT_EQ(engine::parseEase("EASEINOUTSINE"), Ease::InOutSine);
    EXPECT_EQ(engine::parseEase("outback"), Ease::OutBack);
    // A prefix with nothing after it names no curve, and neither does a known beginning with an
    // unknown rest, as in easeOutWobble.
    EXPECT_EQ(engine::parseEase("ease"), std::nullopt);
    EXPECT_EQ(engine::parseEase(""), std::nullopt);
    EXPECT_EQ(engine::parseEase("easeOutWobble"), std::nullopt);
}

}  // namespace
