#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Collider;
class GameObject;
}
class TriggerPropertiesForTrain;

// Sits on the train's engine (and possibly on other cars) and turns what the engine
// meets along the track into calls on the train and the level.
class TrainCollisionHandler : public engine::Component {
public:
    // The handler that most recently ran its first frame.
    static inline TrainCollisionHandler* mee = nullptr;

    bool IsEngine = false;
    bool mb_IsStationTriggered = false;
    TriggerPropertiesForTrain* _TriggerScript = nullptr;
    engine::Collider* _cCollider = nullptr;
    engine::GameObject* MyTrain = nullptr;
    std::string _sObstacleTag = "Obstacle";

    void start() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Switches off the station-stop volume the engine is in, once the stop is served.
    void DisableCollider();
};
