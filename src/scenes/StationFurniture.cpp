/*
 * Builds the fixed scenery round each platform in the plan: canopy, benches and lamps on it, a
 * street with houses behind. `build` first makes the shared meshes, then goes through the towns,
 * and the helpers turn distances along the line into poses with `beside`. Plain-coloured parts
 * collect in one SolidBatch, which is added to the scene once, after the last town. The number
 * boards are game objects of their own, since each needs a textured material.
 */
#include "scenes/StationFurniture.h"

#include <deque>
#include <map>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "scenes/SolidBatch.h"
#include "scenes/Terrain.h"
#include "scenes/ThemeStyle.h"
#include "simulation/LevelWorldBuilder.h"

namespace {

using engine::GameObject;
using engine::meshes::MeshPart;

constexpr glm::u8vec4 kPost{62, 64, 72, 255};
constexpr glm::u8vec4 kWood{150, 104, 62, 255};
constexpr glm::u8vec4 kLampHead{255, 244, 206, 255};
constexpr glm::u8vec4 kStreet{96, 96, 100, 255};
constexpr glm::u8vec4 kWindow{70, 96, 130, 255};
constexpr glm::u8vec4 kDoor{90, 60, 42, 255};

// A pose on the line: `across` metres to the platform's side, `up` above the rails.
glm::mat4 beside(const TrackPath& path, float d, float across, float up) {
    const TrackPoint p = path.at(d);
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p.position);
    m = glm::rotate(m, glm::radians(p.heading), glm::vec3(0, 1, 0));
    // The offset is applied after the turn, so it runs in the line's own frame: x sideways, z
    // along the rails. That is why the meshes here have their length along the line in z.
    return glm::translate(m, {across, up, 0.0f});
}

// The board's face: the stop's number, white on the line's blue.
engine::MaterialPtr boardFace(int number) {
    // Kept between calls, so both boards of a stop, and later levels with the same number, share
    // one material and its texture is drawn once.
    static std::map<int, engine::MaterialPtr> faces;
    auto& slot = faces[number];
    if (!slot) {
        auto texture = std::make_shared<engine::Texture>(
            engine::textures::stationBoard(96, 48, std::to_string(number), {246, 246, 240, 255}, {28, 62, 138, 255}),
            "StationBoard" + std::to_string(number));
        texture->wrap = engine::TextureWrap::Clamp;
        slot = engine::Material::lit(glm::vec4(1.0f), std::move(texture));
    }
    return slot;
}

// References only, so the meshes must outlive the kit. `build` fills it by position and every
// field has the same type: reordering the fields without reordering that list still compiles, but
// swaps parts.
struct Kit {
    const engine::Mesh& post;
    const engine::Mesh& roofPiece;
    const engine::Mesh& fascia;
    const engine::Mesh& seat;
    const engine::Mesh& seatBack;
    const engine::Mesh& leg;
    const engine::Mesh& pole;
    const engine::Mesh& head;
    const engine::Mesh& boardPost;
};

// `sign` mirrors everything across the line: -1 for a left platform, 1 for a right one. Heights
// give a part's middle, so the 3.1 m post at top + 1.55 stands on the platform. What stands on the
// floor starts about 3.9 m from the centre line; only the canopy reaches nearer, overhead.
void platformDressing(SolidBatch& b, const Kit& k, const TrackPath& path, float centre, float sign) {
    const float top = LevelWorldBuilder::kPlatformHeight;
    const float half = LevelLayout::kStationLength * 0.5f;
    // The canopy over the middle third, on posts along the back.
    for (float d = centre - 15.0f; d <= centre + 15.0f + 0.01f; d += 6.0f) {
        b.place(k.post, beside(path, d, sign * 4.35f, top + 1.55f));
        // The tilt changes with `sign`, so on both sides the roof falls away from the track.
        // Pieces are 6.1 m long at a 6 m spacing, overlapping by 0.1 m to leave no gaps.
        b.place(k.roofPiece, glm::rotate(beside(path, d, sign * 3.75f, top + 3.2f), glm::radians(-sign * 6.0f),
                                       glm::vec3(0, 0, 1)));
        b.place(k.fascia, beside(path, d, sign * 2.55f, top + 3.15f));
    }
    // Four benches, at -13.5, -4.5, 4.5 and 13.5 m from the middle, which keeps them between the
    // canopy posts at -15, -9, -3, 3, 9 and 15.
    for (float d = centre - 13.5f; d <= centre + 13.5f; d += 9.0f) {
        b.place(k.seat, beside(path, d, sign * 4.15f, top + 0.45f));
        b.place(k.seatBack, beside(path, d, sign * 4.4f, top + 0.75f));
        for (float e : {-0.7f, 0.7f}) b.place(k.leg, beside(path, d + e, sign * 4.15f, top + 0.22f));
    }
    for (float d = centre - half + 3.0f; d <= centre + half - 2.0f; d += 11.0f) {
        b.place(k.pole, beside(path, d, sign * 4.55f, top + 1.8f));
        b.place(k.head, beside(path, d, sign * 4.35f, top + 3.65f));
    }
    // The 21 m and 4.3 m here are repeated in `boards`; change them together, or the boards leave
    // their posts. The posts end at 2.0 m and the board's lower edge is at 1.8 m, so they overlap.
    for (float end : {-1.0f, 1.0f})
        for (float e : {-0.8f, 0.8f}) b.place(k.boardPost, beside(path, centre + end * 21.0f + e, sign * 4.3f, top + 1.0f));
}

