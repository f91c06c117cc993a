#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;

// An on/off switch, such as a check box: a click flips it while it is interactable.
// Its mark (a tick inside the box, say) is shown exactly while it is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    bool isOn() const { return on_; }
    // Raises onValueChanged when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    GameObject* mark() const { return mark_; }
    void setMark(GameObject* mark);
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    void onPointerClick(PointerEvent& event) override;

private:
    void showMark();

    bool on_ = false;
    GameObject* mark_ = nullptr;
    UiEvent<bool> onValueChanged_;
};

}  // namespace engine
