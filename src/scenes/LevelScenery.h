#pragma once

#include "simulation/LevelLayout.h"

namespace engine {
class GameObject;
}

// What the player sees around a level's track in its scenery set: the land, trees,
// houses and far hills. Only looks: nothing here collides. The same level always
// gets the same scenery.
class LevelScenery {
public:
    static void build(engine::GameObject& levelObject, const LevelLayout& layout);
};
