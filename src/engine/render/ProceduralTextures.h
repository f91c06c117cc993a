#pragma once

#include <string_view>

#include "engine/render/Picture.h"

namespace engine::textures {

// Pictures generated in code, so the game ships no third-party art.

// Squares of `cells` x `cells`, starting with `a` at the top-left.
Picture checker(int size, int cells, Rgba8 a, Rgba8 b);
// `count` bands of alternating colour, vertical bands when `vertical`.
Picture stripes(int width, int height, int count, Rgba8 a, Rgba8 b, bool vertical = false);
// From `top` in the first row to `bottom` in the last.
Picture verticalGradient(int width, int height, Rgba8 top, Rgba8 bottom);
// Grass, sand, snow: a base colour with a speckle of lighter and darker pixels
// (deterministic for a given seed).
Picture speckle(int size, Rgba8 base, int variation, unsigned seed);
// Round speed-limit sign: white disc, red ring, the number in black, clear outside.
Picture speedLimitSign(int size, int limit);
// Station name board: a framed board with the name centred; the text is scaled down
// to fit, never cut.
Picture stationBoard(int width, int height, std::string_view name, Rgba8 board = Rgba8(24, 64, 140, 255),
                   Rgba8 text = Rgba8(255, 255, 255, 255));
// The application icon: a little locomotive on a rounded square.
Picture appIcon(int size);

}  // namespace engine::textures
