/*
 * Builds the moving traffic and the obstacles of a level under one "Traffic" object. Most of it
 * follows one pattern: a vehicle or AI train is set at its start, turned to its goal and given its
 * way and speed, and then a volume on the player's route gets a script pointing at that mover, to
 * start it when the train arrives. Crates need no trigger, and jump and wreck places are volumes
 * marked by a tag alone. Places are worked out from the path point at a distance, plus offsets
 * along its tangent and to its right.
 */
#include "simulation/TrafficBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/paths/Facing.h"
#include "engine/paths/PathMover.h"
#include "engine/paths/WaypointPath.h"
#include "simulation/AIWayPointMovement.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/TrackBuilder.h"
#include "simulation/TrafficModels.h"
#include "simulation/TrainAIEnableOnTrigger.h"

namespace {

using engine::GameObject;
using Side = TrafficLayout::Side;

// Multiplies a right-hand vector, so Left turns it round.
float sign(Side s) { return s == Side::Left ? -1.0f : 1.0f; }

// A colour from a short list, picked by index so a level always looks the same.
glm::vec3 paint(std::size_t i) {
    static const glm::vec3 colours[] = {{0.86f, 0.2f, 0.17f}, {0.15f, 0.45f, 0.85f}, {0.95f, 0.75f, 0.15f},
                                        {0.2f, 0.65f, 0.35f}, {0.95f, 0.95f, 0.95f}, {0.55f, 0.25f, 0.65f}};
    // The index wraps, so any number is allowed: with six colours, 7 gives the second. Callers add
    // their own offset so that neighbours and different kinds of traffic differ.
    return colours[i % std::size(colours)];
}

// The AI train at `from`, facing `towards`, with that one waypoint, started by a volume
// at `startAt` along the route.
void aiTrainRun(GameObject& parent, const TrackPath& path, const std::string& name, int cars, glm::vec3 from,
                glm::vec3 towards, float startAt, float speed, std::size_t colour) {
    GameObject& train = TrafficModels::aiTrain(parent, name, cars, paint(colour));
    train.transform().setPosition(from);
    // The two points must differ, or there is no direction to face.
    engine::faceDirection(train.transform(), towards - from);
    GameObject& waypoint = parent.createChild(name + "WayPoint");
    waypoint.transform().setPosition(towards);
    // Taken without a check: the model built by aiTrain has to carry this component.
    auto& move = *train.getComponent<AIWayPointMovement>();
    move._WayPoints.push_back(&waypoint);
    move.mf_Speed = speed;
    // The volume lies on the player's route although the AI train runs elsewhere, because it is
    // the player's arrival that sets the other train off.
    GameObject& start =
        LevelWorldBuilder::volume(parent, path, name + "Start", startAt, 2.0f, eTRIGGER_STATE::AITrainStart);
    start.addComponent<TrainAIEnableOnTrigger>()._TrainAIScript = &move;
}

void crossing(GameObject& parent, const TrackPath& path, const LevelLayout& layout, const TrafficLayout::Crossing& c,
              std::size_t index) {
    const std::string n = std::to_string(index + 1);
    const TrackPoint p = path.at(c.at);
    const glm::vec3 right = TrackPath::rightOf(p.tangent);
    const float lanes = static_cast<float>(c.vehicles.size());
    // A level crossing has its road already; elsewhere the vehicles get one of their own.
    const bool atLevelCrossing =
        std::any_of(layout.crossings.begin(), layout.crossings.end(),
                    [&](const LevelLayout::Crossing& lc) { return std::abs(lc.at - c.at) < 1.0f; });
    // A level crossing within 1 m of this place counts as the same one.
    if (!atLevelCrossing) {
        // The slab is modelled 1 m long so that the scale below is its length in metres. Its width
        // covers all lanes plus half a metre on each side, and it is raised by half its thickness.
        GameObject& road =
            TrafficModels::solid(parent, "Road" + n, {TrafficBuilder::kLaneWidth * lanes + 1.0f, 0.04f, 1.0f},
                                 glm::vec3(0.3f, 0.3f, 0.32f), p.position + glm::vec3(0.0f, 0.02f, 0.0f));
        float reach = 20.0f;
        // The road reaches at least 20 m to each side, or 6 m past the farthest vehicle: one
        // starting at 30 m gives a reach of 36 and a road 72 m long.
        for (const auto& v : c.vehicles) reach = std::max(reach, v.distance + 6.0f);
        road.transform().setLocalScale({1.0f, 1.0f, reach * 2.0f});
        // Turns the slab's length across the track; as it extends equally both ways, facing left
        // would do as well.
        engine::faceDirection(road.transform(), right);
    }

    // One volume serves the whole crossing, so all its vehicles set off together, startAhead
    // metres before the train gets there.
    GameObject& start =
        LevelWorldBuilder::volume(parent, path, "CarStart" + n, c.at - c.startAhead, 2.0f, eTRIGGER_STATE::AICarStart);
    auto& starter = start.addComponent<TrainAIEnableOnTrigger>();
    // Lanes are spread evenly about the crossing point: three vehicles get offsets of -1, 0 and 1
    // lane widths, two get -0.5 and 0.5, and a single one drives through the middle.
    for (std::size_t k = 0; k < c.vehicles.size(); ++k) {
        const auto& v = c.vehicles[k];
        const std::string vn = n + "_" + std::to_string(k + 1);
        // Each keeps to a lane of its own, so vehicles never meet each other.
        const glm::vec3 lane = p.tangent * TrafficBuilder::kLaneWidth * (static_cast<float>(k) - (lanes - 1.0f) * 0.5f);
        const glm::vec3 begin = p.position + lane + right * sign(v.from) * v.distance;
        // A vehicle normally ends as far beyond the line as it began before it: from the left at
        // 30 m it goes from -30 to 30. One that stalls has its end on the line itself, so it needs
        // a distance above zero to have a direction.
        const glm::vec3 end = p.position + lane - right * sign(v.from) * (v.stall ? 0.0f : v.distance);
        auto& lanePath = parent.createChild("Lane" + vn).addComponent<engine::WaypointPath>();
        lanePath.points = {begin, end};
        GameObject& vehicle = TrafficModels::roadVehicle(parent, "RoadVehicle" + vn, lanePath, v.speed, v.stall,
                                                         v.blast, paint(k + index));
        // The vehicle is put at the first point of its lane at once, so it waits there in the
        // right pose until started.
        vehicle.transform().setPosition(begin);
        engine::faceDirection(vehicle.transform(), end - begin);
        starter._CarsAIScript.push_back(vehicle.getComponent<engine::PathMover>());
    }
}

// The second track is one straight piece that takes its heading from the route at t.from. It does
// not follow later bends, so the route beside it should be straight for t.length.
void passingTrain(GameObject& parent, const TrackPath& path, const TrafficLayout::PassingTrain& t, std::size_t index) {
    const std::string n = std::to_string(index + 1);
    const TrackPoint p = path.at(t.from);
    const glm::vec3 offset = TrackPath::rightOf(p.tangent) * sign(t.side) * TrafficBuilder::kPassingTrackOffset;
    TrackRoute line{p.position + offset, p.heading, {{TrackSegment::Kind::Straight, t.length, 0.0f, 0.0f, false}}};
    GameObject& track = TrackBuilder::buildRoute(parent.scene(), TrackPath(line), "PassingTrack" + n);
    // The track is built at scene level first and then moved under the traffic object with the
    // rest.
    track.setParent(&parent);
    // From the far end towards the train, keeping the whole AI train on its track.
    const float half = TrafficModels::aiTrainLength(t.cars) * 0.5f;
    // Positions are of the train's middle. On 120 m of track a 40 m train runs from 98 to 22, so
    // its ends stay 2 m inside the rails. The track has to be longer than the train plus 4 m for
    // it to move this way at all.
    const glm::vec3 farEnd = p.position + offset + p.tangent * (t.length - half - 2.0f);
    const glm::vec3 nearEnd = p.position + offset + p.tangent * (half + 2.0f);
    aiTrainRun(parent, path, "PassingTrain" + n, t.cars, farEnd, nearEnd, t.from - t.startAhead, t.speed, index + 1);
}

// The single-track stretch past a signal: the spur on the left beside the signal, and
// the oncoming AI train on the line, started when the engine reaches the signal's alert.
void singleTrack(GameObject& parent, const TrackPath& path, const LevelLayout& layout,
                 const TrafficLayout::SingleTrack& t, std::size_t index) {
    const auto signal = std::find_if(layout.signals.begin(), layout.signals.end(),
                                     [&](const LevelLayout::Signal& s) { return std::abs(s.at - t.at) < 1.0f; });
    // The layout's signal supplies the alert distance used below, so without one within 1 m
    // nothing at all is built, not even the spur.
    if (signal == layout.signals.end()) return;
    const std::string n = std::to_string(index + 1);
    const float half = TrafficModels::aiTrainLength(t.cars) * 0.5f;
    const TrackPoint p = path.at(t.at);
    const glm::vec3 left = -TrackPath::rightOf(p.tangent) * TrafficBuilder::kPassingTrackOffset;
    // Long enough for the train at rest: with a 40 m train its middle stops 20 m beyond kSpurPast
    // and its leading end 40 m beyond, which leaves 5 m of rail in front of it.
    const float spurBack = TrafficBuilder::kSpurPast + 2.0f * half + 5.0f;
    // The spur starts behind the signal and is laid in the driving direction, so its length is the
    // part behind plus the part ahead.
    TrackRoute spur{p.position + left - p.tangent * spurBack, p.heading,
                    {{TrackSegment::Kind::Straight, spurBack + TrafficBuilder::kSpurAhead, 0.0f, 0.0f, false}}};
    TrackBuilder::buildRoute(parent.scene(), TrackPath(spur), "Spur" + n).setParent(&parent);

    GameObject& train = TrafficModels::aiTrain(parent, "SingleTrackTrain" + n, t.cars, paint(index + 3));
    const TrackPoint from = path.at(t.at + t.length);
    train.transform().setPosition(from.position);
    // It runs against the route, hence the reversed tangent.
    engine::faceDirection(train.transform(), -from.tangent);
    auto& move = *train.getComponent<AIWayPointMovement>();
    move.mf_Speed = t.speed;
    // Points are followed in the order they are added, and the number in the name comes from the
    // list's size, so the calls below must stay in order of travel.
    auto waypoint = [&](glm::vec3 at) {
        GameObject& w = parent.createChild("SingleTrackWayPoint" + n + "_" + std::to_string(move._WayPoints.size() + 1));
        w.transform().setPosition(at);
        move._WayPoints.push_back(&w);
    };
    // Along the line towards the signal, then off it onto the spur, wholly clear of the line.
    for (float d = t.at + t.length - TrafficBuilder::kWayPointSpacing; d > t.at + TrafficBuilder::kLeaveLineAt;
         d -= TrafficBuilder::kWayPointSpacing)
        waypoint(path.at(d).position);
    // The loop stops short of this place, so the point is not set twice. If the spacing were 20
    // and the leaving distance 30, a stretch of 100 from a signal at 500 would give 580, 560 and
    // 540, and then 530 here.
    waypoint(path.at(t.at + TrafficBuilder::kLeaveLineAt).position);
    waypoint(p.position + left + p.tangent * TrafficBuilder::kOnSpurAt);
    // Half a train further than kSpurPast, so that the trailing end too is past the signal by that
    // much and the line is free.
    waypoint(p.position + left - p.tangent * (TrafficBuilder::kSpurPast + half));
    // Set a metre before the signal's alert, so the oncoming train is under way by the time the
    // player is warned.
    GameObject& start = LevelWorldBuilder::volume(parent, path, "SingleTrackStart" + n, signal->alertAt - 1.0f, 2.0f,
                                                  eTRIGGER_STATE::AITrainStart);
    start.addComponent<TrainAIEnableOnTrigger>()._TrainAIScript = &move;
}

void crates(GameObject& parent, const TrackPath& path, const TrafficLayout::FlyObstacles& f, std::size_t index) {
    for (int i = 0; i < f.count; ++i) {
        // Crates stand 1.4 m apart along the route and each is turned 8 degrees more than the
        // last, so the third is 2.8 m on and 16 degrees round. A count of zero leaves none.
        const float d = f.at + 1.4f * static_cast<float>(i);
        const TrackPoint p = path.at(d);
        GameObject& c = TrafficModels::crate(parent, "Crate" + std::to_string(index + 1) + "_" + std::to_string(i + 1));
        c.transform().setPosition(p.position +
                                  TrackPath::rightOf(p.tangent) * sign(f.side) * TrafficBuilder::kCrateOffset);
        c.transform().setEulerAngles({0.0f, p.heading + 8.0f * static_cast<float>(i), 0.0f});
    }
}

void runOffEnd(GameObject& parent, const TrackPath& path, const LevelLayout& layout) {
    const float end = path.length();
    const TrafficLayout& t = layout.traffic;
    // A setting other than the two below adds nothing at the end of the line.
    switch (t.runOffEnd) {
        case TrafficLayout::RunOffEnd::Buffer: {
            const TrackPoint p = path.at(end - 3.0f);
            GameObject& buffer = TrafficModels::bufferStop(parent, "BufferStop");
            buffer.transform().setPosition(p.position);
            // Turned half round, so that it faces the arriving train.
            buffer.transform().setEulerAngles({0.0f, p.heading + 180.0f, 0.0f});
            break;
        }
        case TrafficLayout::RunOffEnd::Wreck: {
            // Soon past the last platform, so that a train that ran through the station
            // gets there on the last leg's clock.
            const float zoneEnd = layout.stations.back().at + LevelLayout::kStationLength * 0.5f;
            // Whichever place comes first. Stopping 40 m before the end leaves room for the heap,
            // whose last crates lie 15.2 m further on. The layout must hold at least one station,
            // as the last one is read unchecked.
            const float at = std::min(zoneEnd + TrafficBuilder::kWreckPastStation, end - 40.0f);
            // Lies 25 m before the wreck place, so the train meets the DisableJoints volume first
            // and the DestroyJoints one after it.
            GameObject& jump =
                LevelWorldBuilder::volume(parent, path, "JumpPlaceRunOff", at - 25.0f, 3.0f, eTRIGGER_STATE::None);
            jump.setTag("DisableJoints");
            GameObject& wreck = LevelWorldBuilder::volume(parent, path, "WreckPlace", at, 4.0f, eTRIGGER_STATE::None);
            wreck.setTag("DestroyJoints");
            // A heap of crates on the line, between its guides, where the train comes apart.
            for (int i = 0; i < 6; ++i) {
                // Six crates in two layers of three: i % 3 gives the places at 12, 13.6 and 15.2
                // m, and crates 3 to 5 go on top of 0 to 2, raised by 1.21 m.
                const TrackPoint p = path.at(at + 12.0f + 1.6f * static_cast<float>(i % 3));
                GameObject& c = TrafficModels::crate(parent, "WreckCrate" + std::to_string(i + 1));
                c.transform().setPosition(p.position + glm::vec3(0.0f, i < 3 ? 0.0f : 1.21f, 0.0f));
                c.transform().setEulerAngles({0.0f, p.heading, 0.0f});
            }
            break;
        }
    }
}

}  // namespace

