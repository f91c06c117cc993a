/*
 * Turns the scenery plan's rivers and tunnels and the layout's crossings into meshes under one
 * parent object. Bridges and tunnels combine cross-sections swept along points sampled from the
 * route with boxes posed at route distances, so they follow its bends, while water is a flat strip
 * laid straight from the plan's ground points. The build step gathers the solid parts in one batch
 * and the water in another, and merges each batch only after everything has been added.
 */
#include "scenes/SceneryStructures.h"

#include <deque>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/SolidBatch.h"
#include "scenes/Terrain.h"
#include "scenes/ThemeStyle.h"
#include "simulation/TracksideBuilder.h"

namespace {

using engine::GameObject;
using engine::meshes::MeshPart;

constexpr glm::u8vec4 kGirder{176, 62, 48, 255};
constexpr glm::u8vec4 kStone{150, 142, 132, 255};
constexpr glm::u8vec4 kStoneDark{112, 106, 100, 255};
constexpr glm::u8vec4 kBore{52, 50, 50, 255};
constexpr glm::u8vec4 kRoad{72, 72, 76, 255};
constexpr glm::u8vec4 kWhite{240, 240, 236, 255};
constexpr glm::u8vec4 kRed{210, 40, 36, 255};

// The end point is added on its own, so a sweep stops exactly at `to` even when the step does not
// divide the stretch: 0 to 10 by 4 samples 0, 4, 8 and 10.
std::vector<glm::vec3> line(const TrackPath& path, float from, float to, float step) {
    std::vector<glm::vec3> out;
    for (float d = from; d < to; d += step) out.push_back(path.at(d).position);
    out.push_back(path.at(to).position);
    return out;
}

// The offset is applied after the turn, so its x runs across the line and its z along it. Only the
// heading is used: on a slope the boxes stay upright.
glm::mat4 poseAt(const TrackPath& path, float d, glm::vec3 offset = glm::vec3(0.0f)) {
    const TrackPoint p = path.at(d);
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p.position);
    m = glm::rotate(m, glm::radians(p.heading), glm::vec3(0, 1, 0));
    return glm::translate(m, offset);
}

// A closed profile is also capped at both ends and makes a solid. An open one makes a bare sheet,
// and the order of its points decides which way it faces.
engine::Mesh sweep(const std::vector<glm::vec2>& profile, const std::vector<glm::vec3>& along, glm::u8vec4 colour,
                   bool closed) {
    engine::meshes::ExtrudeOptions o;
    o.closedProfile = closed;
    o.caps = closed;
    o.colour = colour;
    return engine::meshes::extrude(profile, along, o);
}

void bridge(SolidBatch& b, const TrackPath& path, const SceneryPlan::River& r) {
    const float from = r.at - r.halfSpan, to = r.at + r.halfSpan;
    const auto deck = line(path, from, to, 4.0f);
    b.add(sweep({{-2.5f, -1.3f}, {-2.5f, -0.42f}, {2.5f, -0.42f}, {2.5f, -1.3f}}, deck, kStoneDark, true));
    // Plate girders either side, with a rail on top: a bridge the eye reads at speed.
    for (float side : {-1.0f, 1.0f}) {
        // On the left x0 is -2.45 and x1 is -2.75, the reverse of their order on the right. The
        // min and max below keep the profile's points running the same way round on both sides;
        // otherwise one girder would be inside out.
        const float x0 = side * 2.45f, x1 = side * 2.75f;
        b.add(sweep({{std::min(x0, x1), -1.9f}, {std::min(x0, x1), 0.7f}, {std::max(x0, x1), 0.7f},
                     {std::max(x0, x1), -1.9f}},
                    deck, kGirder, true));
        const engine::Mesh rib = engine::meshes::box({0.12f, 2.4f, 0.2f}, kGirder);
        for (float d = from + 2.0f; d < to - 1.0f; d += 3.0f) b.add(rib, poseAt(path, d, {side * 2.85f, -0.6f, 0.0f}));
    }
    // Piers down to the river bed, and an abutment at each bank.
    const float depth = -1.3f - Terrain::kRiverBed;
    // The pier fills the height between the river bed and the deck's underside at -1.3. With a bed
    // at -6, for example, it is 4.7 high and centred at -3.65. The bed must lie below -1.3, or the
    // height turns negative.
    const engine::Mesh pier = engine::meshes::box({5.6f, depth, 1.6f}, kStone);
    for (float d : {r.at - r.halfSpan * 0.45f, r.at + r.halfSpan * 0.45f})
        b.add(pier, poseAt(path, d, {0.0f, Terrain::kRiverBed + depth * 0.5f, 0.0f}));
    // Centred at -1.95 and 3 high, the block tops out at -0.45, just under the deck's surface at
    // -0.42, so the two faces do not coincide.
    const engine::Mesh abutment = engine::meshes::box({7.0f, 3.0f, 3.0f}, kStone);
    for (float d : {from, to}) b.add(abutment, poseAt(path, d, {0.0f, -1.95f, 0.0f}));
}

