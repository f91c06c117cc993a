#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Resources.h"
#include "scenes/LevelScenery.h"
#include "scenes/SceneryPlan.h"
#include "scenes/Terrain.h"
#include "simulation/LevelLayout.h"

namespace {

using Triangle = std::array<glm::vec3, 3>;

std::vector<Triangle> trianglesOf(const engine::GameObject& o) {
    std::vector<Triangle> out;
    const auto* renderer = o.getComponent<engine::MeshRenderer>();
    if (!renderer) return out;
    const engine::Mesh& m = *renderer->mesh();
    for (std::size_t i = 0; i + 2 < m.indices().size(); i += 3)
        out.push_back({m.vertices()[m.indices()[i]].position, m.vertices()[m.indices()[i + 1]].position,
                       m.vertices()[m.indices()[i + 2]].position});
    return out;
}

// Whether the segment from `a` to `b` passes through the triangle.
bool crosses(const Triangle& t, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = b - a, e1 = t[1] - t[0], e2 = t[2] - t[0];
    const glm::vec3 p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-9f) return false;
    const glm::vec3 s = a - t[0];
    const float u = glm::dot(s, p) / det;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) / det, along = glm::dot(e2, q) / det;
    return u >= 0.0f && v >= 0.0f && u + v <= 1.0f && along > 0.0f && along < 1.0f;
}

// Whether the triangle, seen from above, covers the point (x, z): on or inside its
// edges, or (`inside`) well inside them.
bool coversFromAbove(const Triangle& t, glm::vec2 p, bool inside) {
    auto side = [&](const glm::vec3& a, const glm::vec3& b) {
        return ((b.x - a.x) * (p.y - a.z) - (b.z - a.z) * (p.x - a.x)) / std::max(glm::length(b - a), 1e-6f);
    };
    const float s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
    const float margin = inside ? 0.01f : -0.01f;
    return (s0 >= margin && s1 >= margin && s2 >= margin) || (s0 <= -margin && s1 <= -margin && s2 <= -margin);
}

// A river level of each scenery set, built as the game builds its world.
struct BuiltLevel {
    LevelLayout layout;
    SceneryPlan plan;
    std::vector<Triangle> lowland, land;
};

BuiltLevel firstRiverLevelOfTheme(int theme) {
    engine::Resources resources(RAILWRIGHT_ASSET_DIR);
    for (int n = theme * 10 + 1; n <= theme * 10 + 10; ++n) {
        std::string error;
        auto layout = loadLevelLayout(resources, n, error);
        if (!layout) {
            ADD_FAILURE() << error;
            continue;
        }
        const TrackPath path(layout->route);
        SceneryPlan plan = SceneryPlan::make(*layout, path);
        if (plan.rivers.empty()) continue;
        engine::Runtime runtime;
        auto& level = runtime.scene().createObject("Level");
        LevelScenery::build(level, *layout);
        BuiltLevel out{*layout, plan, {}, {}};
        const auto* lowland = level.findChild("Scenery/Lowland");
        const auto* land = level.findChild("Scenery/Land");
        EXPECT_TRUE(lowland && land);
        if (!lowland || !land) return out;
        out.lowland = trianglesOf(*lowland);
        for (std::size_t i = 0; i < land->childCount(); ++i)
            for (const Triangle& t : trianglesOf(land->child(i))) out.land.push_back(t);
        return out;
    }
    ADD_FAILURE() << "no river in the levels of theme " << theme;
    return {};
}

// The lowland beyond the land is flat and lies below the land's valleys' rims: laid
// over the land it would hide the rivers, their banks and the hollows. It lies only
// where no land does, and together they leave no hole to the sky.
TEST(Lowland, LiesOnlyWhereNoLandDoesSoTheRiversStayInSight) {
    for (int theme = 0; theme < 5; ++theme) {
        const BuiltLevel l = firstRiverLevelOfTheme(theme);
        SCOPED_TRACE("level " + std::to_string(l.layout.level));
        ASSERT_FALSE(l.lowland.empty());
        const TrackPath path(l.layout.route);

        // From the line before each bridge, the driver's eye sees the water up and
        // down the river: no lowland in between.
        for (const auto& r : l.plan.rivers) {
            const glm::vec3 eye = path.at(std::max(0.0f, r.at - r.halfSpan - 80.0f)).position + glm::vec3(0, 5, 0);
            int blocked = 0, looks = 0;
            for (float run = -std::min(r.reachBack, 150.0f); run <= std::min(r.reachAhead, 150.0f); run += 10.0f) {
                const glm::vec2 w = r.centre + r.direction * run;
                const glm::vec3 water(w.x, Terrain::kWaterLevel, w.y);
                ++looks;
                for (const Triangle& t : l.lowland)
                    if (crosses(t, eye, water)) {
                        ++blocked;
                        break;
                    }
            }
            EXPECT_EQ(blocked, 0) << "of " << looks << " looks at the river at " << r.at << " m";
        }

        // Seen from above, each point of the ground out to the lowland's edge is under
        // exactly one of the two (the land is left open over a tunnel's bore, whose
        // roof covers it). Triangles by 48 m squares, so each point asks a few.
        constexpr float kSquare = 48.0f;
        auto square = [](float x, float z) {
            return (static_cast<std::int64_t>(std::floor(x / kSquare)) << 32) ^
                   static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(z / kSquare)));
        };
        std::unordered_map<std::int64_t, std::vector<const Triangle*>> squares;
        for (const auto* ts : {&l.lowland, &l.land})
            for (const Triangle& t : *ts) {
                const glm::vec3 a = glm::min(glm::min(t[0], t[1]), t[2]), b = glm::max(glm::max(t[0], t[1]), t[2]);
                for (float x = std::floor(a.x / kSquare) * kSquare; x <= b.x; x += kSquare)
                    for (float z = std::floor(a.z / kSquare) * kSquare; z <= b.z; z += kSquare)
                        squares[square(x + 1.0f, z + 1.0f)].push_back(&t);
            }
        std::vector<glm::vec2> bores;
        for (const auto& t : l.plan.tunnels)
            for (float d = t.from - 30.0f; d <= t.to + 30.0f; d += 5.0f) {
                const glm::vec3 q = path.at(d).position;
                bores.push_back({q.x, q.z});
            }
        const auto [lo, hi] = path.bounds();
        int holes = 0, doubled = 0, points = 0;
        for (float z = lo.z - 400.0f; z < hi.z + 400.0f; z += 9.7f)
            for (float x = lo.x - 400.0f; x < hi.x + 400.0f; x += 11.3f) {
                const glm::vec2 p(x, z);
                bool overBore = false;
                for (const glm::vec2& b : bores) overBore |= glm::length(b - p) < 30.0f;
                if (overBore) continue;
                int on = 0, inside = 0;
                for (const Triangle* t : squares[square(x, z)]) {
                    on += coversFromAbove(*t, p, false);
                    inside += coversFromAbove(*t, p, true);
                }
                ++points;
                holes += on == 0;
                doubled += inside > 1;
            }
        EXPECT_GT(points, 1000);
        EXPECT_EQ(holes, 0) << "of " << points << " points";
        EXPECT_EQ(doubled, 0) << "of " << points << " points";
    }
}

}  // namespace
