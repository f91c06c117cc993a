#pragma once

#include "scenes/SceneryPlan.h"

namespace engine {
class GameObject;
}
struct ThemeStyle;

// What the line is built with where the land will not let it lie: a girder bridge on
// piers over each river with the water running under it, and a tunnel through each
// hill (a vaulted bore between two stone portals). Level crossings get their warning
// crosses, and their roads run on into the land. Only looks: nothing here collides.
namespace scenery_structures {

void build(engine::GameObject& parent, const LevelLayout& layout, const TrackPath& path, const SceneryPlan& plan,
           const ThemeStyle& style);

}  // namespace scenery_structures
