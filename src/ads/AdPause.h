#pragma once

#include <functional>

namespace engine {
class Runtime;
}

// The game held still behind a full-screen ad: play frozen (time scale 0), sound
// muted, the pages beneath taking no touches. end() puts back exactly what begin()
// found, whichever way the ad went away; a second begin() or end() does nothing.
class AdPause {
public:
    void begin(engine::Runtime& runtime);
    void end(engine::Runtime& runtime);
    bool active() const { return active_; }
    // Tells the game's pages that a page from outside covers them (or no longer does).
    std::function<void(bool)> coverPages;

private:
    bool active_ = false;
    float timeScale_ = 1.0f;
    float volume_ = 1.0f;
};
