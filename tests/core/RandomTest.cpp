/*
 * Checks the integer and float ranges of the seeded generator, whose two kinds of range treat the
 * upper bound differently.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace {

TEST(Random, IntegerRangesExcludeTheUpperBoundAndAcceptSwappedBounds) {
    engine::Random r(7);
    std::set<int> seen, swapped;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(r.range(2, 5));
        swapped.insert(r.range(5, 2));
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // The bounds are put in order before the upper one is excluded, so (5, 2) gives 2 to 4 and not
    // 3 to 5.
    EXPECT_EQ(swapped, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(r.range(3, 3), 3);
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 4294967295, does not fit in an int.
        const int v = r.range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangesIncludeBothBoundsAndSameSeedRepeats) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const float v = a.range(500000.0f, 1000000.0f);
        EXPECT_GE(v, 500000.0f);
        EXPECT_LE(v, 1000000.0f);
        EXPECT_EQ(v, b.range(500000.0f, 1000000.0f));
    }
    const float s = a.range(1.0f, -1.0f);
    EXPECT_GE(s, -1.0f);
    EXPECT_LE(s, 1.0f);
}

}  // namespace
