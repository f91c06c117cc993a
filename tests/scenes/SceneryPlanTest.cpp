#include <gtest/gtest.h>

#include "engine/storage/Resources.h"
#include "scenes/SceneryPlan.h"
#include "scenes/Terrain.h"
#include "simulation/LevelLayout.h"

namespace {

struct Level {
    LevelLayout layout;
    TrackPath path;
    SceneryPlan plan;
};

const std::vector<Level>& shippedLevels() {
    static const std::vector<Level> levels = [] {
        std::vector<Level> out;
        engine::Resources resources(RAILWRIGHT_ASSET_DIR);
        for (int n = 1; n <= 50; ++n) {
            std::string error;
            auto layout = loadLevelLayout(resources, n, error);
            if (!layout) {
                ADD_FAILURE() << error;
                continue;
            }
            TrackPath path(layout->route);
            SceneryPlan plan = SceneryPlan::make(*layout, path);
            out.push_back({*layout, path, plan});
        }
        return out;
    }();
    return levels;
}

// What the driver has to see or stop at never lies on a bridge or in a tunnel, and a
// sign is never hidden by a hill just in front of it.
TEST(SceneryPlan, BridgesAndTunnelsKeepClearOfEverythingTheDriverWorksWith) {
    int rivers = 0, tunnels = 0;
    for (const Level& l : shippedLevels()) {
        SCOPED_TRACE("level " + std::to_string(l.layout.level));
        rivers += !l.plan.rivers.empty();
        tunnels += !l.plan.tunnels.empty();
        auto builtOver = [&](float from, float to) {
            for (float d = from; d <= to; d += 1.0f)
                if (l.plan.onBridge(d) || l.plan.inTunnel(d)) return true;
            return false;
        };
        const float half = LevelLayout::kStationLength * 0.5f;
        EXPECT_FALSE(builtOver(l.layout.trainStart - LevelLayout::kStationLength, l.layout.trainStart + 10.0f));
        for (const auto& st : l.layout.stations) EXPECT_FALSE(builtOver(st.at - half, st.at + half)) << st.at;
        for (const auto& c : l.layout.crossings) EXPECT_FALSE(builtOver(c.at - 10.0f, c.at + 10.0f)) << c.at;
        for (const auto& s : l.layout.switches) EXPECT_FALSE(builtOver(s.at, s.at + s.siding)) << s.at;
        for (const auto& s : l.layout.signals) EXPECT_FALSE(builtOver(s.at - 60.0f, s.at)) << s.at;
        for (const auto& s : l.layout.speedLimits) {
            EXPECT_FALSE(builtOver(s.at - 2.0f, s.at + 2.0f)) << s.at;
            for (const auto& t : l.plan.tunnels) EXPECT_FALSE(s.at > t.to && s.at < t.to + 15.0f) << "sign right past a portal";
        }
        for (const auto& h : l.layout.hornZones)
            for (const auto& t : l.plan.tunnels) EXPECT_FALSE(h.boardAt > t.from - 10.0f && h.boardAt < t.to + 15.0f);
        for (const auto& p : l.layout.traffic.passingTrains) EXPECT_FALSE(builtOver(p.from, p.from + p.length));
        for (const auto& r : l.plan.rivers) EXPECT_LT(std::abs(r.turn), 25.0f);
    }
    // The scenery is there to be seen: most levels cross a river and go through a hill.
    EXPECT_GE(rivers, 40);
    EXPECT_GE(tunnels, 30);
}

// The line stays level: the land beside it lies at the line's own level, except under
// its bridges (a valley) and over its tunnels (a hill); the roads that cross it run
// level too. Away from the line the land rises and falls.
TEST(Terrain, TheLandMeetsTheLineAtItsLevelAndRisesAndFallsAwayFromIt) {
    for (const Level& l : shippedLevels()) {
        SCOPED_TRACE("level " + std::to_string(l.layout.level));
        const Terrain land(l.layout, l.path, l.plan, l.layout.theme);
        float lowest = 1e9f, highest = -1e9f;
        for (float d = 5.0f; d < l.path.length() - 5.0f; d += 7.0f) {
            const TrackPoint p = l.path.at(d);
            const glm::vec3 right = TrackPath::rightOf(p.tangent);
            for (float across : {-6.0f, 0.0f, 6.0f}) {
                const glm::vec3 at = p.position + right * across;
                const float h = land.height({at.x, at.z});
                if (l.plan.inTunnel(d + 14.0f) && l.plan.inTunnel(d - 14.0f)) {
                    EXPECT_GT(h, Terrain::kTrackLevel + 5.0f) << d;
                } else if (l.plan.onBridge(d)) {
                    EXPECT_LT(h, Terrain::kTrackLevel + 0.01f) << d;
                } else if (!l.plan.inTunnel(d) && !l.plan.onBridge(d - 14.0f) && !l.plan.onBridge(d + 14.0f)) {
                    EXPECT_NEAR(h, Terrain::kTrackLevel, 0.05f) << d << " across " << across;
                }
            }
            for (float across : {-80.0f, 80.0f}) {
                const glm::vec3 at = p.position + right * across;
                const float h = land.height({at.x, at.z});
                lowest = std::min(lowest, h), highest = std::max(highest, h);
            }
        }
        EXPECT_GT(highest - lowest, 2.0f) << "no rise and fall at all";
        for (const auto& c : l.layout.crossings) {
            const TrackPoint p = l.path.at(c.at);
            for (float across = -150.0f; across <= 150.0f; across += 10.0f) {
                const glm::vec3 at = p.position + TrackPath::rightOf(p.tangent) * across;
                float lateral = 0.0f, along = 0.0f;
                land.nearestLine({at.x, at.z}, lateral, along);
                if (std::abs(along - c.at) > 20.0f) continue;  // nearer another part of the line
                EXPECT_NEAR(land.height({at.x, at.z}), Terrain::kTrackLevel, 0.3f) << "road at " << across;
            }
        }
    }
}

}  // namespace
