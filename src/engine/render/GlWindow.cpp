/*
 * Brings up SDL video, a window and a GL context as one unit and takes them down again. create()
 * checks the driver, sets the context attributes, then makes the window, the context and the icon;
 * a step that fails fills `error` and returns null. The half-built object sits in a unique_ptr
 * meanwhile, so the destructor undoes just the steps that were reached. The remaining methods are
 * short calls on the finished window, and glDescription() also needs its context current.
 */
#include "engine/render/GlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "engine/render/Picture.h"

namespace engine {

namespace {

bool displayless(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::create(const WindowConfig& config, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display is available (SDL: ") + SDL_GetError() + ")";
        return nullptr;
    }
    // From here on the destructor balances SDL_InitSubSystem on every return. A failed init
    // returns above, before there is an object, so nothing is quit that was not started. Plain new
    // is used because make_unique cannot reach the private constructor.
    std::unique_ptr<GlWindow> w(new GlWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (displayless(driver) && !config.allowWithoutDisplay) {
        // SDL falls back to a display-less driver when it cannot reach one; a window
        // nobody can see is no use to a player.
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        error = std::string("no display is available (") +
                ((display && *display) || (wayland && *wayland) ? "the display named in DISPLAY cannot be reached"
                                                                : "DISPLAY is not set") +
                ")";
        return nullptr;  // the destructor shuts the video subsystem down again
    }
    // SDL reads these attributes while creating the window and the context, so setting them later
    // would have no effect on either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // With high DPI allowed the drawable can have more pixels than width times height, so
    // viewports must be sized from drawableSize().
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
    if (!w->window_) {
        error = std::string("the window cannot be created (SDL: ") + SDL_GetError() + ")";
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("OpenGL 3.3 core is not available on this display (SDL: ") + SDL_GetError() + ")";
        return nullptr;
    }
    // epoxy packs the version as major * 10 + minor: 3.1 gives 31 and is refused, 4.5 gives 45 and
    // passes. The query needs a current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == false) {
        error = "OpenGL 3.3 core is not available on this display (got " +
                std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ")";
        return nullptr;
    }
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    if (config.icon && !config.icon->empty()) {
        // The surface borrows the picture's pixels, four bytes each with no padding between rows.
        // SDL copies the icon, so the surface can be freed at once.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(config.icon->data()),
                                                            config.icon->width(), config.icon->height(), 32,
                                                            config.icon->width() * 4, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            SDL_SetWindowIcon(w->window_, s);
            SDL_FreeSurface(s);
        }
    }
    return w;
}

GlWindow::~GlWindow() {
    // The context goes before the window it draws to, and the video subsystem last. Both pointers
    // may still be null after a failed create().
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void GlWindow::swapBuffers() { SDL_GL_SwapWindow(window_); }

// The desktop flag includes the plain fullscreen bit, so any shared bit counts as fullscreen.
bool GlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void GlWindow::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

std::string GlWindow::glDescription() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?");
}

std::string GlWindow::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

}  // namespace engine
