#pragma once

#include <string>

namespace engine {
class Scene;
}

// What the level scene shows instead of a level whose layout was refused: the
// reason, on a canvas over everything, so the player (and the autopilot) can see
// why nothing comes.
namespace LevelRefusal {
inline constexpr const char* kTextName = "LevelRefusedText";
void show(engine::Scene& scene, const std::string& reason);
}  // namespace LevelRefusal
