#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
class WaypointPath;
}  // namespace engine

// The things that move or stand along the line, built from simple solids with their
// colliders, bodies and behaviour. Each stands on its base at its object's origin and
// looks along its +Z.
namespace TrafficModels {

// An AI train of `cars` cars tagged "OppositeTrain": a box over the whole train on
// the root (the cars ride along with their own boxes and bodies switched off until it
// is blown apart), AiTrainBlast and AIWayPointMovement (not started, no waypoints),
// and a TrafficPhysicsSwitch.
engine::GameObject& aiTrain(engine::GameObject& parent, const std::string& name, int cars, glm::vec3 colour);
float aiTrainLength(int cars);

// A road vehicle (a car, or with `truck` a lorry) that follows `road` once its mover
// is started; with `blast` it is tagged "BlastObject" and is blown away when hit. Its
// box sits above the track's guides so that it crosses the line freely. Far from the
// player's train it drives without physics (TrafficPhysicsSwitch).
engine::GameObject& roadVehicle(engine::GameObject& parent, const std::string& name, engine::WaypointPath& road,
                                float speed, bool truck, bool blast, glm::vec3 colour);

// A light crate tagged "FlyObstacle": a body on the ground that the train flings away.
engine::GameObject& crate(engine::GameObject& parent, const std::string& name);

// A buffer stop tagged "Obstacle": a fixed solid across the track.
engine::GameObject& bufferStop(engine::GameObject& parent, const std::string& name);

// A plain box mesh under `parent` (no collider), centred at `at`.
engine::GameObject& solid(engine::GameObject& parent, const std::string& name, glm::vec3 size, glm::vec3 colour,
                          glm::vec3 at);

}  // namespace TrafficModels
