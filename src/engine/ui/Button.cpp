/*
 * Sets the pressed flag and raises onClick only while interactable; a release clears the flag even
 * if interactable changed meanwhile.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

const std::string& Button::name() const { return gameObject().name(); }

void Button::onPointerDown(PointerEvent&) {
    if (interactable_) pressed_ = true;
}

void Button::onPointerUp(PointerEvent&) { pressed_ = false; }

void Button::onPointerClick(PointerEvent&) {
    if (interactable_) onClick_.invoke();
}

}  // namespace engine
