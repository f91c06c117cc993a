/*
 * Turns a level layout into scene objects, all of them placed by distance along one TrackPath made
 * from the layout's route, so that everything lines up with the rails. The train's start pose
 * comes first, because the opening camera shots are expressed in its space; then come ground and
 * track, the trigger volumes, the platforms with their stops and barriers, and last the traffic. A
 * typed trigger volume is a plain trigger box with a TriggerPropertiesForTrain added, so both
 * kinds share the same placement and size rules.
 */
#include "simulation/LevelWorldBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/TrackBuilder.h"
#include "simulation/TracksideBuilder.h"
#include "simulation/TracksideDressing.h"
#include "simulation/TrafficBuilder.h"
#include "simulation/TriggerPropertiesForTrain.h"

namespace {

using engine::GameObject;

constexpr float kPlatformOffset = LevelWorldBuilder::kPlatformOffset;
constexpr float kPlatformWidth = LevelWorldBuilder::kPlatformWidth;
constexpr float kPlatformHeight = LevelWorldBuilder::kPlatformHeight;

// Sweeps a rectangular cross-section along the centre line, so the platform follows a curve
// instead of cutting across it. The object gets a renderer and no collider here.
void platform(GameObject& parent, const TrackPath& path, float centre, LevelLayout::Side side,
              const std::string& name) {
    const float half = LevelLayout::kStationLength * 0.5f;
    std::vector<glm::vec3> line;
    // The extra centimetre keeps the last sample when the sum of steps rounds slightly high. A
    // centre at 100 m gives samples from 70 to 130 m, 31 points in all.
    for (float d = centre - half; d <= centre + half + 0.01f; d += 2.0f) line.push_back(path.at(d).position);
    // Negative x is the left of the line. For a left platform the profile runs from -4.7 to -1.7,
    // which leaves 1.7 m between its near edge and the centre line.
    const float x = (side == LevelLayout::Side::Left ? -1.0f : 1.0f) * kPlatformOffset;
    const std::vector<glm::vec2> profile{{x - kPlatformWidth * 0.5f, -0.2f},
                                         {x - kPlatformWidth * 0.5f, kPlatformHeight},
                                         {x + kPlatformWidth * 0.5f, kPlatformHeight},
                                         {x + kPlatformWidth * 0.5f, -0.2f}};
    engine::meshes::ExtrudeOptions options;
    options.closedProfile = true;
    options.caps = true;
    options.colour = glm::u8vec4(214, 204, 186, 255);
    GameObject& o = parent.createChild(name);
    o.addComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::meshes::extrude(profile, line, options)),
        engine::Material::lit(glm::vec4(1.0f)));
}

}  // namespace

// The object is returned so that the caller can fill in what its kind needs besides, as build does
// with SpeedLimit.
GameObject& LevelWorldBuilder::volume(GameObject& parent, const TrackPath& path, const std::string& name, float from,
                                      float length, eTRIGGER_STATE kind) {
    GameObject& o = triggerBox(parent, path, name, from, length);
    o.addComponent<TriggerPropertiesForTrain>().mTriggerState = kind;
    return o;
}

GameObject& LevelWorldBuilder::triggerBox(GameObject& parent, const TrackPath& path, const std::string& name,
                                          float from, float length) {
    // The pose is taken at the middle because the box is centred on its object: 60 m from 100 puts
    // it at 130. The box stays straight, so on a curve it only follows the heading found there.
    const TrackPoint p = path.at(from + length * 0.5f);
    GameObject& o = parent.createChild(name);
    // Raised by half its height, so the volume stands on the line instead of reaching below it.
    o.transform().setPosition(p.position + glm::vec3(0.0f, LevelWorldBuilder::kTriggerHeight * 0.5f, 0.0f));
    o.transform().setEulerAngles({0.0f, p.heading, 0.0f});
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    // A length under 1 m is widened to 1 m, about the same middle: zero length at 100 m covers
    // 99.5 to 100.5.
    box.setSize({LevelWorldBuilder::kTriggerWidth, LevelWorldBuilder::kTriggerHeight, std::max(length, 1.0f)});
    return o;
}

