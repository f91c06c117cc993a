#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

struct TrainEntry;

// The bodies a train shows, by the looks its entry names (`look.engine`,
// `look.cars`): a tank engine, an express with its tender, a streamliner, a box-cab
// electric, a bullet nose and the rest, with their cabs, windows, rods, vents,
// pantographs and liveries. Shapes only: the bodies the physics drives, the wheels,
// doors, lamps and the entry's loose parts are TrainBuilder's.
namespace train_model {

// Where a vehicle's body sits: its length, the underside of the body above the rails,
// the wheel radius and where the axles are along it (centre z of each).
struct Frame {
    // Where TrainBuilder puts the head lamps: above the body's underside, either side.
    static constexpr float kHeadlightHeight = 0.8f;
    static constexpr float kHeadlightSpread = 0.8f;
    float length = 0.0f;
    float bodyBottom = 0.0f;
    float wheelRadius = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    std::vector<float> axles;
    std::vector<float> doors;  // centre z of each door (cars), kept clear of windows
    float doorHalfLength = 0.0f;
};

const std::set<std::string>& engineLooks();
const std::set<std::string>& carLooks();

engine::Mesh engineBody(const TrainEntry& entry, const Frame& frame);
engine::Mesh carBody(const TrainEntry& entry, const Frame& frame);
// One turning wheel set: both wheels with their spokes and the axle, centred on the axle;
// a steam engine's wheels carry the crank pins its coupling rods hang on.
engine::Mesh wheelSet(const TrainEntry& entry, float gauge);

// The coupling rods of a steam engine: one bar each side joining the crank pins of all
// its driving wheels. It stays level and swings round with the pins, so it is a mesh
// of its own, shown at `rest` (the axles' height, midway along them) plus the crank
// pin's place on its circle of radius `crank`.
struct CouplingRods {
    engine::Mesh mesh;
    glm::vec3 rest{0.0f};
    float crank = 0.0f;
};
// Nothing for looks without rods (every engine that is not steam).
std::optional<CouplingRods> couplingRods(const TrainEntry& entry, const Frame& frame, float gauge);
// How far a steam engine's crank pins sit from the axle, for wheels of radius `wheelRadius`.
float crankRadius(float wheelRadius);

}  // namespace train_model
