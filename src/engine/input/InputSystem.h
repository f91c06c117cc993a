#pragma once

#include <functional>

#include "engine/core/RuntimeSystem.h"
#include "engine/input/Input.h"

namespace engine {

// Plugs an Input into a runtime's frame: at the start of every frame it closes the
// previous input frame and asks its event source (the window's SDL pump, or a script
// in headless runs) to feed the new one. Components reach it with Input::of(runtime()).
class InputSystem : public RuntimeSystem {
public:
    using EventSource = std::function<void(Input&)>;

    explicit InputSystem(Runtime& runtime);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    Input& input() { return input_; }
    void setEventSource(EventSource source) { source_ = std::move(source); }

    void beginFrame(Runtime& runtime) override;
    void onPause(Runtime& runtime, bool paused) override;

private:
    Runtime& runtime_;
    Input input_;
    EventSource source_;
};

}  // namespace engine
