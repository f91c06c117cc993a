#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seeded generator of a run, so that a headless run with the same seed
// plays the same game.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }

    // Integer in [min, max): the upper bound is excluded. Bounds given the wrong
    // way round are swapped, so range(5, 2) yields 2, 3 or 4; equal bounds yield min.
    int range(int min, int max);
    // Float in [min, max], both bounds included; swapped bounds are swapped back.
    float range(float min, float max);
    // Float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
