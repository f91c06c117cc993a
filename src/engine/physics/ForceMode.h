#pragma once

namespace engine {

// How a force or torque changes a body's motion.
enum class ForceMode {
    Force,           // continuous, over the step, scaled by mass
    Acceleration,    // continuous, over the step, mass ignored
    Impulse,         // at once, scaled by mass
    VelocityChange,  // at once, mass ignored
};

}  // namespace engine
