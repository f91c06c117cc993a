#pragma once

#include <vector>

#include "engine/core/Component.h"

// Road vehicles and AI trains far from the player's train follow their paths without
// physics: beyond kOffBeyond metres their bodies and colliders are switched off, within
// kOnWithin they are switched on again, so a level's traffic costs what the few
// vehicles near the train cost. Only what was on when it parked is switched back on,
// so a collider the game switched off (a blown-up AI train's box) stays off. Without
// a player's train everything stays on.
class TrafficPhysicsSwitch : public engine::Component {
public:
    static constexpr float kOnWithin = 150.0f;
    static constexpr float kOffBeyond = 180.0f;

    bool simulated() const { return !parked_; }

    void update() override;
    void onDestroy() override;

private:
    void park();
    void unpark();

    std::vector<engine::Component*> switchedOff_;  // the bodies and colliders it parked
    bool parked_ = false;
};
