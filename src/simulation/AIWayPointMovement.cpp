/*
 * Moves one object along a list of waypoints, a step per frame. Each update in play takes the
 * current waypoint, goes on to the next once within the radius, then moves by speed times frame
 * time and turns if asked. waypointID carries the progress between frames.
 */
#include "simulation/AIWayPointMovement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/paths/Facing.h"
#include "state/GlobalVariables.h"

void AIWayPointMovement::awake() {
    if (!_transform) _transform = &gameObject();
}

void AIWayPointMovement::update() {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay || !mb_IsStart) return;
    if (_WayPoints.empty() || !_transform) return;
    const int last = static_cast<int>(_WayPoints.size()) - 1;
    waypointID = std::clamp(waypointID, 0, last);
    engine::Transform& self = _transform->transform();
    if (!_WayPoints[static_cast<std::size_t>(waypointID)]) return;
    const glm::vec3 here = self.position();
    if (glm::distance(here, _WayPoints[static_cast<std::size_t>(waypointID)]->transform().position()) <=
            _fWayPointRadius &&
        waypointID < last)
        ++waypointID;
    engine::GameObject* target = _WayPoints[static_cast<std::size_t>(waypointID)];
    if (!target) return;
    const glm::vec3 goal = target->transform().position();
    const glm::vec3 delta = goal - here;
    const float gap = glm::length(delta);
    const float step = mf_Speed * runtime().clock().deltaTime();
    // Landing on the goal when it is within one step prevents overshoot, and keeps a zero gap out
    // of the division. With speed 2 and a 0.1 s frame the step is 0.2, so a gap of 0.8 closes by a
    // quarter.
    self.setPosition(gap <= step ? goal : here + delta * (step / gap));
    if (mb_IsOrientToPath) engine::faceDirection(self, delta);
}
