#pragma once

#include "scenes/SceneryPlan.h"

namespace engine {
class GameObject;
}
struct ThemeStyle;
class Terrain;

// The platforms dressed as stations: a canopy on posts over the middle, benches, lamps
// along the back and a board at each end with the stop's number (the first stop is 1),
// and behind each a small town: a station house, streets and houses in the set's
// colours. Only looks: nothing here collides, and the platform's front edge, where the
// passengers wait and walk, stays clear.
namespace station_furniture {

void build(engine::GameObject& parent, const LevelLayout& layout, const TrackPath& path, const SceneryPlan& plan,
           const Terrain& land, const ThemeStyle& style);

}  // namespace station_furniture
