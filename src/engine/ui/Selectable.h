#pragma once

#include "engine/core/Component.h"

namespace engine {

// Common ground of the widgets a player operates: whether they take input now, and
// whether a pointer holds them down.
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool isPressed() const { return pressed_; }

    void onDisable() override { pressed_ = false; }

protected:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
