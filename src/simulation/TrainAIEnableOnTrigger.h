#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class PathMover;
}
class AIWayPointMovement;

// On a traffic start volume: sets the AI train going, or else the road vehicles.
class TrainAIEnableOnTrigger : public engine::Component {
public:
    AIWayPointMovement* _TrainAIScript = nullptr;
    std::vector<engine::PathMover*> _CarsAIScript;

    void OnTriggerToEnableAIMovement();
};
