#pragma once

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
// One turning wheel set: both wheels with their spokes and the axle, centred on the axle.
engine::Mesh wheelSet(const TrainEntry& entry, float gauge);

}  // namespace train_model