void boards(GameObject& parent, const TrackPath& path, float centre, float sign, int number) {
    const auto mesh = std::make_shared<engine::Mesh>(engine::meshes::box({0.08f, 0.8f, 1.6f}));
    for (float end : {-1.0f, 1.0f}) {
        GameObject& o = parent.createChild("StationBoard" + std::to_string(number));
        const glm::mat4 m = beside(path, centre + end * 21.0f, sign * 4.3f, LevelWorldBuilder::kPlatformHeight + 2.2f);
        o.transform().setPosition(glm::vec3(m[3]));
        o.transform().setEulerAngles({0.0f, path.at(centre).heading, 0.0f});
        o.addComponent<engine::MeshRenderer>(mesh, boardFace(number));
    }
}

// A station house behind the platform and a town around it: houses along a street that
// runs beside the line.
void town(SolidBatch& b, const TrackPath& path, const LevelLayout& layout, const Terrain& land, const ThemeStyle& style,
          float centre, float sign) {
    const bool tall = layout.theme == 4;  // the city builds upwards
    // Crossing roads and the straight sidings of switches run out through the town.
    auto free = [&](float d) {
        // Only the distance along the line counts, so both sides are kept clear. A switch at 100
        // with a 40 m siding blocks everything between 90 and 155.
        for (const auto& c : layout.crossings)
            if (std::abs(d - c.at) < 14.0f) return false;
        for (const auto& s : layout.switches)
            if (d > s.at - 10.0f && d < s.at + s.siding + 15.0f) return false;
        return true;
    };
    const engine::Mesh& wall = b.keep(engine::meshes::box({8.0f, 4.2f, 5.0f}, vertexColour(style.wall)));
    const engine::Mesh& roof = b.keep(engine::meshes::cylinder(4.9f, 2.0f, 4, 0.0f, vertexColour(style.roof)));
    const engine::Mesh& door = b.keep(engine::meshes::box({0.1f, 2.2f, 1.4f}, kDoor));
    const engine::Mesh& window = b.keep(engine::meshes::box({0.1f, 1.0f, 1.0f}, kWindow));
    const engine::Mesh& street = b.keep(engine::meshes::box({6.0f, 0.06f, 10.2f}, kStreet));
    const engine::Mesh& house = b.keep(engine::meshes::box({6.0f, 4.0f, 5.5f}, vertexColour(style.wall * 0.96f)));
    const engine::Mesh& houseRoof = b.keep(engine::meshes::cylinder(4.4f, 2.2f, 4, 0.0f, vertexColour(style.roof * 0.92f)));
    auto ground = [&](float d, float across) {
        const glm::mat4 m = beside(path, d, across, 0.0f);
        // This is a world height, yet callers pass it on as `up`, which counts from the line's own
        // height; the two agree where the line lies at y = 0.
        return land.height({m[3].x, m[3].z});
    };
    // The station house, its door to the platform.
    // Beyond the platform cameras (9 m out from the line), so they look past it.
    const float houseAt = 14.0f;
    const float h0 = std::max(ground(centre, sign * houseAt), Terrain::kTrackLevel);
    b.place(wall, beside(path, centre, sign * houseAt, h0 + 2.1f));
    b.place(roof, glm::rotate(beside(path, centre, sign * houseAt, h0 + 5.2f), glm::radians(45.0f), glm::vec3(0, 1, 0)));
    b.place(door, beside(path, centre, sign * (houseAt - 2.55f), h0 + 1.1f));
    for (float e : {-2.6f, 2.6f}) b.place(window, beside(path, centre + e, sign * (houseAt - 2.55f), h0 + 2.3f));
    // The street, and houses either side of it.
    std::uint32_t state = static_cast<std::uint32_t>(layout.level * 7919 + static_cast<int>(centre));
    // Seeded from the level and the platform's place, so a town comes out the same every run. The
    // top 24 bits over 2^24 give a value from 0 up to, but not including, 1. Adding, dropping or
    // reordering a draw changes every house after it.
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    // Slabs 10.2 m long every 10 m overlap slightly, and each takes its own ground height, so the
    // street follows the land in steps.
    for (float d = centre - 60.0f; d <= centre + 60.0f; d += 10.0f)
        if (free(d)) b.place(street, beside(path, d, sign * 21.0f, ground(d, sign * 21.0f) + 0.04f));
    for (float d = centre - 55.0f; d <= centre + 55.0f; d += 11.0f)
        for (float across : {28.0f, 40.0f}) {
            // About a quarter of the plots stay empty. The draw comes before the `free` test, so a
            // blocked plot uses one number just as an empty one does.
            if (next() < 0.25f || !free(d)) continue;
            // The rows start 28 to 34 m and 40 to 46 m out, both beyond the street, which covers
            // 18 to 24 m.
            const float a = across + next() * 6.0f;
            const float g = ground(d, sign * a);
            // Leaves out plots in or close to the water, such as those in a river valley.
            if (g < Terrain::kWaterLevel + 0.5f) continue;
            const float height = tall ? 1.0f + next() * 3.0f : 1.0f;
            glm::mat4 base = glm::rotate(beside(path, d, sign * a, g), (next() - 0.5f) * 0.3f, glm::vec3(0, 1, 0));
            // Sunk 0.3 m so that uneven ground shows no gap under the walls. At height 2 the walls
            // run from -0.3 to 7.7, and the roof, 2.2 m tall with its middle at 8.8, starts at
            // 7.7.
            b.place(house, glm::scale(glm::translate(base, {0.0f, 2.0f * height - 0.3f, 0.0f}), {1.0f, height, 1.0f}));
            b.place(houseRoof, glm::rotate(glm::translate(base, {0.0f, 4.0f * height + 0.8f, 0.0f}), glm::radians(45.0f),
                                         glm::vec3(0, 1, 0)));
            // Placed from the unscaled base, so a tall house moves its window up without
            // stretching it. It sits just proud of the wall facing the line.
            b.place(window, glm::translate(base, {-sign * 3.02f, 2.2f * height, 0.0f}));
        }
}

}  // namespace

