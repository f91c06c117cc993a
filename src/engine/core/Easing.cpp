/*
 * Turns an easing curve and a progress value into the share of the way covered, and converts
 * curves to and from their names. The formulas come from the tweeny library; a switch picks one,
 * and the end points are handled before it. Names live in one table indexed by the enum value,
 * which both name functions share.
 */
#include "engine/core/Easing.h"

#include <tweeny/easing.h>

#include <array>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

// Running the curve from 0 to 1 makes its result the share itself, which a caller can apply to any
// pair of values.
template <typename Curve>
float run(const Curve& curve, float t) {
    return curve.template run<float>(t, 0.0f, 1.0f);
}

// The order must match the Ease enum, since a position here is cast straight to an Ease and back.
// A curve added to the enum but not here would leave an empty name at the end of the table.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",    "OutCubic",   "InOutCubic",   "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint", "InSine",     "OutSine",      "InOutSine",
    "InExpo",    "OutExpo",    "InOutExpo", "InCirc",      "OutCirc",    "InOutCirc",  "InBack",       "OutBack",
    "InOutBack", "InBounce",   "OutBounce", "InOutBounce", "InElastic",  "OutElastic", "InOutElastic",
};

// The casts to unsigned char matter because tolower is undefined for negative values, which a
// plain char can hold for non-ASCII text.
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// The first test is written as a negation so that a NaN progress also gives 0 instead of reaching
// a formula.
float evaluateEase(Ease ease, float t) {
    // The ends are pinned so that a finished leg lands exactly on its value whatever
    // rounding the curve's formula does (the exponential curves miss 0 and 1 by a hair).
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return run(E::quadraticIn, t);
        case Ease::OutQuad:
            return run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return run(E::quadraticInOut, t);
        case Ease::InCubic:
            return run(E::cubicIn, t);
        case Ease::OutCubic:
            return run(E::cubicOut, t);
        case Ease::InOutCubic:
            return run(E::cubicInOut, t);
        case Ease::InQuart:
            return run(E::quarticIn, t);
        case Ease::OutQuart:
            return run(E::quarticOut, t);
        case Ease::InOutQuart:
            return run(E::quarticInOut, t);
        case Ease::InQuint:
            return run(E::quinticIn, t);
        case Ease::OutQuint:
            return run(E::quinticOut, t);
        case Ease::InOutQuint:
            return run(E::quinticInOut, t);
        case Ease::InSine:
            return run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return run(E::sinusoidalInOut, t);
        case Ease::InExpo:
            return run(E::exponentialIn, t);
        case Ease::OutExpo:
            return run(E::exponentialOut, t);
        case Ease::InOutExpo:
            return run(E::exponentialInOut, t);
        case Ease::InCirc:
            return run(E::circularIn, t);
        case Ease::OutCirc:
            return run(E::circularOut, t);
        case Ease::InOutCirc:
            return run(E::circularInOut, t);
        case Ease::InBack:
            return run(E::backIn, t);
        case Ease::OutBack:
            return run(E::backOut, t);
        case Ease::InOutBack:
            return run(E::backInOut, t);
        case Ease::InBounce:
            return run(E::bounceIn, t);
        case Ease::OutBounce:
            return run(E::bounceOut, t);
        case Ease::InOutBounce:
            return run(E::bounceInOut, t);
        case Ease::InElastic:
            return run(E::elasticIn, t);
        case Ease::OutElastic:
            return run(E::elasticOut, t);
        case Ease::InOutElastic:
            return run(E::elasticInOut, t);
    }
    // Reached only by a value outside the enum, for instance one cast from a bad number. It then
    // moves linearly, in line with the name easeName gives such a value.
    return t;
}

std::string_view easeName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

std::optional<Ease> parseEase(std::string_view name) {
    // "easeOutQuad" becomes "OutQuad" before the search. The length test leaves a bare "ease" as
    // it is, and it then matches no name.
    if (name.size() > 4 && sameLetters(name.substr(0, 4), "ease")) name.remove_prefix(4);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (sameLetters(name, kNames[i])) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine
