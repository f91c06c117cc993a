#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Holds a blast effect hidden until showParticleNow() is called (from scene content).
class BlastThisObjectNow : public engine::Component {
public:
    engine::GameObject* blastParticleEffect = nullptr;

    void start() override;
    void showParticleNow();
};

// A marker component with no behaviour, left on scene objects by their content.
class deleteit : public engine::Component {};