void water(SolidBatch& b, const SceneryPlan::River& r, const ThemeStyle& style) {
    const glm::vec2 from = r.centre - r.direction * (r.reachBack + 40.0f);
    const glm::vec2 to = r.centre + r.direction * (r.reachAhead + 40.0f);
    // The plan's ground vectors hold x and z, so their y goes into the world's z here.
    const std::vector<glm::vec3> along{{from.x, Terrain::kWaterLevel, from.y}, {to.x, Terrain::kWaterLevel, to.y}};
    // Wider than the river itself, 11 against 7 each way, so the sheet's edges run on into the
    // banks.
    const float w = SceneryPlan::kRiverHalfWidth + 4.0f;
    b.add(sweep({{-w, 0.0f}, {w, 0.0f}}, along, vertexColour(style.water), false));
}

void tunnel(SolidBatch& b, const TrackPath& path, const SceneryPlan::Tunnel& t, const ThemeStyle& style) {
    // The bore: walls and a vault facing in, drawn right to left so they face the line.
    const auto bore = line(path, t.from, t.to, 5.0f);
    // The profile stays open between its two feet: the bore has no floor of its own.
    b.add(sweep({{3.3f, -0.5f}, {3.3f, 4.6f}, {2.4f, 6.3f}, {0.0f, 7.0f}, {-2.4f, 6.3f}, {-3.3f, 4.6f}, {-3.3f, -0.5f}},
                bore, kBore, false));
    // The hill's top over the bore, where the land is left open, and the ground at the
    // mouths under it.
    const float top = Terrain::kTunnelHill + 1.0f;
    const float wide = Terrain::kTunnelOpen + Terrain::kCell * 0.75f;
    // Listed left to right, the opposite way from the vault, so this sheet faces up.
    b.add(sweep({{-wide, Terrain::kTrackLevel + Terrain::kTunnelHill + 0.3f},
                 {wide, Terrain::kTrackLevel + Terrain::kTunnelHill + 0.3f}},
                bore, vertexColour(style.groundHigh), false));
    // The ground sheet runs two cells past each portal, but is held within the route so that
    // `line` never samples before its start or beyond its end.
    const float apronFrom = std::max(0.0f, t.from - 2.0f * Terrain::kCell), apronTo = std::min(path.length(), t.to + 2.0f * Terrain::kCell);
    b.add(sweep({{-wide - 6.0f, -0.6f}, {wide + 6.0f, -0.6f}}, line(path, apronFrom, apronTo, 5.0f), vertexColour(style.rock), false));
    // Portals: stone faces with wing walls, deep enough to hold the hill's edge.
    for (const auto& [d, out] : {std::pair{t.from, -1.0f}, std::pair{t.to, 1.0f}}) {
        const float depth = Terrain::kCell + 2.0f;
        // `out` points away from the hill, so the block reaches 1 outside the portal and the rest
        // of its depth inside. With a depth of 6 and a portal at 100 facing onward, the middle is
        // 98 and the block covers 95 to 101.
        const float mid = d - out * (depth * 0.5f - 1.0f);
        const float wing = wide - 3.3f;
        for (float side : {-1.0f, 1.0f})
            b.add(engine::meshes::box({wing, top + 1.0f, depth}, kStone),
                  poseAt(path, mid, {side * (3.3f + wing * 0.5f), top * 0.5f - 0.5f, 0.0f}));
        // Fills the gap between the wings from the vault's crown at 7 up to `top`, so the hill
        // height must keep `top` above 7.
        b.add(engine::meshes::box({6.6f, top - 7.0f, depth}, kStone), poseAt(path, mid, {0.0f, 7.0f + (top - 7.0f) * 0.5f, 0.0f}));
        b.add(engine::meshes::box({7.4f, 0.6f, 0.6f}, kStoneDark), poseAt(path, d + out * 0.3f, {0.0f, 7.2f, 0.0f}));
        b.add(engine::meshes::box({2.0f * wide + 1.0f, 0.7f, depth + 0.6f}, kStoneDark), poseAt(path, mid, {0.0f, top + 0.2f, 0.0f}));
    }
}

