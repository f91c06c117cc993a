/*
 * Puts low-polygon passengers and a pulsing marker on each station's platform, plus a waving crowd
 * where the train starts. Positions come from a route distance and a sideways offset, varied by a
 * small generator seeded from the level and station numbers. The figures hang under one root
 * object, and those waiting at stations are also returned, listed by station and platform side,
 * while the crowd at the start is left out of the result.
 */
#include "scenes/StationDressing.h"

#include <array>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "level/PassengerAnimation.h"
#include "simulation/CharacterAnimatorController.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/StationPointAnimation.h"
#include "simulation/TrackRoute.h"

namespace {

using engine::GameObject;

// Passengers wait along the middle of the platform, where the doors of a short train stop.
constexpr float kWaitingSpread = 22.0f;
constexpr std::array<glm::u8vec4, 6> kClothes{{{214, 72, 64, 255},
                                               {64, 118, 214, 255},
                                               {238, 184, 60, 255},
                                               {96, 170, 92, 255},
                                               {160, 96, 190, 255},
                                               {240, 240, 236, 255}}};
constexpr glm::u8vec4 kSkin{236, 196, 160, 255};
constexpr glm::u8vec4 kTrousers{52, 56, 72, 255};

// A small fixed sequence per station, so a level always looks the same and the run's
// random numbers stay untouched.
struct Shuffle {
    std::uint32_t state;
    float next() {
        // Unsigned overflow wraps by definition, so the sequence is the same on every platform.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// The parts are stacked from y = 0, with legs to 0.8, body to about 1.45 and head to 1.75, so a
// figure's origin is at its feet and can be set straight on the platform's surface.
engine::Mesh figureMesh(glm::u8vec4 clothes) {
    const engine::Mesh legs = engine::meshes::cylinder(0.17f, 0.8f, 6);
    const engine::Mesh body = engine::meshes::cylinder(0.23f, 0.65f, 6, 0.2f);
    const engine::Mesh head = engine::meshes::sphere(0.15f, 8, 5);
    const engine::meshes::MeshPart parts[] = {{&legs, glm::translate(glm::mat4(1.0f), {0.0f, 0.4f, 0.0f}), kTrousers},
                                              {&body, glm::translate(glm::mat4(1.0f), {0.0f, 1.12f, 0.0f}), clothes},
                                              {&head, glm::translate(glm::mat4(1.0f), {0.0f, 1.6f, 0.0f}), kSkin}};
    return engine::meshes::merge(parts);
}

glm::vec3 platformSpot(const TrackPath& path, float along, LevelLayout::Side side, float across) {
    const TrackPoint p = path.at(along);
    // On a slope the cross product is shorter than 1, so it is normalised to keep `across` a true
    // distance.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), p.tangent));
    const float sign = side == LevelLayout::Side::Left ? -1.0f : 1.0f;
    return p.position + right * (sign * across) + glm::vec3(0.0f, LevelWorldBuilder::kPlatformHeight, 0.0f);
}

void marker(GameObject& parent, const TrackPath& path, const LevelLayout::Station& station, const std::string& name) {
    GameObject& o = parent.createChild(name);
    // On the platform edge, beside the middle of the stop zone.
    const float edge = LevelWorldBuilder::kPlatformOffset - LevelWorldBuilder::kPlatformWidth * 0.5f + 0.45f;
    // The lift of 0.05 is half the disc's thickness, so it rests on the platform instead of
    // sinking into it.
    o.transform().setPosition(platformSpot(path, station.at, station.side, edge) + glm::vec3(0.0f, 0.05f, 0.0f));
    o.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::meshes::cylinder(0.4f, 0.1f, 12)),
                                         engine::Material::unlit(glm::vec4(1.0f, 0.85f, 0.1f, 1.0f)));
    auto& pulse = o.addComponent<StationPointAnimation>();
    pulse._ToColor = glm::vec4(1.0f, 0.45f, 0.05f, 1.0f);
    pulse._Time = 0.8f;
}

}  // namespace

std::vector<StationCharacters> StationDressing::build(GameObject& levelObject, const LevelLayout& layout) {
    const TrackPath path(layout.route);
    // One entry per station, in the layout's order, even where nobody waits.
    std::vector<StationCharacters> out(layout.stations.size());
    GameObject& root = levelObject.createChild("StationDressing");
    // One mesh per clothing colour, shared by all the figures that wear it.
    std::array<std::shared_ptr<engine::Mesh>, kClothes.size()> figures;
    for (std::size_t i = 0; i < kClothes.size(); ++i)
        figures[i] = std::make_shared<engine::Mesh>(figureMesh(kClothes[i]));
    const auto skin = engine::Material::lit(glm::vec4(1.0f));

    // Each figure draws four numbers in a fixed order: place along, place across, turn and
    // clothes. Adding, removing or reordering a draw changes how every later figure in that crowd
    // looks.
    const auto crowd = [&](float centre, LevelLayout::Side side, int count, std::uint32_t seed, const std::string& n,
                           std::vector<GameObject*>* waiting) {
        Shuffle shuffle{seed};
        for (int k = 0; k < count; ++k) {
            // Spreads the figures up to 11 either way from the centre.
            const float along = centre + (shuffle.next() - 0.5f) * kWaitingSpread;
            // The offset runs from -0.27 to 0.63, so the crowd leans away from the track's side of
            // the platform.
            const float across = LevelWorldBuilder::kPlatformOffset + (shuffle.next() - 0.3f) * 0.9f;
            GameObject& figure = root.createChild("Passenger" + n + "_" + std::to_string(k + 1));
            figure.transform().setPosition(platformSpot(path, along, side, across));
            figure.transform().setEulerAngles({0.0f, shuffle.next() * 360.0f, 0.0f});
            // Since the draw stays below 1, the index runs from 0 to 5. The 5.99 must change along
            // with the number of clothing colours.
            figure.addComponent<engine::MeshRenderer>(figures[static_cast<std::size_t>(shuffle.next() * 5.99f)], skin);
            auto& animation = figure.addComponent<PassengerAnimation>();
            figure.addComponent<CharacterAnimatorController>();
            if (waiting)
                waiting->push_back(&figure);
            else
                animation.isWave = true;  // not boarding: waving the train off
        }
    };
    // Number 0 is the crowd at the start and stations count from 1, so each gets its own seed
    // within a level. Level 2, station 1 gives 262 + 17 + 1 = 280.
    const auto seed = [&](int station) { return static_cast<std::uint32_t>(layout.level * 131 + station * 17 + 1); };
    // Seeing the train off: by the engine, at the platform's far end.
    crowd(layout.trainStart - kWaitingSpread * 0.5f, layout.startSide, layout.startPassengers, seed(0), "AtStart",
          nullptr);
    for (std::size_t s = 0; s < layout.stations.size(); ++s) {
        const auto& station = layout.stations[s];
        const std::string n = std::to_string(s + 1);
        marker(root, path, station, "StationPoint" + n);
        // Only the list for the platform's side is filled; the station's other list stays empty.
        auto& waiting = station.side == LevelLayout::Side::Left ? out[s]._characterInStationLeftSide
                                                                : out[s]._characterInStationRightSide;
        // The passenger list may be shorter than the station list; stations beyond its end get a
        // marker but no passengers.
        crowd(station.at, station.side, s < layout.passengers.size() ? layout.passengers[s] : 0,
              seed(static_cast<int>(s) + 1), n, &waiting);
    }
    return out;
}
