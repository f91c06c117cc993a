#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves for tweens. Each maps a leg's progress in [0, 1] to the share of
// the way covered; Back and Elastic curves overshoot on the way.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutElastic) + 1;

// The curve's value at `t` (clamped to [0, 1]); exactly 0 at 0 and 1 at 1.
float evaluateEase(Ease ease, float t);

// "OutQuad" style name of a curve.
std::string_view easeName(Ease ease);
// Reads a curve name as scene data writes it: "OutQuad", "easeOutQuad", "linear";
// letter case does not matter. Nothing for an unknown name.
std::optional<Ease> parseEase(std::string_view name);

}  // namespace engine