// The crossing's road on into the country, and a warning cross by the line on each side.
void crossing(SolidBatch& b, const TrackPath& path, const LevelLayout::Crossing& c) {
    // Each piece is 260 long and centred 160 out, so it covers 30 to 290 from the line and leaves
    // the part nearest the track to others.
    const engine::Mesh road = engine::meshes::box({260.0f, 0.05f, TracksideBuilder::kRoadWidth}, kRoad);
    for (float side : {-1.0f, 1.0f}) b.add(road, poseAt(path, c.at, {side * 160.0f, -0.44f, 0.0f}));
    const engine::Mesh post = engine::meshes::box({0.14f, 2.6f, 0.14f}, {80, 80, 86, 255});
    const engine::Mesh arm = engine::meshes::box({0.06f, 0.26f, 1.5f}, kWhite);
    const engine::Mesh edge = engine::meshes::box({0.05f, 0.32f, 1.56f}, kRed);
    const float half = TracksideBuilder::kRoadWidth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        // The two crosses stand at opposite corners of the crossing: the right one before the
        // road, the left one after it.
        const glm::mat4 at = poseAt(path, c.at - side * (half + 1.6f), {side * 5.6f, 0.0f, 0.0f});
        b.add(post, glm::translate(at, {0.0f, 1.3f, 0.0f}));
        for (float lean : {45.0f, -45.0f}) {
            // Face the road: the boards turn about the line's direction.
            const glm::mat4 board = glm::rotate(glm::translate(at, {0.0f, 2.3f, -side * 0.1f}), glm::radians(lean),
                                                glm::vec3(1, 0, 0));
            // The red board is slightly larger than the white one, which is shifted 0.02 away from
            // the line. White therefore stands in front on the outward face, with a red rim
            // showing around it.
            b.add(edge, board);
            b.add(arm, glm::translate(board, {side * 0.02f, 0.0f, 0.0f}));
        }
    }
}

}  // namespace

namespace scenery_structures {

void build(GameObject& parent, const LevelLayout& layout, const TrackPath& path, const SceneryPlan& plan,
           const ThemeStyle& style) {
    // Shadow casting is set for a whole merged mesh, so the water needs a batch of its own.
    SolidBatch built, wet;
    for (const auto& r : plan.rivers) {
        bridge(built, path, r);
        water(wet, r, style);
    }
    for (const auto& t : plan.tunnels) tunnel(built, path, t, style);
    for (const auto& c : layout.crossings) crossing(built, path, c);
    built.addTo(parent, "Structures");
    wet.addTo(parent, "Rivers", false);
}

}  // namespace scenery_structures
