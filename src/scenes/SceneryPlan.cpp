/*
 * Decides where a level's tunnels, rivers and towns go along the track. It first lists the
 * stretches that must stay free, in a stricter version for tunnels, then places the layout's own
 * bridges, one tunnel and, if the layout has no bridges, one or two rivers. Each placed feature is
 * added to the lists that later choices consult, so the order of the steps matters. The random
 * draws are seeded by the level number, and the two queries at the end only read the finished
 * plan.
 */
#include "scenes/SceneryPlan.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "simulation/TrackBuilder.h"

namespace {

// True if the stretch overlaps none of the busy ones. Touching ends do not count: with 40 to 60
// busy, 60 to 80 is clear and 59 to 80 is not.
bool clear(const std::vector<glm::vec2>& busy, float from, float to) {
    for (const glm::vec2& b : busy)
        if (from < b.y && to > b.x) return false;
    return true;
}

}  // namespace

// The stretches come out unsorted and may overlap, which is fine for clear, as it checks each one.
std::vector<glm::vec2> SceneryPlan::busyStretches(const LevelLayout& layout, bool forTunnels) {
    std::vector<glm::vec2> out;
    const float half = LevelLayout::kStationLength * 0.5f;
    // A driver must see a sign or a board well before it: no hill in front of one.
    // (A sign past a portal shows through the bore, so a tunnel may end closer.)
    const float sighting = forTunnels ? 30.0f : 15.0f;
    auto add = [&](float from, float to) { out.push_back({from, to}); };
    // The huge bounds stand for an open end: nothing is placed before 40, whatever the layout
    // holds.
    add(-1e9f, 40.0f);
    add(layout.trainStart - LevelLayout::kStationLength - 40.0f, layout.trainStart + 40.0f);
    // Tracks the furthest station, whatever order they are listed in. With no stations it stays at
    // the train's start, and everything beyond that is blocked.
    float last = layout.trainStart;
    for (const auto& st : layout.stations) {
        // The platform with its approach and the barrier past it.
        add(st.at - half - (forTunnels ? 30.0f : 10.0f), st.at + half + 30.0f);
        last = std::max(last, st.at);
    }
    add(last, 1e9f);  // the run-off: buffers, wreck and jump places
    for (const auto& s : layout.speedLimits) add(s.at - sighting, s.at + 15.0f);
    for (const auto& h : layout.hornZones) add(h.boardAt - sighting, h.boardAt + 15.0f);
    // A switch without a long siding still blocks its own length, hence the larger of the two.
    for (const auto& s : layout.switches)
        add(s.at - 40.0f, s.at + std::max(s.siding, TrackBuilder::kSwitchLength) + 30.0f);
    for (const auto& t : layout.triggers) add(t.at - sighting, t.at + 15.0f);  // the switch lights
    for (const auto& s : layout.signals) add(s.at - sighting - 20.0f, s.at + 25.0f);
    for (const auto& c : layout.crossings) add(c.at - 35.0f, c.at + 35.0f);
    if (forTunnels)  // a shot from beside the line would look at the hill
        for (const auto& z : layout.cameraZones) add(z.at - 20.0f, z.at + z.length + 20.0f);
    if (forTunnels)
        for (const auto& t : layout.tutorialTriggers) add(t.at - 60.0f, t.at + 30.0f);
    for (const auto& p : layout.traffic.passingTrains) add(p.from - 30.0f, p.from + p.length + 30.0f);
    for (const auto& s : layout.traffic.singleTracks) add(s.at - 60.0f, s.at + s.length + 40.0f);
    for (const auto& f : layout.traffic.flyObstacles) add(f.at - 25.0f, f.at + 25.0f);
    for (float j : layout.traffic.jumps) add(j - 40.0f, j + 40.0f);
    return out;
}

