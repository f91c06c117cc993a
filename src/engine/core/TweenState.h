#pragma once

// Internals shared by Tween and Tweens; game code uses Tween.h and Tweens.h.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <variant>

#include "engine/core/Easing.h"
#include "engine/core/Tween.h"

namespace engine {

class GameObject;

using TweenValue = std::variant<float, int, glm::vec2, glm::vec3, glm::vec4, glm::quat>;

// What a tween moves: reads its start, writes the value for a share of the way.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start value (or takes the one given by `from`) and resolves the end.
    virtual void begin(bool relative) = 0;
    // Distance from start to end for speed-based tweens; < 0 when speed does not apply.
    virtual float distance() const = 0;
    // Writes the value `share` of the way from start to end (may overshoot 0 or 1).
    virtual void apply(float share) = 0;
    // Writes exactly the end value (or exactly the start value).
    virtual void finish(bool atEnd) = 0;
    // Shakes run their own envelope and take no curve.
    virtual bool eased() const { return true; }

    virtual bool setFrom(const TweenValue&) { return false; }
    virtual bool setOrientToPath(bool) { return false; }
    virtual bool setSeed(std::uint64_t) { return false; }
};

struct TweenState {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    const GameObject* target = nullptr;
    std::unique_ptr<TweenDriver> driver;

    Ease ease = Ease::Linear;
    float delay = 0.0f;
    float duration = 0.0f;
    float speed = 0.0f;
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    bool relative = false;
    bool ignoreTimeScale = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Progress.
    bool started = false;
    bool dead = false;
    float waited = 0.0f;
    float legTime = 0.0f;
    std::int64_t legsDone = 0;
};

}  // namespace engine
