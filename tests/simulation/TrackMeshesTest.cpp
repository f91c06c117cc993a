#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "simulation/TrackMeshes.h"

namespace {

std::vector<glm::vec3> sampled(float radius, float length) {
    std::vector<glm::vec3> line;
    for (int k = 0; k <= static_cast<int>(length); ++k) {
        const float d = static_cast<float>(k);
        if (std::isinf(radius))
            line.push_back({0.0f, 0.0f, d});
        else
            line.push_back({radius - radius * std::cos(d / radius), 0.0f, radius * std::sin(d / radius)});
    }
    return line;
}

// Within `outer`, give or take `slack`.
bool inside(const engine::Bounds& inner, const engine::Bounds& outer, float slack) {
    return glm::all(glm::greaterThanEqual(inner.min + slack, outer.min)) &&
           glm::all(glm::lessThanEqual(inner.max - slack, outer.max));
}

// A piece of track drawn near, and lighter the further off it is: every stand-in stays
// within the piece's own bounds (which decide culling), give or take its coarser line's
// tolerance, and has fewer triangles than the one before. On a straight the rails and the ballast are one span each, so nearly every
// triangle is a sleeper's; far off there are no sleepers left to draw.
TEST(TrackMeshes, FarPiecesAreLighterAndStayWithinTheNearOnesBounds) {
    for (float radius : {INFINITY, 150.0f}) {
        SCOPED_TRACE(radius);
        const TrackMeshes track = TrackMeshes::along(sampled(radius, 40.0f));
        ASSERT_TRUE(track.near);
        ASSERT_EQ(track.far.size(), 2u);
        EXPECT_NEAR(track.near->bounds().size().y, 0.45f, 1e-4f) << "from the foot of the bed to the rail tops";
        std::size_t before = track.near->triangleCount();
        float from = 0.0f;
        int level = 0;
        for (const auto& far : track.far) {
            EXPECT_GT(far.from, from);
            from = far.from;
            EXPECT_LT(far.mesh->triangleCount(), before);
            before = far.mesh->triangleCount();
            EXPECT_TRUE(inside(far.mesh->bounds(), track.near->bounds(), 2.0f * TrackMeshes::kLineTolerance[++level]));
        }
    }
    const TrackMeshes straight = TrackMeshes::along(sampled(INFINITY, 40.0f));
    const std::size_t sleepers = 50, railsAndBed = 2 * 12 + 6;
    EXPECT_EQ(straight.near->triangleCount(), sleepers * 10 + railsAndBed);
    EXPECT_EQ(straight.far.back().mesh->triangleCount(), railsAndBed + 6);
}

// On a curve the rails bend with the line on fewer spans than its samples: every
// corner of a rail head lies its own distance beside the curve, to within a few
// millimetres.
TEST(TrackMeshes, RailsBendWithACurveOnFewerSpans) {
    const float radius = 150.0f;
    const TrackMeshes track = TrackMeshes::along(sampled(radius, 40.0f));
    const glm::vec2 centre(radius, 0.0f);
    int corners = 0;
    for (const auto& v : track.near->vertices()) {
        if (std::abs(v.position.y) > 1e-5f || v.colour != glm::u8vec4(150, 150, 160, 255)) continue;  // rail tops
        const float d = glm::distance(glm::vec2(v.position.x, v.position.z), centre);
        float off = 1e9f;
        for (float beside : {-0.79f, -0.71f, 0.71f, 0.79f}) off = std::min(off, std::abs(d - (radius + beside)));
        EXPECT_LT(off, 0.006f) << "a rail head corner at " << v.position.z;
        ++corners;
    }
    // Four corners on each of the two rails at every kept point (and their caps).
    EXPECT_GT(corners, 16);
    EXPECT_LT(corners, 41 * 16 * 2 / 3) << "the rails keep nearly every sample of the line";
}

}  // namespace
