#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A light shining along its object's forward (+Z): the sun (directional), a lamp
// (point) or a headlight (spot). The first directional light that casts shadows gives
// the scene its shadows.
class Light : public Component {
public:
    Light() = default;
    explicit Light(LightType type, glm::vec3 colour = glm::vec3(1.0f), float intensity = 1.0f)
        : type(type), colour(colour), intensity(intensity) {}

    LightType type = LightType::Directional;
    glm::vec3 colour{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;       // point and spot: no light beyond this distance
    float spotAngle = 30.0f;   // spot: full cone angle in degrees
    bool castShadows = false;  // directional only
    float shadowStrength = 0.75f;
    // How far in front of the camera shadows are drawn (directional).
    float shadowDistance = 60.0f;

    glm::vec3 direction() const;
    glm::vec3 position() const;
};

}  // namespace engine
