#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// The look of a scene's air: sky gradient, distance fog and ambient light. The
// renderer uses the first active one it finds (current scene first); without one it
// uses these defaults, a clear summer day.
class Environment : public Component {
public:
    glm::vec3 skyTop{0.30f, 0.56f, 0.90f};
    glm::vec3 skyHorizon{0.80f, 0.89f, 0.97f};
    glm::vec3 skyGround{0.55f, 0.60f, 0.55f};  // below the horizon
    float sunGlow = 0.6f;                      // brightness of the glow around the sun

    bool fog = true;
    glm::vec3 fogColour{0.80f, 0.89f, 0.97f};
    float fogStart = 60.0f;  // linear fog, in world units from the camera
    float fogEnd = 400.0f;

    // Hemisphere ambient: light from above and from below.
    glm::vec3 ambientSky{0.45f, 0.50f, 0.60f};
    glm::vec3 ambientGround{0.30f, 0.27f, 0.22f};
};

}  // namespace engine
