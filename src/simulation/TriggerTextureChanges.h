#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class TriggerPropertiesForTrain;

// On a speed-limit sign: on its first frame the sign shows the face of the limit its
// trackside volume sets. A limit without a face of its own keeps the sign's material.
class TriggerTextureChanges : public engine::Component {
public:
    // One face per limit, in the order 25, 30, 50, 60, 80, 100, 130, 150, 180.
    std::array<engine::MaterialPtr, 9> _textueres;
    // The volume the sign stands for; the sign's own description when unset.
    TriggerPropertiesForTrain* _scr = nullptr;
    // The material in use.
    engine::MaterialPtr _tex;

    void start() override;
};
