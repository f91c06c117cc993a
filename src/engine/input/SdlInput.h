#pragma once

#include <SDL2/SDL.h>

#include <glm/vec2.hpp>
#include <optional>

#include "engine/input/Input.h"

namespace engine {

// The engine key an SDL key event stands for (by physical key position), if any.
// Escape maps to Escape; the browser-back key maps to Back (see feedSdlEvent).
std::optional<Key> keyFromSdl(SDL_Scancode scancode);

// Turns one SDL event into input: fingers become touches, the left mouse button is one
// more touch, keys and the back key update the key state. Window coordinates become
// drawable pixels with the origin at the bottom-left. Returns true when the event was
// input (consumed here), false for anything else (window events, quit, ...).
bool feedSdlEvent(Input& input, const SDL_Event& event, SDL_Window* window);

// Window size in window units and in drawable pixels (they differ on high-density
// screens); feedSdlEvent(window) reads them from the window.
struct SdlViewport {
    glm::ivec2 windowSize{0};
    glm::ivec2 drawableSize{0};
};
bool feedSdlEvent(Input& input, const SDL_Event& event, const SdlViewport& viewport);

}  // namespace engine
