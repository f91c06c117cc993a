#pragma once

namespace engine {

class GameObject;

// Tweens of positions, rotations, scales, colours and values (see Tween.h).
class Tweens {
public:
    // Advances every live tween by one frame of game time (or real time for tweens
    // that ignore the time scale).
    void advance(float scaledDt, float unscaledDt);
    // Kills every tween whose target is this object.
    void killTarget(const GameObject& target);
};

}  // namespace engine
