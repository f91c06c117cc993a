#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Drives an AI train from waypoint to waypoint once its start volume has been passed,
// only while the level is in play. It stays on the last waypoint when it gets there.
class AIWayPointMovement : public engine::Component {
public:
    bool mb_IsStart = false;
    bool mb_IsOrientToPath = true;
    std::vector<engine::GameObject*> _WayPoints;
    float mf_Speed = 2.0f;
    float _fWayPointRadius = 1.0f;
    int waypointID = 0;
    engine::GameObject* _transform = nullptr;

    void awake() override;
    void update() override;
};
