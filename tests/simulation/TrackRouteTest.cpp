/*
 * Builds short routes from straights and curves and checks the path computed from them: its
 * length, the points along it, and the way back from a point in space to a distance. The two
 * helpers fill in whole segments, so a route reads as a list of moves. The expected values come
 * from plain geometry and can be worked out on paper.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "simulation/TrackRoute.h"

namespace {

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

TrackSegment straight(float length) { return {TrackSegment::Kind::Straight, length, 0, 0, false}; }
TrackSegment curve(float radius, float angle) { return {TrackSegment::Kind::Curve, 0, radius, angle, false}; }

TEST(TrackPath, FourQuarterTurnsCloseTheLoop) {
    for (float angle : {90.0f, -90.0f}) {
        TrackRoute r{{5, 0, 5}, 30.0f, {curve(20, angle), curve(20, angle), curve(20, angle), curve(20, angle)}};
        TrackPath path(r);
        EXPECT_NEAR(path.length(), 2.0f * 3.14159265f * 20.0f, 1e-2f);
        EXPECT_TRUE(near(path.at(path.length()).position, {5, 0, 5}));
        // Every point of the loop lies on the circle of radius 20.
        const glm::vec3 centre = path.at(path.length() / 2).position * 0.5f + glm::vec3(5, 0, 5) * 0.5f;
        // Half way round lies opposite the start, so the midpoint of those two points is the
        // centre whichever way the loop turns.
        for (auto& p : path.sample(3.0f)) EXPECT_NEAR(glm::length(p.position - centre), 20.0f, 1e-2f);
    }
}

TEST(TrackPath, LeftIsPositiveAndHeadingsFollowTheTurn) {
    TrackPath path({{0, 0, 0}, 0.0f, {straight(10), curve(10, 90), straight(5)}});
    const TrackPoint end = path.at(path.length());
    // Facing +Z, the right-hand side is +X, so a left turn ends up heading towards -X.
    EXPECT_TRUE(near(end.tangent, {-1, 0, 0}));
    // The straight ends at (0, 0, 10), the quarter turn of radius 10 adds (-10, 0, 10), and the
    // last 5 run along -X.
    EXPECT_TRUE(near(end.position, {-15, 0, 20}));
    EXPECT_NEAR(end.heading, -90.0f, 1e-3f);
    EXPECT_EQ(path.at(5).segment, 0u);
    EXPECT_EQ(path.at(12).segment, 1u);
    EXPECT_TRUE(near(path.at(-4).position, {0, 0, 0})) << "distances clamp to the route";
}

TEST(TrackPath, NearestDistanceFindsTheRoutePositionAndSide) {
    TrackPath path({{0, 0, 0}, 0.0f, {straight(50), curve(30, -60), straight(40)}});
    // The curve is 30 * pi / 3, about 31.4, long, so 61 and 80 fall inside it and the other
    // distances on the straights either side.
    for (float d : {3.0f, 49.0f, 61.0f, 80.0f, 120.0f}) {
        const TrackPoint p = path.at(d);
        float lateral = 0.0f;
        const float found = path.nearestDistance(p.position + TrackPath::rightOf(p.tangent) * 0.7f, &lateral);
        EXPECT_NEAR(found, d, 1e-2f);
        EXPECT_NEAR(lateral, 0.7f, 1e-2f);
    }
    EXPECT_FLOAT_EQ(path.tightestRadius(), 30.0f);
}

}  // namespace