SceneryPlan SceneryPlan::make(const LevelLayout& layout, const TrackPath& path) {
    SceneryPlan plan;
    // The same level gives the same plan within one build. Adding, removing or reordering draws
    // changes the scenery of existing levels, and the standard distributions may give other values
    // with another library.
    std::mt19937 rng(static_cast<std::uint32_t>(977 * layout.level + 3));
    const float length = path.length();
    std::vector<glm::vec2> bridgeBusy = busyStretches(layout, false);
    std::vector<glm::vec2> tunnelBusy = busyStretches(layout, true);
    const auto samples = path.sample(5.0f);
    // The crossing roads, which a river must not cut (they have no bridges).
    std::vector<std::pair<glm::vec2, glm::vec2>> roads;
    for (const auto& c : layout.crossings) {
        const TrackPoint p = path.at(c.at);
        const glm::vec3 across = TrackPath::rightOf(p.tangent);
        roads.push_back({{p.position.x, p.position.z}, {across.x, across.z}});
    }
    auto nearRoad = [&](glm::vec2 q) {
        for (const auto& [centre, dir] : roads) {
            const glm::vec2 d = q - centre;
            // Splits the offset into a part along the road and a part across it, taking the
            // direction as unit length. A point 100 along and 30 aside is near; one 50 aside is
            // not.
            if (std::abs(glm::dot(d, dir)) < 340.0f && std::abs(d.x * dir.y - d.y * dir.x) < 45.0f) return true;
        }
        return false;
    };

    auto addRiver = [&](float at, float turn) {
        River r;
        r.at = at;
        r.turn = turn;
        // A slanted river covers more of the track, so its half width is divided by the cosine: at
        // 20 degrees that is about 6 percent more. Then it is rounded up, with 2 to spare.
        r.halfSpan = std::ceil((kRiverHalfWidth + kBankWidth) / std::cos(glm::radians(turn))) + 2.0f;
        const TrackPoint p = path.at(at);
        r.centre = {p.position.x, p.position.z};
        const float a = glm::radians(90.0f + turn);
        const glm::vec2 t{p.tangent.x, p.tangent.z};
        // Turns the track's direction by 90 degrees plus the slant: with no slant, (1, 0) becomes
        // (0, 1). Normalising is needed because a sloping tangent is shorter in plan.
        r.direction = glm::normalize(glm::vec2(t.x * std::cos(a) - t.y * std::sin(a), t.x * std::sin(a) + t.y * std::cos(a)));
        // It runs until it would come near another part of the line.
        for (float sign : {-1.0f, 1.0f}) {
            // Tests every 10 units and keeps the last good step: blocked at once gives 10, never
            // blocked gives 440.
            float reach = 20.0f;
            for (; reach < 450.0f; reach += 10.0f) {
                const glm::vec2 q = r.centre + r.direction * (sign * reach);
                bool near = false;
                // Track close to the crossing is left out, or the river would be stopped by the
                // very line it crosses.
                for (const TrackPoint& s : samples)
                    if (std::abs(s.distance - at) > r.halfSpan + 40.0f &&
                        glm::length(glm::vec2(s.position.x, s.position.z) - q) < 50.0f)
                        near = true;
                if (near || nearRoad(q)) break;
            }
            (sign < 0 ? r.reachBack : r.reachAhead) = reach - 10.0f;
        }
        plan.rivers.push_back(r);
        // Both lists are blocked with 60 units on either side, so later tunnels and rivers keep
        // away.
        for (auto* busy : {&bridgeBusy, &tunnelBusy}) busy->push_back({at - r.halfSpan - 60.0f, at + r.halfSpan + 60.0f});
    };

    // The layout's own bridges first, where it marks them.
    float start = 0.0f;
    for (const TrackSegment& s : path.route().segments) {
        // The river is centred on the segment: after 100 units of track, a bridge segment of 60
        // puts it at 130. These are not checked against the busy stretches.
        if (s.bridge) addRiver(start + s.arcLength() * 0.5f, 0.0f);
        start += s.arcLength();
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Returns the start of a random clear stretch, tried every 5 units, or -1 if there is none; in
    // that case no random number is drawn.
    auto pick = [&](float need, const std::vector<glm::vec2>& busy, float before, float after) -> float {
        std::vector<float> spots;
        for (float d = 0.0f; d + need < length; d += 5.0f)
            if (clear(busy, d - before, d + need + after)) spots.push_back(d);
        if (spots.empty()) return -1.0f;
        // A float draw can round up to 1, which would index one past the end without the limit.
        return spots[std::min(spots.size() - 1, static_cast<std::size_t>(unit(rng) * spots.size()))];
    };
    // A tunnel first: hills need the longer clear stretch.
    const float tunnelLength = kTunnelShortest + unit(rng) * (kTunnelLongest - kTunnelShortest);
    const float from = pick(tunnelLength, tunnelBusy, 15.0f, 10.0f);
    if (from >= 0.0f) {
        plan.tunnels.push_back({from, from + tunnelLength});
        // Only the bridge list needs this, as no second tunnel is chosen.
        bridgeBusy.push_back({from - 60.0f, from + tunnelLength + 60.0f});
    }
    const int wanted = plan.rivers.empty() ? (length > 1800.0f ? 2 : 1) : 0;
    for (int i = 0; i < wanted; ++i) {
        // The slant lies between -20 and 20 degrees; a draw of 0.75 gives 10.
        const float turn = (unit(rng) - 0.5f) * 40.0f;
        // Must match the half span worked out in addRiver, because the clear stretch is chosen by
        // this value.
        const float span = std::ceil((kRiverHalfWidth + kBankWidth) / std::cos(glm::radians(turn))) + 2.0f;
        const float at = pick(2.0f * span, bridgeBusy, 20.0f, 20.0f);
        // The chosen spot is the stretch's start and addRiver wants the centre: a start of 100
        // with a span of 30 gives 130.
        if (at >= 0.0f) addRiver(at + span, turn);
    }

    plan.towns.push_back({layout.trainStart - LevelLayout::kStationLength * 0.4f, layout.startSide});
    for (const auto& st : layout.stations) plan.towns.push_back({st.at, st.side});
    return plan;
}

// Both portals count as inside.
bool SceneryPlan::inTunnel(float distance) const {
    for (const Tunnel& t : tunnels)
        if (distance >= t.from && distance <= t.to) return true;
    return false;
}

bool SceneryPlan::onBridge(float distance) const {
    // The half span already includes the slant, so this compares distance along the track, ends
    // included.
    for (const River& r : rivers)
        if (std::abs(distance - r.at) <= r.halfSpan) return true;
    return false;
}