GameObject& TrafficBuilder::build(GameObject& levelObject, const TrackPath& path, const LevelLayout& layout) {
    // Made even when the layout has no traffic, so the caller gets a valid object in every case.
    // Numbering starts afresh for each kind.
    GameObject& traffic = levelObject.createChild("Traffic");
    const TrafficLayout& t = layout.traffic;
    for (std::size_t i = 0; i < t.crossings.size(); ++i) crossing(traffic, path, layout, t.crossings[i], i);
    for (std::size_t i = 0; i < t.passingTrains.size(); ++i) passingTrain(traffic, path, t.passingTrains[i], i);
    for (std::size_t i = 0; i < t.singleTracks.size(); ++i) singleTrack(traffic, path, layout, t.singleTracks[i], i);
    for (std::size_t i = 0; i < t.flyObstacles.size(); ++i) crates(traffic, path, t.flyObstacles[i], i);
    // These carry no train state; the tag is what marks them, the same one as on the volume before
    // a wreck.
    for (std::size_t i = 0; i < t.jumps.size(); ++i)
        LevelWorldBuilder::volume(traffic, path, "JumpPlace" + std::to_string(i + 1), t.jumps[i], 3.0f,
                                  eTRIGGER_STATE::None)
            .setTag("DisableJoints");
    runOffEnd(traffic, path, layout);
    return traffic;
}
