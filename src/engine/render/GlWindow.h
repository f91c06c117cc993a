#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Picture;

struct WindowConfig {
    std::string title = "Window";
    int width = 1280;
    int height = 720;
    bool hidden = false;  // offscreen work: screenshots, tests
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    // Accept SDL's display-less drivers ("offscreen", "dummy"). A player's window must
    // be visible, so only hidden windows should allow this.
    bool allowWithoutDisplay = false;
    const Picture* icon = nullptr;
};

// An SDL window with an OpenGL 3.3 core context, current on the calling thread.
class GlWindow {
public:
    // Null with `error` saying what is missing (no display, no GL 3.3) on failure.
    static std::unique_ptr<GlWindow> create(const WindowConfig& config, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    glm::ivec2 drawableSize() const;
    void swapBuffers();
    bool fullscreen() const;
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    // "llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5 (Core Profile) Mesa 22.3.6" and so on.
    std::string glDescription() const;
    std::string videoDriver() const;

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
