/*
 * Runs the game in a window, and holds the scene choice and error text that the screenshot mode
 * shares. runWindow picks the scene, opens the window, builds renderer and input on it, loads the
 * scene and hands over to WindowLoop. Each pass of the loop drains the SDL events, acts on those
 * meant for the window, queues the rest for the game, then ticks, takes a wanted screenshot and
 * swaps buffers. The queue is emptied by the input system's event source, so the game sees input
 * only inside a tick.
 */
#include "app/WindowMode.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/core/Runtime.h"
#include "app/DeveloperKeys.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/render/GlWindow.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderCheckScene.h"
#include "engine/render/Renderer.h"

namespace graphicsmode {

std::string chooseScene(const AppOptions& options, engine::Runtime& runtime, const GraphicsSetup& setup,
                        std::string& error) {
    std::string name = options.sceneName;
    if (name.empty()) name = setup.startScene.empty() ? engine::kRenderCheckSceneName : setup.startScene;
    auto& registry = runtime.sceneRegistry();
    // The built-in scene is registered only when it is the one asked for, so other runs keep their
    // registry unchanged.
    if (!registry.contains(name) && name == engine::kRenderCheckSceneName) engine::registerRenderCheckScene(registry);
    if (registry.contains(name)) return name;
    std::string known;
    for (const auto& n : registry.names()) known += (known.empty() ? "" : ", ") + n;
    // Listed even while unregistered, since asking for it would register it. With scenes A and B
    // the list reads "A, B, " and then the built-in name.
    if (!registry.contains(engine::kRenderCheckSceneName))
        known += std::string(known.empty() ? "" : ", ") + engine::kRenderCheckSceneName;
    error = "unknown scene \"" + name + "\"; scenes that exist: " + known;
    return {};
}

std::string cannotDrawMessage(const std::string& problem) {
    return "railwright: cannot draw the game: " + problem +
           ".\n"
           "  Drawing needs OpenGL 3.3, and the game window a display.\n"
           "  To play without a screen, run it headless:  railwright --headless --autoplay\n"
           "  To run the window on a virtual display:     xvfb-run -s \"-screen 0 1280x720x24\" build/railwright\n";
}

}  // namespace graphicsmode

namespace {

// Next free "railwright-NNNN.png" in the folder.
std::optional<std::filesystem::path> nextScreenshotPath(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error code is what counts here: create_directories also returns false when the folder
    // already exists.
    if (ec) {
        error = "cannot create the screenshot folder \"" + folder + "\": " + ec.message();
        return std::nullopt;
    }
    // Counting restarts at 1 on each call, so gaps are filled: with 0001 and 0003 present the
    // result is 0002. The number is padded to four digits and grows to five from 10000 on, which
    // still fits the buffer.
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "railwright-%04d.png", n);
        auto path = std::filesystem::path(folder) / name;
        if (!std::filesystem::exists(path, ec)) return path;
    }
    error = "the screenshot folder \"" + folder + "\" is full";
    return std::nullopt;
}

// Holds references only, so the runtime, window, renderer, input and setup must all outlive the
// loop.
class WindowLoop {
public:
    WindowLoop(engine::Runtime& runtime, engine::GlWindow& window, engine::Renderer& renderer,
               engine::InputSystem& input, const GraphicsSetup& setup, std::string quitOnFirstFrameOf)
        : runtime_(runtime),
          window_(window),
          renderer_(renderer),
          input_(input),
          setup_(setup),
          quitOnFirstFrameOf_(std::move(quitOnFirstFrameOf)) {}

