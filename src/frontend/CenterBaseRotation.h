#pragma once

#include "engine/core/Component.h"

// A turntable: turns its object about its own vertical axis, f_RotationSpeed degrees a
// second, while enabled.
class CenterBaseRotation : public engine::Component {
public:
    float f_RotationSpeed = 10.0f;

    void update() override;
};
