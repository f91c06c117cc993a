#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

// The horn button: sounds while held, and every held frame asks the controller for
// the horn bonus (paid once per horn zone).
class HornCheckScript : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    bool isHornClick = false;

    void update() override;
    void onPointerDown(engine::PointerEvent& event) override;
    void onPointerUp(engine::PointerEvent& event) override;
    void Press();
    void Release();
};
