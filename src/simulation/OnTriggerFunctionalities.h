#pragma once

#include <array>

#include "engine/core/Component.h"
#include "state/GameEnums.h"

namespace engine {
class GameObject;
}

// On a level-crossing volume: the two gate barriers, which swing down across the
// road once, when the engine first runs into the volume.
class OnTriggerFunctionalities : public engine::Component {
public:
    // HornGateClose while the gates are still open; None once they have closed.
    eTRIGGER_STATE mTriggerState = eTRIGGER_STATE::HornGateClose;
    std::array<engine::GameObject*, 2> _Gates{nullptr, nullptr};

    static constexpr float kCloseSeconds = 1.0f;

    // Swings both barriers down (world Euler X to 0) over a second.
    void OnHornTriggerEnter();
    // Closes the gates if they are still open, and never again.
    void OnTriggered();
};
