#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// An animated promotion icon: MGIcon pulses between 0.7 and 1 in x and y, and two
// sparks run round a frame taken from this object's start position, one clockwise
// and one the other way.
class type3Script : public engine::Component {
public:
    engine::GameObject* MGIcon = nullptr;
    engine::GameObject* _spark1 = nullptr;
    engine::GameObject* _spark2 = nullptr;
    float sparkMoveSpeed = 1.0f;  // seconds of a sideways run; set to 1 when it starts

    void start() override;

    // The corners a spark runs to, in order: x, y, x, y (world units).
    struct Leg {
        bool alongX;
        float target;
        float duration;
    };
    static std::array<Leg, 4> Path(glm::vec2 origin, float runTime, bool mirrored);

private:
    void run(engine::GameObject& spark, bool mirrored, std::size_t leg);
    glm::vec2 origin_{0.0f};
};
