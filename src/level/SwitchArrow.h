#pragma once

#include "engine/core/Component.h"
#include "state/GameEnums.h"

// The arrow on the switch control: while a switch window is armed it shows the swipe
// that window takes (which is not always the branch its path lights show), and while
// the tutorial teaches the switch it shows the swipe the tutorial asks for. Hidden
// otherwise.
class SwitchArrow : public engine::Component {
public:
    engine::GameObject* _left = nullptr;
    engine::GameObject* _right = nullptr;

    // The swipe the arrow shows now.
    static eDIRECTION_TO_CHANGE Showing();

    void update() override;
};
