/*
 * Builds meshes from simple shapes, paths and other meshes and checks them by geometry rather than
 * by lists of vertices. Two measures do most of the work: the signed volume, which shows whether a
 * closed mesh faces outwards, and the agreement between stored normals and triangle winding.
 * Around them stand counts worked out by hand, bounds, and edge cases such as repeated points or a
 * path with no length. The tests are independent of each other and share only the small helpers at
 * the top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/render/MeshBuilders.h"

namespace {

using namespace engine;

// Position of corner `k` (0 to 2) of triangle `t`, looked up through the index list.
glm::vec3 corner(const Mesh& m, std::size_t t, int k) { return m.vertices()[m.indices()[t * 3 + k]].position; }

// Signed volume by the divergence theorem: positive exactly when every face of a
// closed mesh is wound outwards.
float signedVolume(const Mesh& m) {
    // Each triangle and the origin span a tetrahedron with a signed volume. Over a closed mesh the
    // parts outside cancel, so the origin need not lie inside.
    float v = 0.0f;
    for (std::size_t t = 0; t < m.triangleCount(); ++t)
        v += glm::dot(corner(m, t, 0), glm::cross(corner(m, t, 1), corner(m, t, 2))) / 6.0f;
    return v;
}

// Every triangle's stored normals agree with the way its winding faces.
void expectNormalsMatchWinding(const Mesh& m, const std::string& what) {
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        const glm::vec3 n = glm::cross(corner(m, t, 1) - corner(m, t, 0), corner(m, t, 2) - corner(m, t, 0));
        // The cross product's length is twice the triangle's area; one near zero has no direction
        // to compare.
        if (glm::length(n) < 1e-7f) continue;  // sliver at a pole
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 stored = m.vertices()[m.indices()[t * 3 + k]].normal;
            ASSERT_NEAR(glm::length(stored), 1.0f, 1e-4f) << what;
            // 0.99 allows about 8 degrees, enough for rounding but not for a normal that is
            // smoothed over a coarse edge or flipped.
            ASSERT_GT(glm::dot(glm::normalize(n), stored), 0.99f) << what << " triangle " << t;
        }
    }
}

TEST(MeshBuilders, ClosedSolidsHaveTheirCountsOutwardFacesAndVolume) {
    // A 2 by 2 square listed clockwise from its top left corner; drawn along the 5 long path it
    // encloses 4 * 5 = 20.
    const glm::vec2 square[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    const glm::vec3 straight[] = {{0, 0, 0}, {0, 0, 5}};
    meshes::ExtrudeOptions closed;
    closed.closedProfile = true;
    closed.caps = true;
    struct Case {
        std::string what;
        Mesh mesh;
        std::size_t vertices, indices;
        float volume, tolerance;
    };
    // Eight triangles of area sin(45 degrees) / 2 make 2.83. The cylinder is measured against
    // this, not pi, because it has 8 flat sides.
    const float octagon = 2.0f * std::sqrt(2.0f);  // area of a unit-radius octagon
    // Faces do not share vertices across an edge, so a box has 6 * 4 = 24. A cylinder has 4 for
    // each of its 8 sides and 9 for each cap, rim and centre. The cone has one cap and 3 per side,
    // and a third of the cylinder's volume formula: octagon * 3 / 3. The sphere has two polar
    // bands of triangles and two bands of quads between them.
    const Case cases[] = {
        {"box", meshes::box({2, 3, 4}), 24, 36, 24.0f, 1e-4f},
        {"cylinder", meshes::cylinder(1, 2, 8), 8 * 4 + 2 * 9, 8 * 12, octagon * 2.0f, 1e-3f},
        {"cone", meshes::cylinder(1, 3, 8, 0.0f), 8 * 3 + 9, 8 * 6, octagon * 1.0f, 1e-3f},
        {"sphere", meshes::sphere(1, 8, 4), 2 * 8 * 3 + 2 * 8 * 4, (2 * 8 + 2 * 8 * 2) * 3, 0.0f, 0.0f},
        {"capped extrusion", meshes::extrude(square, straight, closed), 4 * 4 + 2 * 4, 4 * 6 + 2 * 6, 20.0f, 1e-3f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.mesh.vertices().size(), c.vertices) << c.what;
        EXPECT_EQ(c.mesh.indices().size(), c.indices) << c.what;
        expectNormalsMatchWinding(c.mesh, c.what);
        const float v = signedVolume(c.mesh);
        // A tolerance of 0 marks the sphere, which has no exact volume listed.
        if (c.tolerance > 0.0f)
            EXPECT_NEAR(v, c.volume, c.tolerance) << c.what;
        else
            EXPECT_GT(v, 1.0f) << c.what;  // a faceted sphere is a bit under 4/3 pi
    }
}

TEST(MeshBuilders, PlaneIsAGridFacingUp) {
    const Mesh p = meshes::plane({10, 4}, 5, 2, {2, 1});
    // Cells share their corners: 5 by 2 cells need 6 by 3 vertices, and two triangles each.
    EXPECT_EQ(p.vertices().size(), 6u * 3u);
    EXPECT_EQ(p.triangleCount(), 5u * 2u * 2u);
    expectNormalsMatchWinding(p, "plane");
    for (auto& v : p.vertices()) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(p.bounds().min, glm::vec3(-5, 0, -2));
    EXPECT_EQ(p.bounds().max, glm::vec3(5, 0, 2));
}

TEST(MeshBuilders, ExtrudedStripFacesUpAndKeepsItsWidthThroughABend) {
    const glm::vec2 strip[] = {{-1, 0}, {1, 0}};  // drawn left to right: faces up
    const glm::vec3 bend[] = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    const Mesh m = meshes::extrude(strip, bend);
    // Two path segments times one profile edge, with 4 vertices for each quad.
    EXPECT_EQ(m.vertices().size(), 2u * 1u * 4u);
    for (auto& v : m.vertices()) EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
    expectNormalsMatchWinding(m, "strip");
    // At the right-angle corner the mitred edge points sit sqrt(2) from the centre line,
    // so each leg of the strip stays 2 wide.
    for (auto& v : m.vertices()) {
        const float d = glm::distance(v.position, bend[1]);
        // Picks out the vertices at the bend; those at the strip's ends are about 10 away.
        if (d < 2.0f) {
            EXPECT_NEAR(d, std::sqrt(2.0f), 1e-4f);
        }
    }
    const Mesh first = meshes::extrude(std::span<const glm::vec2>(strip).subspan(1), bend);
    EXPECT_TRUE(first.vertices().empty());  // one profile point makes no surface
}

TEST(MeshBuilders, ExtrusionSkipsRepeatedPointsAndRefusesDegeneratePaths) {
    const glm::vec2 strip[] = {{-1, 0}, {1, 0}};
    const glm::vec3 clean[] = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
    const glm::vec3 doubled[] = {{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}};
    const glm::vec3 single[] = {{1, 2, 3}, {1, 2, 3}};
    // The doubled point would make a segment of no length, which has no direction; it must add no
    // vertices.
    EXPECT_EQ(meshes::extrude(strip, doubled).vertices().size(), meshes::extrude(strip, clean).vertices().size());
    // Two equal points leave a single one, and that makes no surface.
    EXPECT_TRUE(meshes::extrude(strip, single).vertices().empty());
    // UVs run along the path in world units.
    meshes::ExtrudeOptions o;
    o.uvPerUnit = {1.0f, 0.5f};
    float maxV = 0.0f;
    const Mesh textured = meshes::extrude(strip, clean, o);
    for (auto& v : textured.vertices()) maxV = std::max(maxV, v.uv.y);
    // The path is 10 long and v grows by 0.5 per unit, so it ends at 5.
    EXPECT_FLOAT_EQ(maxV, 5.0f);
}

TEST(MeshBuilders, RepeatPlacesCopiesAlongThePathTurnedWithIt) {
    const Mesh sleeper = meshes::box({2.4f, 0.1f, 0.2f});
    const glm::vec3 path[] = {{0, 0, 0}, {10, 0, 0}};  // along +X: right is -Z
    const Mesh row = meshes::repeatAlong(sleeper, path, 2.0f);
    EXPECT_EQ(row.vertices().size(), 6u * 24u);  // at 0, 2, 4, 6, 8 and 10
    // Each sleeper lies across the path: 2.4 along Z, 0.2 along X.
    EXPECT_NEAR(row.bounds().size().z, 2.4f, 1e-4f);
    // The first and last sleeper each stick out by half their 0.2: 10 + 0.1 + 0.1.
    EXPECT_NEAR(row.bounds().size().x, 10.2f, 1e-4f);
    EXPECT_GT(signedVolume(row), 0.0f);
}

TEST(MeshBuilders, KeepFacesLeavesOutTheRestAndTheVerticesOnlyTheyUsed) {
    const Mesh box = meshes::box({2, 1, 1});
    // The bottom's normal has y = -1 and fails the test; the sides with y = 0 pass. Five faces
    // remain, with 2 triangles and 4 vertices each.
    const Mesh noBottom = meshes::keepFaces(box, [](const glm::vec3& n) { return n.y > -0.5f; });
    EXPECT_EQ(noBottom.triangleCount(), 10u);
    EXPECT_EQ(noBottom.vertices().size(), 20u);
    for (std::size_t t = 0; t < noBottom.triangleCount(); ++t)
        EXPECT_GT(glm::cross(corner(noBottom, t, 1) - corner(noBottom, t, 0),
                             corner(noBottom, t, 2) - corner(noBottom, t, 0)).y,
                  -1e-6f);
    expectNormalsMatchWinding(noBottom, "box without its bottom");
    // Leaving the bottom out moves no vertex of the sides, so the bounds stay the same.
    EXPECT_EQ(noBottom.bounds().min, box.bounds().min);  // the sides still reach down
    const Mesh top = meshes::keepFaces(box, [](const glm::vec3& n) { return n.y > 0.5f; });
    EXPECT_EQ(top.triangleCount(), 2u);
    // The bounds must shrink to the top face at half the height, which they would not if unused
    // vertices were kept.
    EXPECT_FLOAT_EQ(top.bounds().min.y, 0.5f);
    EXPECT_EQ(meshes::keepFaces(box, [](const glm::vec3&) { return false; }).triangleCount(), 0u);
}

TEST(MeshBuilders, SimplifyKeepsTheEndsAndWhatBendsMoreThanTheTolerance) {
    std::vector<glm::vec3> straight;
    for (int k = 0; k <= 40; ++k) straight.push_back({0.0f, 0.0f, static_cast<float>(k)});
    const auto line = meshes::simplify(straight, 0.005f);
    // Points on a straight line add nothing, so 41 shrink to the two ends.
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line.front(), straight.front());
    EXPECT_EQ(line.back(), straight.back());

    // An arc of radius 100 sampled every metre: kept points every few metres, and no
    // dropped point further than the tolerance (2 cm) from the line that stands for it.
    std::vector<glm::vec3> arc;
    for (int k = 0; k <= 40; ++k) {
        // One metre along a circle of radius 100 is an angle of 0.01.
        const float a = static_cast<float>(k) / 100.0f;
        arc.push_back({100.0f - 100.0f * std::cos(a), 0.0f, 100.0f * std::sin(a)});
    }
    const auto bent = meshes::simplify(arc, 0.02f);
    // A chord of length c strays from the arc by about c * c / 800. With 2 cm allowed that is 4 m,
    // so some 11 points are expected for the 40 m.
    EXPECT_GT(bent.size(), 5u);
    EXPECT_LT(bent.size(), 20u);
    // Walks along the kept line together with the arc, moving on once a point lies past the end of
    // the current segment.
    std::size_t seg = 0;
    for (const glm::vec3& p : arc) {
        while (seg + 2 < bent.size() && glm::dot(p - bent[seg + 1], bent[seg + 1] - bent[seg]) > 0.0f) ++seg;
        const glm::vec3 a = bent[seg], d = glm::normalize(bent[seg + 1] - a);
        // Taking away the part along the segment leaves the distance from its line. The limit is a
        // little over 0.02 to allow for rounding.
        EXPECT_LT(glm::length((p - a) - d * glm::dot(p - a, d)), 0.0201f);
    }
    const glm::vec3 twice[] = {{1, 0, 0}, {1, 0, 0}};
    // Equal points collapse into one, so a caller may get a single point back.
    EXPECT_EQ(meshes::simplify(twice, 0.01f).size(), 1u);
}

TEST(MeshBuilders, MergeAppliesTransformsAndKeepsMirroredPartsOutward) {
    const Mesh cube = meshes::box({1, 1, 1});
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {5, 0, 0});
    // A negative scale turns the triangles inside out, so merging has to reverse their winding to
    // keep them facing outwards.
    const glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), {-2, 1, 1});
    const meshes::MeshPart parts[] = {{&cube, moved, glm::u8vec4(255, 0, 0, 255)}, {&cube, mirrored, std::nullopt}};
    const Mesh m = meshes::merge(parts);
    EXPECT_EQ(m.vertices().size(), 48u);
    EXPECT_EQ(m.vertices().front().colour, glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(m.vertices().back().colour, meshes::kWhite);
    // The moved cube has volume 1, the mirrored one 2 * 1 * 1 = 2. Had the mirrored part stayed
    // inside out, the sum would be 1 - 2 = -1.
    EXPECT_NEAR(signedVolume(m), 1.0f + 2.0f, 1e-4f);
    expectNormalsMatchWinding(m, "merged");
    // The moved cube ends at 5 + 0.5, and the mirrored one, twice as wide, starts at -1.
    EXPECT_NEAR(m.bounds().max.x, 5.5f, 1e-5f);
    EXPECT_NEAR(m.bounds().min.x, -1.0f, 1e-5f);
}

TEST(MeshBuilders, MeshRejectsIndicesPastItsVertices) {
    // Index 2 asks for a third vertex where there are two; below, two indices do not make a
    // triangle.
    EXPECT_THROW(Mesh({Vertex{}, Vertex{}}, {0, 1, 2}), std::invalid_argument);
    EXPECT_THROW(Mesh({Vertex{}, Vertex{}, Vertex{}}, {0, 1}), std::invalid_argument);
}

TEST(MeshBuilders, BoundsFollowATransform) {
    const Bounds b{{-1, -1, -1}, {1, 1, 1}};
    // The matrix turns the box about its own centre first and then moves it to x = 10.
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), {10, 0, 0}), glm::radians(45.0f), {0, 1, 0});
    const Bounds t = b.transformed(m);
    // Turned by 45 degrees, the box's corners point along the axes, sqrt(2) from the centre, so
    // the new bounds grow around them; the height stays 1.
    EXPECT_NEAR(t.max.x, 10.0f + std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(t.min.z, -std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(t.max.y, 1.0f, 1e-5f);
}

}  // namespace
