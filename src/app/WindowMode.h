#pragma once

#include <functional>
#include <string>

#include "app/AppOptions.h"

namespace engine {
class Input;
class Runtime;
class Renderer;
}  // namespace engine

// How a run with graphics is wired. The app owns the runtime (scenes registered,
// systems added); the mode adds the window or offscreen picture, the renderer and
// input, loads the first scene and runs frames.
struct GraphicsSetup {
    // Scene shown when the command line names none. Empty: the built-in "RenderCheck".
    std::string startScene;
    // Called once the renderer exists (interface systems hook their overlay in here)
    // and just before it goes away.
    std::function<void(engine::Renderer&)> graphicsReady;
    std::function<void()> graphicsClosing;
    // A play script's input, fed after the window's own at the start of every frame.
    std::function<void(engine::Input&)> scriptedInput;
    // Window only: pause the game while the window has no focus.
    bool pauseOnFocusLoss = true;
    // Window only: where F12 saves numbered screenshots.
    std::string screenshotFolder = "screenshots";
};

// Opens the game window and runs until the player closes it or the game quits.
// Returns 0, 1 when no window can be opened (no display, no OpenGL 3.3; the message
// says how to run headless or under Xvfb), 2 for an unknown scene.
int runWindow(const AppOptions& options, engine::Runtime& runtime, const GraphicsSetup& setup);
// The same with a runtime of its own that knows only the built-in scenes.
int runWindow(const AppOptions& options);

// Shared by the window and screenshot modes.
namespace graphicsmode {
// The scene to open: the command line's, else the setup's start scene, else the
// built-in "RenderCheck" (registered on demand when the runtime does not know that
// name). Empty with `error` set when the runtime knows no scene of that name.
std::string chooseScene(const AppOptions& options, engine::Runtime& runtime, const GraphicsSetup& setup,
                        std::string& error);
// The message for a run that cannot draw: what is missing and how to run without a screen.
std::string cannotDrawMessage(const std::string& problem);
}  // namespace graphicsmode
