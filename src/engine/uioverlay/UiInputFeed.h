#pragma once

#include "engine/core/RuntimeSystem.h"

namespace engine {

class Renderer;
class Runtime;
class UiSystem;

// Hands the window's touches (fingers, and the mouse while its left button is down)
// to the interface at the start of every frame, and keeps the interface laid out for
// the renderer's output size. It must come after the input system and before the
// interface system in the runtime's systems so that a touch reaches the interface in
// the frame it happened: UiOnScreen arranges that.
class UiInputFeed : public RuntimeSystem {
public:
    UiInputFeed(Runtime& runtime, UiSystem& ui, Renderer* renderer);
    ~UiInputFeed() override;
    UiInputFeed(const UiInputFeed&) = delete;
    UiInputFeed& operator=(const UiInputFeed&) = delete;

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    void beginFrame(Runtime& runtime) override;

private:
    Runtime& runtime_;
    UiSystem& ui_;
    Renderer* renderer_;
};

}  // namespace engine
