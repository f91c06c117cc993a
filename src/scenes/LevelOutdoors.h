#pragma once

namespace engine {
class GameObject;
class Scene;
}
struct ThemeStyle;

// What every level view shares: the sky and fog, the sun, and the main camera (its
// lens only; where it stands is the caller's). With a style the sky takes its colours.
engine::GameObject& buildLevelOutdoors(engine::Scene& scene, const ThemeStyle* style = nullptr);
