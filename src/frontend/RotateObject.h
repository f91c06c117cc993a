#pragma once

#include "engine/core/Component.h"

// Turns its object: steadily (`Rotation`, `speed` degrees a frame about `axis`) or to
// and fro (`Pendulum`, `pendulum_dist` degrees either side of where it started, one
// swing every `pendumum_time` seconds, eased in and out).
class RotateObject : public engine::Component {
public:
    enum class RotationType { Rotation, Pendulum };
    enum class Axis { X, Y, Z };

    RotationType r_type = RotationType::Rotation;
    Axis axis = Axis::Z;
    float speed = 0.0f;
    float pendulum_dist = 1.0f;
    float pendumum_time = 1.0f;

    void start() override;
    void update() override;

private:
    int axisIndex() const { return axis == Axis::X ? 0 : axis == Axis::Y ? 1 : 2; }
};
