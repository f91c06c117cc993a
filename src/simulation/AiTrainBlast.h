#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// On an AI train's root: its cars ride along without physics of their own until the
// player's train runs into it, when they come apart under physics. Road vehicles the
// AI train itself runs into are blasted.
class AiTrainBlast : public engine::Component {
public:
    // The cars, each with a box collider and a rigid body.
    std::vector<engine::GameObject*> trainChildrens;

    void start() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void blastAiTrain();
};
