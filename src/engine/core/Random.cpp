#include "engine/core/Random.h"

#include <utility>

namespace engine {

int Random::range(int min, int max) {
    if (min > max) std::swap(min, max);
    if (min == max) return min;
    // 64-bit arithmetic: max - 1 cannot overflow and the span of the full int range fits.
    const auto lo = static_cast<std::int64_t>(min);
    const auto hi = static_cast<std::int64_t>(max) - 1;
    return static_cast<int>(std::uniform_int_distribution<std::int64_t>(lo, hi)(engine_));
}

float Random::range(float min, float max) {
    if (min > max) std::swap(min, max);
    if (min == max) return min;
    // Draw 24 random bits and map onto [0, 1] inclusive of both ends.
    const auto bits = static_cast<std::uint32_t>(engine_() >> 40);
    const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * unit;
}

}  // namespace engine