namespace station_furniture {

void build(GameObject& parent, const LevelLayout& layout, const TrackPath& path, const SceneryPlan& plan,
           const Terrain& land, const ThemeStyle& style) {
    SolidBatch b;
    // The order must match Kit's fields.
    const Kit kit{b.keep(engine::meshes::box({0.18f, 3.1f, 0.18f}, kPost)),
                  b.keep(engine::meshes::box({2.5f, 0.2f, 6.1f}, vertexColour(style.roof))),
                  b.keep(engine::meshes::box({0.1f, 0.5f, 6.1f}, vertexColour(style.wall))),
                  b.keep(engine::meshes::box({0.5f, 0.08f, 1.8f}, kWood)),
                  b.keep(engine::meshes::box({0.08f, 0.5f, 1.8f}, kWood)),
                  b.keep(engine::meshes::box({0.45f, 0.44f, 0.08f}, kPost)),
                  b.keep(engine::meshes::cylinder(0.07f, 3.6f, 6, -1.0f, kPost)),
                  b.keep(engine::meshes::box({0.55f, 0.22f, 0.35f}, kLampHead)),
                  b.keep(engine::meshes::box({0.1f, 2.0f, 0.1f}, kPost))};
    GameObject& root = parent.createChild("StationFurniture");
    for (std::size_t i = 0; i < plan.towns.size(); ++i) {
        const auto& t = plan.towns[i];
        const float sign = t.side == LevelLayout::Side::Left ? -1.0f : 1.0f;
        platformDressing(b, kit, path, t.at, sign);
        // The first platform gets no boards, so the index serves as the stop number: towns[1]
        // shows 1.
        if (i > 0) boards(root, path, t.at, sign, static_cast<int>(i));
        town(b, path, layout, land, style, t.at, sign);
    }
    b.addTo(root, "Stations");
}

}  // namespace station_furniture
