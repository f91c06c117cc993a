#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Easing.h"
#include "engine/core/Tween.h"

namespace engine {

class GameObject;
class TweenDriver;
struct TweenState;

// Tweens of positions, rotations, scales, colours and values, advanced once a frame
// after the after-per-frame updates. Every start returns a Tween handle to chain
// settings on and to keep:
//
//     auto& tw = runtime().tweens();
//     tw.moveLocal(door, {0.6f, 0.0f, 0.0f}, 0.5f).relative();
//     tw.value(&gameObject(), 0, bonus, 1.0f, [this](int v) { showBonus(v); })
//         .ease(Ease::OutQuad).delay(2.5f);
//     tw.shakePosition(camera, 0.5f, {0.0f, 1.3f, 0.0f}).onComplete([this] { release(); });
//
// A tween belongs to its target object: it dies, without callbacks, when the object
// is destroyed, and killTarget stops all of an object's tweens. A tween whose target
// is inactive keeps running. Value and colour tweens take an optional owner object
// for the same purpose (pass the object whose component the callbacks touch).
// Callbacks may start and kill tweens, their own included, at any time.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Position to `to`, in world space or in the parent's space.
    Tween move(GameObject& target, const glm::vec3& to, float duration);
    Tween moveLocal(GameObject& target, const glm::vec3& to, float duration);
    // One axis only; the other axes stay free for anything else that moves them.
    Tween moveX(GameObject& target, float x, float duration);
    Tween moveY(GameObject& target, float y, float duration);
    Tween moveZ(GameObject& target, float z, float duration);
    Tween moveLocalX(GameObject& target, float x, float duration);
    Tween moveLocalY(GameObject& target, float y, float duration);
    Tween moveLocalZ(GameObject& target, float z, float duration);

    // Rotation to Euler angles in degrees or to a quaternion, the shortest way round.
    Tween rotate(GameObject& target, const glm::vec3& eulerDegrees, float duration, Space space = Space::World);
    Tween rotate(GameObject& target, const glm::quat& to, float duration, Space space = Space::World);
    Tween rotateLocal(GameObject& target, const glm::vec3& eulerDegrees, float duration) {
        return rotate(target, eulerDegrees, duration, Space::Local);
    }
    Tween rotateLocal(GameObject& target, const glm::quat& to, float duration) {
        return rotate(target, to, duration, Space::Local);
    }
    // Turns by `degrees` about an axis of the object's own (any angle, whole turns too).
    Tween rotateAround(GameObject& target, const glm::vec3& localAxis, float degrees, float duration);

    // Local scale.
    Tween scale(GameObject& target, const glm::vec3& to, float duration);
    Tween scale(GameObject& target, float uniform, float duration) {
        return scale(target, glm::vec3(uniform), duration);
    }

    // Shakes of the local position (world units) or local rotation (degrees per axis)
    // through `vibrato` turning points that fade out; `randomness` 0 swings strictly
    // back and forth along `strength`, 1 picks every direction at random. The offsets
    // come from a seed (see seed()), so runs repeat. Ends exactly on the start value.
    Tween shakePosition(GameObject& target, float duration, const glm::vec3& strength, int vibrato = 10,
                        float randomness = 0.5f);
    Tween shakeRotation(GameObject& target, float duration, const glm::vec3& strengthDegrees, int vibrato = 10,
                        float randomness = 0.5f);

    // Colours live in materials and interface images: reach them through a getter and
    // a setter. `alpha` tweens the fourth channel only.
    Tween colour(GameObject* owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                 const glm::vec4& to, float duration);
    Tween alpha(GameObject* owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, float to,
                float duration);

    // Count-ups: `onValue` receives every intermediate value, ending exactly on `to`.
    // Whole numbers are rounded to the nearest.
    Tween value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onValue);
    Tween value(GameObject* owner, int from, int to, float duration, std::function<void(int)> onValue);

    // Anything else with a getter and a setter (an anchored position, a volume...).
    Tween to(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
    Tween to(GameObject* owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, const glm::vec2& to,
             float duration);
    Tween to(GameObject* owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, const glm::vec3& to,
             float duration);
    Tween to(GameObject* owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, const glm::vec4& to,
             float duration);

    // Stops one tween; with `complete` it first jumps to its final value and runs its
    // update and completion callbacks.
    void kill(Tween tween, bool complete = false);
    // Stops every tween of the object (its children keep theirs). Returns how many.
    std::size_t killTarget(const GameObject& target, bool complete = false);
    std::size_t killAll(bool complete = false);

    bool isTweening(const GameObject& target) const;
    // Tweens waiting or running.
    std::size_t count() const { return liveCount_; }

    // Base seed of the shakes started from now on; each shake draws its own seed
    // from it in start order, unless given one.
    void setSeed(std::uint64_t seed) {
        seed_ = seed;
        shakesStarted_ = 0;
    }

    // Advances every live tween by one frame of game time (or real time for tweens
    // that ignore the time scale). Tweens started during this call wait for the next.
    void advance(float scaledDt, float unscaledDt);

private:
    friend class Tween;

    struct Slot {
        std::unique_ptr<TweenState> state;
        std::uint32_t generation = 1;
    };

    Tween add(const GameObject* target, std::unique_ptr<TweenDriver> driver, float duration);
    TweenState* find(std::uint32_t index, std::uint32_t generation) const;
    void step(TweenState& s, float dt);
    void begin(TweenState& s);
    void markDead(TweenState& s);
    void finish(TweenState& s);
    void complete(TweenState& s);
    void sweep();
    std::uint64_t nextShakeSeed();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<TweenState*> active_;  // in start order
    std::unordered_map<const GameObject*, std::size_t> perTarget_;
    std::size_t liveCount_ = 0;
    int busy_ = 0;  // > 0 while callbacks may run: dead tweens are swept afterwards
    bool advancing_ = false;
    bool anyDead_ = false;
    std::uint64_t seed_ = 1;
    std::uint64_t shakesStarted_ = 0;
};

}  // namespace engine