GameObject& LevelWorldBuilder::build(GameObject& levelObject, const LevelLayout& layout) {
    // Path positions are handed to the children without conversion, which is why the level object
    // has to keep its identity pose.
    const TrackPath path(layout.route);
    const TrackPoint start = path.at(layout.trainStart);

    GameObject& pos = levelObject.createChild("TrainPos");
    pos.transform().setPosition(start.position);
    pos.transform().setEulerAngles({0.0f, start.heading, 0.0f});
    // The opening shots: ahead of the train, beside the platform, and high behind it.
    struct Shot {
        glm::vec3 at;  // in TrainPos's space: +Z ahead, +X right
        glm::vec3 euler;
    };
    // Mirrors the first two shots with the platform. For a left platform the first stands at x =
    // 6, across the line from it, and the second at x = -9, on its side.
    const float side = layout.startSide == LevelLayout::Side::Left ? -1.0f : 1.0f;
    const Shot shots[] = {{{side * -6.0f, 4.0f, 25.0f}, {10.0f, 195.0f * side, 0.0f}},
                          {{side * 9.0f, 3.0f, -12.0f}, {8.0f, 150.0f * side, 0.0f}},
                          {{0.0f, 14.0f, -45.0f}, {18.0f, 0.0f, 0.0f}}};
    for (int i = 0; i < 3; ++i) {
        GameObject& shot = levelObject.createChild("Pos" + std::to_string(i + 1));
        shot.transform().setPosition(pos.transform().transformPoint(shots[i].at));
        shot.transform().setRotation(pos.transform().rotation() * engine::quatFromEulerDegrees(shots[i].euler));
    }

    // The ground under the whole route, with room to spare for a wreck.
    const auto [lo, hi] = path.bounds();
    // The margin is 400 m in total, so 200 m beyond each edge: a route spanning x from 0 to 300
    // gets ground from -200 to 500.
    GameObject& ground = TrackBuilder::buildGround(levelObject.scene(), (lo + hi) * 0.5f,
                                                   glm::vec2(hi.x - lo.x, hi.z - lo.z) + glm::vec2(400.0f));
    // buildGround creates its object in the scene itself, so it has to be moved under the level to
    // belong to it.
    ground.setParent(&levelObject);
    TracksideBuilder::buildTrack(levelObject, path, layout);

    GameObject& triggers = levelObject.createChild("Triggers");
    for (std::size_t i = 0; i < layout.speedLimits.size(); ++i) {
        auto& o = volume(triggers, path, "SpeedLimit" + std::to_string(i + 1), layout.speedLimits[i].at, 2.0f,
                         eTRIGGER_STATE::SpeedLimiter);
        // volume has just added this component, so the lookup finds it.
        o.getComponent<TriggerPropertiesForTrain>()->SpeedLimit = layout.speedLimits[i].limit;
    }
    for (std::size_t i = 0; i < layout.hornZones.size(); ++i)
        volume(triggers, path, "Horn" + std::to_string(i + 1), layout.hornZones[i].at, layout.hornZones[i].length,
               eTRIGGER_STATE::Horn);

    TracksideBuilder::buildDevices(levelObject, triggers, path, layout);
    TracksideDressing::build(levelObject, triggers, path, layout);

    // trainStart is the engine's front, so the middle lies 24 m behind it. The platform then
    // reaches from 54 m behind the front to 6 m ahead, alongside the train.
    platform(levelObject, path, layout.trainStart - LevelLayout::kStationLength * 0.4f, layout.startSide,
             "StartPlatform");
    GameObject& stops = levelObject.createChild("StationStops");
    GameObject& roadBlockers = levelObject.createChild("RoadBlockers");
    const float half = LevelLayout::kStationLength * 0.5f;
    for (std::size_t i = 0; i < layout.stations.size(); ++i) {
        const auto& st = layout.stations[i];
        const std::string n = std::to_string(i + 1);
        // The side is announced 40 m before the stop zone begins. For a station at 500 m this
        // volume covers 430 to 432 and the stop covers 470 to 530.
        volume(triggers, path, "StationSide" + n, st.at - half - 40.0f, 2.0f,
               st.side == LevelLayout::Side::Left ? eTRIGGER_STATE::LeftTrainStationTrigger
                                                  : eTRIGGER_STATE::RightTrainStationTrigger);
        // Each stop volume sits in a station object of its own, which the level
        // deactivates once the train has left it; the platform stays.
        GameObject& station = stops.createChild("Station" + n);
        volume(station, path, "StationStop", st.at - half, LevelLayout::kStationLength, eTRIGGER_STATE::StationStop);
        platform(levelObject, path, st.at, st.side, "Platform" + n);
        // A barrier past the platform that the level lifts once the stop is served.
        const TrackPoint past = path.at(std::min(path.length(), st.at + half + 25.0f));
        // The barrier stands 25 m past the end of the stop zone, at 555 m for a station at 500, or
        // at the route's end if that comes sooner.
        GameObject& blocker = roadBlockers.createChild("RoadBlocker" + n);
        blocker.transform().setPosition(past.position + glm::vec3(0.0f, 1.2f, 0.0f));
        blocker.transform().setEulerAngles({0.0f, past.heading, 0.0f});
        blocker.addComponent<engine::MeshRenderer>(
            std::make_shared<engine::Mesh>(engine::meshes::box({3.6f, 0.25f, 0.25f}, glm::u8vec4(230, 60, 50, 255))),
            engine::Material::lit(glm::vec4(1.0f)));
    }
    TrafficBuilder::build(levelObject, path, layout);
    return stops;
}
