#pragma once

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "scenes/Terrain.h"

// The flat lowland round a level's land, out to the rectangle (lo, hi) in the ground
// plane: everything the land's tiles leave, at the level the land settles to far from
// the line. It lies only where no tile does, so the valleys, hollows and rivers of the
// land stay in sight and no pixel is drawn twice; it meets the tiles corner for corner,
// so no crack opens between them.
engine::Mesh lowlandAround(const LandGrid& grid, glm::vec2 lo, glm::vec2 hi, glm::u8vec4 colour);
