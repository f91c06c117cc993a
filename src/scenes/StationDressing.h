#pragma once

#include <vector>

#include "level/GamePlayManager.h"
#include "simulation/LevelLayout.h"

namespace engine {
class GameObject;
}

// The life on the platforms: the passengers the layout has waiting at each station,
// figures built from simple solids standing along the platform (and a few waving the
// train off at the first one), and a marker at each stop point that pulses so the
// driver sees where to stop.
class StationDressing {
public:
    // Builds under `levelObject`; returns each station's waiting passengers by side,
    // in station order, for the level controller's list.
    static std::vector<StationCharacters> build(engine::GameObject& levelObject, const LevelLayout& layout);
};
