#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

// Scrolls a material's main texture for moving scenery (water, clouds, a conveyor).
class UVMapping : public engine::Component {
public:
    std::shared_ptr<engine::Material> _Material;  // optional: else the renderer's own
    float mf_XSpeed = 0.0f;
    float mf_YSpeed = 0.0f;
    bool mb_IsXMovement = false;
    bool mb_IsYMovement = false;
    glm::vec2 Val{0.0f};

    void start() override;
    void update() override;
};
