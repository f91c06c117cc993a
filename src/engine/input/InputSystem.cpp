#include "engine/input/InputSystem.h"

#include <map>
#include <mutex>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Which input serves which runtime. Tests run several runtimes side by side, so a
// single global would not do.
std::mutex registryMutex;
std::map<const Runtime*, Input*>& registry() {
    static std::map<const Runtime*, Input*> map;
    return map;
}

}  // namespace

Input* Input::of(const Runtime& runtime) {
    std::lock_guard lock(registryMutex);
    auto it = registry().find(&runtime);
    return it == registry().end() ? nullptr : it->second;
}

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {
    {
        std::lock_guard lock(registryMutex);
        registry()[&runtime] = &input_;
    }
    runtime.addSystem(*this);
}

InputSystem::~InputSystem() {
    runtime_.removeSystem(*this);
    std::lock_guard lock(registryMutex);
    auto it = registry().find(&runtime_);
    if (it != registry().end() && it->second == &input_) registry().erase(it);
}

void InputSystem::beginFrame(Runtime&) {
    input_.newFrame();
    if (source_) source_(input_);
}

void InputSystem::onPause(Runtime&, bool paused) {
    if (paused) input_.releaseAll();
}

}  // namespace engine
