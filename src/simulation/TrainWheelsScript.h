#pragma once

#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
}

// On every driven wheel body: sets the wheel's drag from the level state and the brake.
class TrainWheelsScript : public engine::Component {
public:
    static constexpr float kMaxAngularVelocity = 50.0f;
    float f_DragSpeed = 0.5f;  // how fast braking drag builds up

    void start() override;
    void update() override;

private:
    engine::Rigidbody* body_ = nullptr;
};