    void run() {
        // Input gathered before the frame is handed to the game at the frame's start.
        input_.setEventSource([this](engine::Input& in) {
            // Replayed in order of arrival and then cleared, so each event reaches the game once.
            for (const SDL_Event& e : pendingInput_) engine::feedSdlEvent(in, e, window_.sdlWindow());
            pendingInput_.clear();
            if (setup_.scriptedInput) setup_.scriptedInput(in);
        });
        // Read after the first scene has loaded, so the loading time is not part of the first
        // frame's step.
        std::uint64_t last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        while (!runtime_.quitRequested()) {
            // Window events act before the frame starts, so a frame never runs after
            // the window lost focus or was closed.
            pump();
            if (runtime_.quitRequested()) break;
            // With a null event SDL leaves what arrived in the queue, so the next pump() still
            // handles it. The 100 ms limit keeps the loop looking at the quit request.
            if (focusPaused_) {
                // Nothing moves while the player is away; wait for the window to come back.
                SDL_WaitEventTimeout(nullptr, 100);
                // Without this the first frame after coming back would get the whole absence as
                // its time step.
                last = SDL_GetPerformanceCounter();
                continue;
            }
            // Asked anew every frame, so a resize or a switch to full screen takes effect at the
            // next tick.
            const glm::ivec2 size = window_.drawableSize();
            renderer_.setOutput(size.x, size.y, 0);
            input_.input().setScreenSize(size.x, size.y);
            const std::uint64_t now = SDL_GetPerformanceCounter();
            // Ticks to seconds: a difference of 20,000 at a frequency of 1,000,000 gives 0.02. The
            // division is done in double because raw counter values can exceed what a float holds
            // exactly.
            const float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
            last = now;
            runtime_.tick(dt);
            // Taken between tick and swap, because the back buffer's contents are undefined after
            // a swap. The flag is cleared first, so a failed save is not tried again on every
            // frame.
            if (screenshotWanted_) {
                screenshotWanted_ = false;
                saveScreenshot();
            }
            window_.swapBuffers();
            // For start-up timing: whoever started the game notes when this line comes.
            // "*": the first frame of whatever scene the window opened on.
            const std::string& shown = runtime_.scene().name();
            if (!quitOnFirstFrameOf_.empty() && (quitOnFirstFrameOf_ == "*" || shown == quitOnFirstFrameOf_)) {
                std::printf("{\"first_frame_of\":\"%s\"}\n", shown.c_str());
                // A program reading this through a pipe would otherwise not see the line until the
                // buffer filled or the game exited.
                std::fflush(stdout);
                runtime_.requestQuit();
            }
        }
        runtime_.quit();
    }

private:
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                runtime_.quit();
                return;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && setup_.pauseOnFocusLoss) {
                    // The release of a key held now will go to another window, so everything is
                    // let go here. Queued presses are dropped too, or they would be replayed after
                    // the return.
                    pendingInput_.clear();
                    input_.input().releaseAll();
                    focusPaused_ = true;
                    runtime_.pause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && focusPaused_) {
                    focusPaused_ = false;
                    runtime_.pause(false);
                }
                return;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (windowKey(e.key)) return;
                break;
            default:
                break;
        }
        // Input that arrives during a focus pause is thrown away rather than saved up for the
        // first frame back.
        if (!focusPaused_) pendingInput_.push_back(e);
    }

    // F11 and Alt+Enter toggle full screen, F12 saves a screenshot. These belong to the
    // window: the game never sees them (nor the Enter of Alt+Enter, down or up).
    bool windowKey(const SDL_KeyboardEvent& k) {
        // Scancodes name the physical key, so the shortcuts do not move with the keyboard layout.
        const SDL_Scancode sc = k.keysym.scancode;
        const bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
        if (k.type == SDL_KEYUP) {
            // Alt may be released before Enter, so the key-up cannot be recognised by its
            // modifiers; the flag set on the way down marks it.
            if (enter && swallowEnterUp_) {
                swallowEnterUp_ = false;
                return true;
            }
            return sc == SDL_SCANCODE_F11 || sc == SDL_SCANCODE_F12;
        }
        if (enter && (k.keysym.mod & KMOD_ALT)) {
            swallowEnterUp_ = true;
            // Key repeats are still swallowed, but holding the keys toggles only once.
            if (!k.repeat) window_.toggleFullscreen();
            return true;
        }
        if (sc == SDL_SCANCODE_F11) {
            if (!k.repeat) window_.toggleFullscreen();
            return true;
        }
        if (sc == SDL_SCANCODE_F12) {
            // Only a request: events are handled before the tick, when the new frame has not been
            // drawn yet.
            if (!k.repeat) screenshotWanted_ = true;
            return true;
        }
        return false;
    }

    void saveScreenshot() {
        std::string error;
        auto path = nextScreenshotPath(setup_.screenshotFolder, error);
        // Either step can fail, and each puts its reason in `error`; without a path no pixels are
        // read.
        if (path && renderer_.readPixels().writePng(path->string(), &error)) {
            spdlog::info("screenshot saved to {}", path->string());
            return;
        }
        spdlog::error("screenshot not saved: {}", error);
    }

    engine::Runtime& runtime_;
    engine::GlWindow& window_;
    engine::Renderer& renderer_;
    engine::InputSystem& input_;
    const GraphicsSetup& setup_;
    bool focusPaused_ = false;
    const std::string quitOnFirstFrameOf_;
    bool swallowEnterUp_ = false;
    bool screenshotWanted_ = false;
    std::vector<SDL_Event> pendingInput_;
};

}  // namespace

int runWindow(const AppOptions& options, engine::Runtime& runtime, const GraphicsSetup& setup) {
    std::string error;
    const std::string scene = graphicsmode::chooseScene(options, runtime, setup, error);
    if (scene.empty()) {
        std::cerr << "railwright: " << error << "\n";
        return 2;
    }
    engine::WindowConfig config;
    config.title = "Railwright";
    config.width = options.width > 0 ? options.width : 1280;
    config.height = options.height > 0 ? options.height : 720;
    // The config keeps a pointer to this picture, so it must stay alive until the window has been
    // created.
    const engine::Picture icon = engine::textures::appIcon(64);
    config.icon = &icon;
    // Created outside the try block so that it outlives the renderer, whose clean-up needs the GL
    // context.
    auto window = engine::GlWindow::create(config, error);
    if (!window) {
        std::cerr << graphicsmode::cannotDrawMessage(error);
        return 1;
    }
    spdlog::info("window open: {} ({})", window->glDescription(), window->videoDriver());
    try {
        engine::Renderer renderer(runtime);
        engine::InputSystem input(runtime);
        applyDeveloperKeys(input.input(), options);
        // Runs before the scene loads, so whatever the setup hooks into the renderer is in place
        // by then.
        if (setup.graphicsReady) setup.graphicsReady(renderer);
        runtime.loadScene(scene);
        WindowLoop(runtime, *window, renderer, input, setup, options.quitOnFirstFrameOf).run();
        // Still inside the block, so the renderer exists while the setup lets go of it.
        if (setup.graphicsClosing) setup.graphicsClosing();
    } catch (const std::exception& e) {
        std::cerr << graphicsmode::cannotDrawMessage(e.what());
        return 1;
    }
    return 0;
}

int runWindow(const AppOptions& options) {
    engine::Runtime runtime(options.seed);
    // The temporary setup lives until the call returns, which covers the references kept by the
    // loop.
    return runWindow(options, runtime, GraphicsSetup{});
}
