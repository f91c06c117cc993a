#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Slider;
}

// On the track-switch slider: hands every value change to the controller and springs
// the slider back to the centre when it is let go.
class TrainDirectionChangeController : public engine::Component, public engine::PointerUpHandler {
public:
    void start() override;
    void onPointerUp(engine::PointerEvent& event) override;
    void Release();

private:
    engine::Slider* slider_ = nullptr;
};
