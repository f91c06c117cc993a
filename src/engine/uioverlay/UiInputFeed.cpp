/*
 * Runs as a runtime system from construction to destruction, passing the output size and then the
 * frame's touches to the interface. Without a renderer the interface keeps its last size, but
 * touches still reach it.
 */
#include "engine/uioverlay/UiInputFeed.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

UiTouch::Phase toUiPhase(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return UiTouch::Phase::Began;
        case TouchPhase::Moved:
            return UiTouch::Phase::Moved;
        case TouchPhase::Stationary:
            return UiTouch::Phase::Stationary;
        case TouchPhase::Ended:
            return UiTouch::Phase::Ended;
        case TouchPhase::Canceled:
            return UiTouch::Phase::Canceled;
    }
    // Reached only by a value outside the enumerators, which then ends the touch instead of
    // leaving it pressed.
    return UiTouch::Phase::Canceled;
}

}  // namespace

UiInputFeed::UiInputFeed(Runtime& runtime, UiSystem& ui, Renderer* renderer)
    : runtime_(runtime), ui_(ui), renderer_(renderer) {
    // The runtime now refers to this object, so the destructor has to take it out again.
    runtime_.addSystem(*this);
}

UiInputFeed::~UiInputFeed() { runtime_.removeSystem(*this); }

void UiInputFeed::beginFrame(Runtime& runtime) {
    // The size goes first, so that this frame's touches meet the current screen size.
    if (renderer_) ui_.setScreenSize(glm::vec2(renderer_->outputSize()));
    const Input* input = Input::of(runtime);
    if (!input) return;
    for (int i = 0; i < input->touchCount(); ++i) {
        const Touch& t = input->touch(i);
        // A finger that did not move tells the interface nothing new.
        if (t.phase == TouchPhase::Stationary) continue;
        ui_.feedTouch({t.fingerId, toUiPhase(t.phase), t.position});
    }
}

}  // namespace engine
