/*
 * Dresses a level's track with land, structures, station furniture, trees, houses and far hills in
 * the colours of its theme. One plan of rivers and tunnels feeds the terrain, the structures and
 * the furniture, so that they agree on where things are. The terrain then gives the heights on
 * which trees and houses stand. Single props are collected as placed parts and merged into one
 * mesh, and the hills into another. The random draws come from one generator seeded by the level
 * number, so their order is part of the result.
 */
#include "scenes/LevelScenery.h"

#include <random>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/SceneryPlan.h"
#include "scenes/SceneryStructures.h"
#include "scenes/StationFurniture.h"
#include "scenes/Terrain.h"
#include "scenes/TerrainLowland.h"
#include "scenes/SolidBatch.h"
#include "scenes/ThemeStyle.h"

namespace {

using engine::GameObject;
using engine::meshes::MeshPart;


// Land and scenery: nothing reads their geometry back once it is built, so the
// renderer's copy is the only one kept.
engine::MeshRenderer& addMesh(GameObject& parent, const char* name, engine::Mesh mesh) {
    GameObject& o = parent.createChild(name);
    auto shared = std::make_shared<engine::Mesh>(std::move(mesh));
    // After this the vertices can no longer be read on the processor side, so any change to the
    // mesh, such as its colour, has to come before.
    shared->keepOnGpuOnly();
    return o.addComponent<engine::MeshRenderer>(std::move(shared), engine::Material::lit(glm::vec4(1.0f)));
}

}  // namespace

