#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
}
class TriggerPropertiesForTrain;

// The path lights at a switch window: one light per way (straight on, left, right),
// red for the ways not to take and a blinking green one, pulled forward, for the
// branch the switch ahead leads to.
class TrackChangerIndicator : public engine::Component {
public:
    TriggerPropertiesForTrain* _script = nullptr;
    // Lights for None, Left and Right, in that order.
    std::array<engine::GameObject*, 3> _PathIndicator{nullptr, nullptr, nullptr};
    std::array<engine::MaterialPtr, 3> _RedMaterial;
    std::array<engine::MaterialPtr, 3> _GreenMaterial;
    engine::Material* _MaterialForEnabled = nullptr;
    glm::vec4 _color1{1.0f};
    glm::vec4 _color2{1.0f};
    int colorTag = 0;
    float f_timer = 0.0f;
    float f_Targettimer = 0.5f;

    static constexpr float kLitLightX = -0.2f;

    void start() override;
    void update() override;
};
