#pragma once

#include <string>

#include "simulation/TrackRoute.h"

namespace engine {
class GameObject;
class Scene;
}
class TrackChangeHandler;

// Lays track in a scene: the rails, sleepers and ballast the player sees, and the
// colliders the wheels run against. The wheels roll on the ground plane at the
// rails' height; low, frictionless guides on either side of each wheel set keep it
// in the gauge, the way flanges do, so the train follows the track by physics alone.
//
// A piece of track is an object whose first children are its left guide, its right
// guide and its rails, in that order (switches switch the first ones' colliders).
class TrackBuilder {
public:
    static constexpr float kGuideInner = 0.83f;    // half the gap between the guides
    static constexpr float kGuideWidth = 0.25f;
    static constexpr float kGuideHeight = 0.85f;   // above the wheel hubs, below the car bodies
    static constexpr float kPieceLength = 40.0f;   // long routes are split into pieces this long
    static constexpr float kSwitchLength = 30.0f;  // the part of a switch whose guides are swapped

    // Track along `path` from distance `from` to `to`, split into pieces, under a new
    // root object named `name`.
    static engine::GameObject& buildRoute(engine::Scene& scene, const TrackPath& path, const std::string& name,
                                          float from = 0.0f, float to = -1.0f);
    // One piece: guides and rails from `from` to `to` along `path`, under `parent`.
    static engine::GameObject& buildPiece(engine::GameObject& parent, const TrackPath& path, float from, float to,
                                          const std::string& name);
    // A switch where `branch` leaves `main` at distance `at` of `main`. The branch's
    // start pose is taken from `main`. Builds the main route's switch piece and the
    // branch's first piece, joined by a TrackChangeHandler on a new object whose first
    // child is the marker on the points (the level hides it once thrown); the rest
    // of both routes is the caller's to lay (with buildRoute). Returns the handler.
    static TrackChangeHandler& buildSwitch(engine::Scene& scene, const TrackPath& main, float at,
                                           const TrackPath& branch, const std::string& name);
    // A branch route that leaves `main` at `at`, starting on its centre line and
    // heading with it.
    static TrackRoute branchRoute(const TrackPath& main, float at, std::vector<TrackSegment> segments);

    // The ground the wheels roll on (and the wreck lands on): a static box whose top
    // is at y = 0, covering `size` around `centre`.
    static engine::GameObject& buildGround(engine::Scene& scene, const glm::vec3& centre, const glm::vec2& size);
};
