#pragma once

#include "engine/core/Component.h"

// Turns its object by (xx, yy, zz) degrees every frame, the amounts scaled once, on the
// first frame, by speed times that frame's duration.
class rotateComponent : public engine::Component {
public:
    float xx = 0.0f, yy = 0.0f, zz = 0.0f;
    float speed = 1.0f;

    void start() override;
    void update() override;
};
