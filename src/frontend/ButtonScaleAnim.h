#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Tween.h"

// A button that breathes: scales to 1 + newChangeValue on every axis over
// timeForAnim seconds and back, for as long as it is active.
class ButtonScaleAnim : public engine::Component {
public:
    float newChangeValue = 0.1f;
    float timeForAnim = 0.2f;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    glm::vec3 restScale_{1.0f};
    engine::Tween tween_;
};
