#pragma once

#include "simulation/TrainModel.h"
#include "simulation/TrainModelKit.h"

// Pieces several train looks share: frames, buffers, bogies, rods, lamps, vents and
// roof gear.
namespace train_model::parts {

// The frame between the wheels and the running board at `deck`.
void chassis(TrainModelKit& k, const Frame& f, float deck);
// Buffer beam and buffers at the front and/or back, centred at height `y`.
void buffers(TrainModelKit& k, const Frame& f, float y, bool atFront, bool atBack);
// Cylinders and coupling rods along the driving wheels of a steam engine.
void steamGear(TrainModelKit& k, const Frame& f, float boilerRadius);
// Bogie side frames around each axle.
void bogies(TrainModelKit& k, const Frame& f);
// Rims around the head lamps, where TrainBuilder puts them (Frame::headlightHeight).
void lampHousings(TrainModelKit& k, const Frame& f);
// `count` vent slats one above the other on both sides, centred at (`y`, `z`).
void louvres(TrainModelKit& k, float sideX, float y, float z, float halfLength, int count, glm::u8vec4 colour);
// A folded pantograph frame on the roof at `roofTop`, centred at `z`.
void pantograph(TrainModelKit& k, float roofTop, float z);
// Insulators and the roof line joining the pantographs.
void roofBoxes(TrainModelKit& k, float roofTop, float length);

}  // namespace train_model::parts
