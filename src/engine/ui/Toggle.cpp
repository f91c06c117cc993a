/*
 * Holds an on/off state, keeps the mark's active flag equal to it, and flips it on a click.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == on_) return;
    // State and mark are updated first, so listeners already see the new state.
    setIsOnWithoutNotify(on);
    onValueChanged_.invoke(on_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    on_ = on;
    showMark();
}

void Toggle::setMark(GameObject* mark) {
    mark_ = mark;
    showMark();
}

void Toggle::showMark() {
    if (mark_) mark_->setActive(on_);
}

void Toggle::onPointerClick(PointerEvent&) {
    if (interactable_) setIsOn(!on_);
}

}  // namespace engine
