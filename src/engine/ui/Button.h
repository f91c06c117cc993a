#pragma once

#include <string>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A pressable element: raises onClick when pressed and released on it while
// interactable. A button is known by its object's name.
class Button : public Selectable, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    const std::string& name() const;
    UiEvent<>& onClick() { return onClick_; }

    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;
    void onPointerClick(PointerEvent& event) override;

private:
    UiEvent<> onClick_;
};

}  // namespace engine
