#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Easing.h"

namespace engine {

class Tweens;
struct TweenState;

// Which transform values a move or rotation reads and writes.
enum class Space { World, Local };

enum class LoopMode {
    Restart,   // every play runs from the start value to the end value
    PingPong,  // plays alternate: there, back, there...
};

// Handle to one tween started by Tweens. Settings are chained right after the start:
//
//     tweens.scale(coin, {1.2f, 1.2f, 1.0f}, 0.0f).speed(4).loops(-1, LoopMode::PingPong);
//
// The handle is a small value that may be kept (to kill the tween later) and outlive
// the tween: once the tween has finished or been killed every call is a no-op.
// `from`, `relative` and `speed` are read when the tween starts, after its delay.
class Tween {
public:
    Tween() = default;

    // The curve applied to every play.
    Tween& ease(Ease curve);
    // Seconds to wait before starting; the start value is read when the wait is over.
    Tween& delay(float seconds);
    // Number of plays (1 by default; -1 forever). A play lasts the tween's duration,
    // so a ping-pong "there and back" is loops(2, LoopMode::PingPong).
    Tween& loops(int count, LoopMode mode = LoopMode::Restart);
    // Replaces the duration: each play lasts (distance between start and end) / speed.
    // Distance is in the value's own units (world units, degrees for rotations).
    // Shakes keep their duration. A speed of 0 or less is ignored.
    Tween& speed(float unitsPerSecond);
    // The end value given is an offset from the start value (added; for rotations,
    // a turn about the object's own axes after its start rotation).
    Tween& relative(bool on = true);
    // Starts from this value instead of the target's current one. A rotation takes
    // a quaternion or Euler angles in degrees. Throws std::invalid_argument for a
    // value of another kind than the tween's.
    Tween& from(float value);
    Tween& from(int value);
    Tween& from(const glm::vec2& value);
    Tween& from(const glm::vec3& value);
    Tween& from(const glm::vec4& value);
    Tween& from(const glm::quat& value);
    // Runs on real time, so it keeps moving while the game's time scale is 0.
    Tween& ignoreTimeScale(bool on = true);
    // Move tweens only: turns the object to face the way it moves (its +Z forward,
    // world up). Throws std::logic_error on other tweens.
    Tween& orientToPath(bool on = true);
    // Shakes only: the seed of the shake's random offsets.
    Tween& seed(std::uint64_t value);
    // Called after every step that changed the value, including the last one.
    Tween& onUpdate(std::function<void()> call);
    // Called once, after the last update, when the tween finishes or is completed.
    Tween& onComplete(std::function<void()> call);

    // Stops the tween where it is; with `complete`, jumps to its final value first and
    // runs its update and completion callbacks.
    void kill(bool complete = false);
    // Still waiting or running.
    bool isAlive() const;
    explicit operator bool() const { return isAlive(); }

    bool operator==(const Tween& other) const = default;

private:
    friend class Tweens;
    Tween(Tweens* owner, std::uint32_t index, std::uint32_t generation)
        : owner_(owner), index_(index), generation_(generation) {}
    TweenState* state() const;

    Tweens* owner_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
