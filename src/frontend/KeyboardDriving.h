#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

// Driving from a desktop keyboard through the same widgets a finger uses: Up/Down move
// the power slider, B holds the brake button, H holds the horn, Left/Right push the
// switch slider aside (it springs back on release), C presses the camera button and P
// the pause button. Sits on the driving interface.
class KeyboardDriving : public engine::Component {
public:
    static constexpr float kPowerPerSecond = 0.8f;  // how fast a held Up/Down moves the slider

    void update() override;

private:
    // The pointers holding a widget down while its key is held.
    std::optional<int> brakePointer_;
    std::optional<int> hornPointer_;
    std::optional<int> switchPointer_;
};
