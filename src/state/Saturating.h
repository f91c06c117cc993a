#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Coins, XP, scores and counters add up with saturation: a total stops at the largest
// (or smallest) int instead of wrapping, so a stored value edited to INT_MAX, or a
// reward far too large, never turns a total negative.
constexpr int saturatingAdd(int a, int b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
