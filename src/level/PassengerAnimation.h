#pragma once

#include "engine/core/Component.h"

// The animation state of a station passenger figure: which of its clips the figure's
// animator plays. The level sets a plain walk when the figure heads for a door.
class PassengerAnimation : public engine::Component {
public:
    bool isIdle = true;
    bool isWalk = false;
    bool isNormalWalk = false;
    bool isRun = false;
    bool isWave = false;
    bool isTalk = false;
    // Raised to make the animator leave its current clip.
    bool isChangeState = false;

    // Every flag cleared, then walk, normal walk and the change of state.
    void SetPlainWalk();
};
