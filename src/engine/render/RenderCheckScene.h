#pragma once

#include <glm/glm.hpp>

namespace engine {

class SceneRegistry;

// A small built-in scene that shows every part of the renderer at once: sky, fog, the
// sun's shadows, a track strip with sleepers and rails, a few buildings and trees, a
// train-like block with a headlight and smoke, and a coloured 2D overlay panel. It
// proves the renderer without any game content and is what screenshots and render
// benchmarks draw when asked for "RenderCheck".
inline constexpr const char* kRenderCheckSceneName = "RenderCheck";

void registerRenderCheckScene(SceneRegistry& registry);

// The overlay panel: a plain-coloured rectangle near the top-left corner of the
// output (pixels, origin bottom-left: x0, y0, x1, y1).
glm::vec4 renderCheckPanelRect(glm::ivec2 outputSize);
inline constexpr glm::vec4 kRenderCheckPanelColour{1.0f, 0.45f, 0.10f, 1.0f};

}  // namespace engine