// Expects the level's track world to be on levelObject already: the platforms are recoloured by
// looking them up there, and missing ones are passed over.
void LevelScenery::build(GameObject& levelObject, const LevelLayout& layout) {
    const ThemeStyle& style = ThemeStyle::of(layout.theme);
    const TrackPath path(layout.route);
    // The seed depends on the level alone: level 1 gives 7919 and level 2 gives 15838. Adding,
    // removing or reordering a draw below changes everything placed after it.
    std::mt19937 rng(static_cast<std::uint32_t>(7919 * layout.level));
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };

    GameObject& scenery = levelObject.createChild("Scenery");
    // The platforms are of the set's own stone, so they never glare out of the land.
    std::vector<std::string> platforms{"StartPlatform"};
    // Station platforms are numbered from 1, so two stations give Platform1 and Platform2 beside
    // StartPlatform.
    for (std::size_t n = 1; n <= layout.stations.size(); ++n) platforms.push_back("Platform" + std::to_string(n));
    for (const std::string& name : platforms)
        if (GameObject* o = levelObject.findChild(name))
            if (auto* r = o->getComponent<engine::MeshRenderer>(); r && r->mesh()) r->mesh()->setColour(vertexColour(style.platform));

    // The land around the line, with its rivers, bridges and tunnels, the stations'
    // furniture and towns, and a darker lowland beyond it all.
    const SceneryPlan plan = SceneryPlan::make(layout, path);
    for (const auto& r : plan.rivers) spdlog::debug("scenery: a river under the line at {:.0f} m", r.at);
    for (const auto& t : plan.tunnels) spdlog::debug("scenery: a tunnel from {:.0f} m to {:.0f} m", t.from, t.to);
    const Terrain land(layout, path, plan, layout.theme);
    // The same grid shapes the land tiles and the lowland around them, so that the two meet at the
    // same edge.
    const LandGrid grid = land.grid();
    GameObject& landObject = scenery.createChild("Land");
    for (engine::Mesh& tile : land.tiles(style, grid)) addMesh(landObject, "Tile", std::move(tile)).castShadows = false;
    scenery_structures::build(scenery, layout, path, plan, style);
    station_furniture::build(scenery, layout, path, plan, land, style);
    const auto [lo, hi] = path.bounds();
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // Adds 350 m on each side of the line's bounds. A line covering 1000 by 400 m gives 1700 by
    // 1100, and the lowland, reaching 1.5 times that each way from the middle, covers 5100 by
    // 3300.
    const glm::vec2 size = glm::vec2(hi.x - lo.x, hi.z - lo.z) + glm::vec2(700.0f);
    const glm::vec2 middle(centre.x, centre.z);
    // The lowland and the horizon's hills are backdrops: drawn after everything in
    // front of them, so the pixels the line and the trees cover are not shaded twice.
    auto& lowland = addMesh(scenery, "Lowland",
                            lowlandAround(grid, middle - size * 1.5f, middle + size * 1.5f, vertexColour(style.groundFar)));
    lowland.drawOrder = 1;
    lowland.castShadows = false;

    // Trees and houses on both sides, kept clear of the line and the platforms.
    const engine::Mesh crownRound = engine::meshes::sphere(1.8f, 7, 5, vertexColour(style.foliage));
    const engine::Mesh crownPointed = engine::meshes::cylinder(1.9f, 4.5f, 7, 0.0f, vertexColour(style.foliage));
    const engine::Mesh trunk = engine::meshes::cylinder(0.3f, 1.6f, 6, -1.0f, vertexColour(style.trunk));
    const engine::Mesh wall = engine::meshes::box({6.0f, 4.0f, 5.0f}, vertexColour(style.wall));
    const engine::Mesh roof = engine::meshes::cylinder(4.3f, 2.2f, 4, 0.0f, vertexColour(style.roof));
    std::vector<MeshPart> parts;
    // Keeps a pointer to the mesh, not a copy, so the meshes have to live until the parts are
    // merged.
    auto place = [&](const engine::Mesh& m, const glm::mat4& t) { parts.push_back({&m, t, std::nullopt}); };
    // Takes a distance along the line and refuses one within a station length of a stop or of the
    // train's start.
    auto clearOfStations = [&](float d) {
        for (auto& st : layout.stations)
            if (std::abs(d - st.at) < LevelLayout::kStationLength) return false;
        return std::abs(d - layout.trainStart) > LevelLayout::kStationLength;
    };
    const float length = path.length();
    for (float side : {-1.0f, 1.0f}) {
        // Density counts tries per 100 m on each side: 2000 m at a density of 3 gives 60. Refused
        // spots are not tried again, so fewer trees may stand.
        const int trees = static_cast<int>(length / 100.0f * style.treeDensity);
        for (int i = 0; i < trees; ++i) {
            const float d = uniform(0.0f, length);
            const TrackPoint p = path.at(d);
            glm::vec3 at = p.position + TrackPath::rightOf(p.tangent) * side * uniform(11.0f, 70.0f);
            const float s = uniform(0.8f, 1.5f);
            float lateral = 0.0f, along = 0.0f;
            // On a bend, a step sideways can land near another stretch of the line. The tests
            // below therefore use the nearest point of the line to the final spot, not the
            // distance d that was drawn.
            land.nearestLine({at.x, at.z}, lateral, along);
            at.y = land.height({at.x, at.z});
            // Refuses spots under 10 m from the line, less than 0.6 m above the water, or beside a
            // station.
            if (lateral < 10.0f || at.y < Terrain::kWaterLevel + 0.6f || !clearOfStations(along)) continue;
            const glm::mat4 base = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(s));
            // The offsets are applied inside the scaled frame, so trunk and crown stay joined at
            // any size of tree.
            place(trunk, glm::translate(base, {0.0f, 0.35f, 0.0f}));
            place(style.pointedTrees ? crownPointed : crownRound,
                  glm::translate(base, {0.0f, style.pointedTrees ? 3.2f : 2.6f, 0.0f}));
        }
        const int houses = static_cast<int>(length / 100.0f * style.houseDensity);
        for (int i = 0; i < houses; ++i) {
            const float d = uniform(0.0f, length);
            // Tested before the remaining draws, so a refused house uses up a single random
            // number.
            if (!clearOfStations(d)) continue;
            const TrackPoint p = path.at(d);
            glm::vec3 at = p.position + TrackPath::rightOf(p.tangent) * side * uniform(16.0f, 60.0f);
            at.y = land.height({at.x, at.z});
            if (at.y < Terrain::kWaterLevel + 0.6f) continue;
            const float turn = glm::radians(p.heading) + uniform(-0.3f, 0.3f);
            const float tall = layout.theme == 4 ? uniform(1.0f, 4.0f) : 1.0f;  // the city builds upwards
            glm::mat4 base = glm::rotate(glm::translate(glm::mat4(1.0f), at), turn, glm::vec3(0, 1, 0));
            // The wall is sunk 0.4 into the ground to hide gaps on a slope. With tall at 2 it is 8
            // high around a centre of 3.6, so it ends at 7.6, where the roof, 2.2 high around 8.7,
            // begins.
            place(wall, glm::scale(glm::translate(base, {0.0f, 2.0f * tall - 0.4f, 0.0f}), {1.0f, tall, 1.0f}));
            // The roof is a four-sided cone; the eighth of a turn sets its edges parallel to the
            // walls, where a radius of 4.3 spans about 6.1 over a wall 6 wide.
            place(roof, glm::rotate(glm::translate(base, {0.0f, 4.0f * tall + 0.7f, 0.0f}), glm::radians(45.0f),
                                    glm::vec3(0, 1, 0)));
        }
    }
    addMesh(scenery, "Props", engine::meshes::merge(parts));
    // Hills on the horizon.
    parts.clear();
    const engine::Mesh hill = engine::meshes::sphere(1.0f, 8, 5, vertexColour(style.groundFar * 0.9f));
    for (int i = 0; i < 14; ++i) {
        const float a = uniform(0.0f, 6.2831853f);
        // Half the diagonal of the widened area puts the hills beyond its corners: 1700 by 1100
        // gives about 1012, so they stand 1062 to 1262 m from the centre.
        const float r = glm::length(size) * 0.5f + uniform(50.0f, 250.0f);
        const glm::vec3 at = centre + glm::vec3(std::cos(a) * r, -8.0f, std::sin(a) * r);
        // Stretches a ball of radius 1 into a hill 20 to 50 high. With its centre 8 below the
        // middle height of the line, the top shows 12 to 42 above it.
        place(hill, glm::scale(glm::translate(glm::mat4(1.0f), at), {uniform(60, 140), uniform(20, 50), uniform(60, 140)}));
    }
    auto& horizon = addMesh(scenery, "Horizon", engine::meshes::merge(parts));
    horizon.drawOrder = 1;
    horizon.castShadows = false;
}
