/*
 * Resolves a tween handle to its live state and stores the chained settings there. The setters
 * look the state up through the owner by index and generation on each call, so a handle whose
 * tween is gone changes nothing and still returns itself for further chaining. Settings that
 * depend on the kind of value go to the state's driver, and a refusal by the driver becomes an
 * exception.
 */
#include "engine/core/Tween.h"

#include <stdexcept>

#include "engine/core/TweenState.h"
#include "engine/core/Tweens.h"

namespace engine {

// A default-made handle has no owner and gives null here, so callers must test the result before
// using it.
TweenState* Tween::state() const { return owner_ ? owner_->find(index_, generation_) : nullptr; }

Tween& Tween::ease(Ease curve) {
    if (auto* s = state()) s->ease = curve;
    return *this;
}

Tween& Tween::delay(float seconds) {
    // Negative waits become 0, and so does NaN, because it fails the comparison.
    if (auto* s = state()) s->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::loops(int count, LoopMode mode) {
    if (auto* s = state()) {
        // loops(-7) is stored as -1, and loops(0) as a single play.
        s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        s->loopMode = mode;
    }
    return *this;
}

Tween& Tween::speed(float unitsPerSecond) {
    // 0 stands for "no speed given", so a later speed(0) takes back an earlier speed.
    if (auto* s = state()) s->speed = unitsPerSecond > 0.0f ? unitsPerSecond : 0.0f;
    return *this;
}

Tween& Tween::relative(bool on) {
    if (auto* s = state()) s->relative = on;
    return *this;
}

namespace {
void setFrom(TweenState* s, const TweenValue& v) {
    // The null test comes first, so a value of the wrong kind throws only while the tween is
    // alive.
    if (s && !s->driver->setFrom(v))
        throw std::invalid_argument("tween: the start value given to from() is not of this tween's kind");
}
}  // namespace

Tween& Tween::from(float value) {
    setFrom(state(), value);
    return *this;
}
Tween& Tween::from(int value) {
    setFrom(state(), value);
    return *this;
}
Tween& Tween::from(const glm::vec2& value) {
    setFrom(state(), value);
    return *this;
}
Tween& Tween::from(const glm::vec3& value) {
    setFrom(state(), value);
    return *this;
}
Tween& Tween::from(const glm::vec4& value) {
    setFrom(state(), value);
    return *this;
}
Tween& Tween::from(const glm::quat& value) {
    setFrom(state(), value);
    return *this;
}

Tween& Tween::ignoreTimeScale(bool on) {
    if (auto* s = state()) s->ignoreTimeScale = on;
    return *this;
}

Tween& Tween::orientToPath(bool on) {
    // On rotation and scale tweens passing false throws too: ValueDriver refuses by target type
    // without looking at the flag.
    if (auto* s = state(); s && !s->driver->setOrientToPath(on))
        throw std::logic_error("tween: orientToPath() applies to move tweens only");
    return *this;
}

Tween& Tween::seed(std::uint64_t value) {
    if (auto* s = state(); s && !s->driver->setSeed(value))
        throw std::logic_error("tween: seed() applies to shakes only");
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> call) {
    if (auto* s = state()) s->onUpdate = std::move(call);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> call) {
    if (auto* s = state()) s->onComplete = std::move(call);
    return *this;
}

void Tween::kill(bool complete) {
    // Only a missing owner is screened out here; otherwise the owner gets the whole handle,
    // whether or not its tween still lives.
    if (owner_) owner_->kill(*this, complete);
}

bool Tween::isAlive() const { return state() != nullptr; }

}  // namespace engine
