/*
 * Starting a tween wraps what it moves in a driver and stores it as a TweenState in a slot; the
 * caller gets back a handle made of slot index and generation. Each frame advance walks active_ in
 * start order and lets step wait out the delay, have the driver read its start value, then apply
 * an eased share of the way until finish. Ending a tween, by time or by a kill, just marks it
 * dead. Records are freed by sweep once busy_ is back at zero, so a callback can end tweens while
 * the loops still hold pointers to them.
 */
#include "engine/core/Tweens.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TweenDrivers.h"
#include "engine/core/TweenState.h"

namespace engine {

namespace {

float validSeconds(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }  // also turns NaN into 0

// Refuses an empty function when the tween is started, where the caller can see the mistake,
// instead of frames later when it would be called.
template <typename F>
void requireFunction(const F& f, const char* what) {
    if (!f) throw std::invalid_argument(std::string("tween needs a ") + what);
}

}  // namespace

// Defined here because the header only forward-declares TweenState, and destroying the slots needs
// the complete type.
Tweens::Tweens() = default;
Tweens::~Tweens() = default;

// ---- starting ----

Tween Tweens::add(const GameObject* target, std::unique_ptr<TweenDriver> driver, float duration) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        // A reused slot had its generation raised by sweep, so handles to its former tween no
        // longer match.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // The state lives on the heap, so the pointers in active_ stay valid when slots_ grows and
    // moves its elements.
    slot.state = std::make_unique<TweenState>();
    TweenState& s = *slot.state;
    s.index = index;
    s.generation = slot.generation;
    s.target = target;
    s.driver = std::move(driver);
    s.duration = validSeconds(duration);
    active_.push_back(&s);
    ++liveCount_;
    // Counted only for a real target; markDead takes the same count back.
    if (target) ++perTarget_[target];
    return Tween(this, index, slot.generation);
}

Tween Tweens::move(GameObject& target, const glm::vec3& to, float duration) {
    return add(&target, makePositionDriver(target.transform(), Space::World, to, kAllAxes), duration);
}
Tween Tweens::moveLocal(GameObject& target, const glm::vec3& to, float duration) {
    return add(&target, makePositionDriver(target.transform(), Space::Local, to, kAllAxes), duration);
}
Tween Tweens::moveX(GameObject& target, float x, float duration) {
    // The zeros are fillers: the mask selects component 0 alone, so y and z are not tweened.
    return add(&target, makePositionDriver(target.transform(), Space::World, {x, 0.0f, 0.0f}, kAxisX), duration);
}
Tween Tweens::moveY(GameObject& target, float y, float duration) {
    return add(&target, makePositionDriver(target.transform(), Space::World, {0.0f, y, 0.0f}, kAxisY), duration);
}
Tween Tweens::moveZ(GameObject& target, float z, float duration) {
    return add(&target, makePositionDriver(target.transform(), Space::World, {0.0f, 0.0f, z}, kAxisZ), duration);
}
Tween Tweens::moveLocalX(GameObject& target, float x, float duration) {
    return add(&target, makePositionDriver(target.transform(), Space::Local, {x, 0.0f, 0.0f}, kAxisX), duration);
}
Tween Tweens::moveLocalY(GameObject& target, float y, float duration) {
    return add(&target, makePositionDriver(target.transform(), Space::Local, {0.0f, y, 0.0f}, kAxisY), duration);
}
Tween Tweens::moveLocalZ(GameObject& target, float z, float duration) {
    return add(&target, makePositionDriver(target.transform(), Space::Local, {0.0f, 0.0f, z}, kAxisZ), duration);
}

Tween Tweens::rotate(GameObject& target, const glm::vec3& eulerDegrees, float duration, Space space) {
    // A quaternion holds only an orientation, so 360 degrees here means no turn at all;
    // rotateAround keeps the angle as a number and can make whole turns.
    return rotate(target, quatFromEulerDegrees(eulerDegrees), duration, space);
}
Tween Tweens::rotate(GameObject& target, const glm::quat& to, float duration, Space space) {
    return add(&target, makeRotationDriver(target.transform(), space, to), duration);
}
Tween Tweens::rotateAround(GameObject& target, const glm::vec3& localAxis, float degrees, float duration) {
    return add(&target, makeTurnDriver(target.transform(), localAxis, degrees), duration);
}

Tween Tweens::scale(GameObject& target, const glm::vec3& to, float duration) {
    return add(&target, makeScaleDriver(target.transform(), to), duration);
}

Tween Tweens::shakePosition(GameObject& target, float duration, const glm::vec3& strength, int vibrato,
                            float randomness) {
    return add(&target,
               makeShakeDriver(target.transform(), ShakeKind::Position, strength, vibrato, randomness, nextShakeSeed()),
               duration);
}
Tween Tweens::shakeRotation(GameObject& target, float duration, const glm::vec3& strengthDegrees, int vibrato,
                            float randomness) {
    return add(
        &target,
        makeShakeDriver(target.transform(), ShakeKind::Rotation, strengthDegrees, vibrato, randomness, nextShakeSeed()),
        duration);
}

// Raises the counter before adding it, so successive shakes get different seeds. Setting the base
// seed also resets the counter, which is why the same start order repeats the same shakes.
// Unsigned overflow simply wraps.
std::uint64_t Tweens::nextShakeSeed() { return seed_ * 0x9e3779b97f4a7c15ull + ++shakesStarted_; }

Tween Tweens::colour(GameObject* owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                     const glm::vec4& to, float duration) {
    // The parameter `to` hides the member function of that name, hence `this->`. The checks for
    // empty functions happen in there.
    return this->to(owner, std::move(get), std::move(set), to, duration);
}
Tween Tweens::alpha(GameObject* owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, float to,
                    float duration) {
    requireFunction(get, "colour getter");
    requireFunction(set, "colour setter");
    return add(owner, makeFunctionDriver(std::move(get), std::move(set), glm::vec4(0.0f, 0.0f, 0.0f, to), kAxisW),
               duration);
}

Tween Tweens::value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onValue) {
    auto driver = makeFunctionDriver(std::function<float()>{}, std::move(onValue), to);
    // There is no getter to read a start value from, so it must be supplied before the driver
    // begins.
    driver->setFrom(from);
    return add(owner, std::move(driver), duration);
}
Tween Tweens::value(GameObject* owner, int from, int to, float duration, std::function<void(int)> onValue) {
    auto driver = makeFunctionDriver(std::function<int()>{}, std::move(onValue), to);
    driver->setFrom(from);
    return add(owner, std::move(driver), duration);
}

Tween Tweens::to(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
    requireFunction(get, "getter");
    requireFunction(set, "setter");
    return add(owner, makeFunctionDriver(std::move(get), std::move(set), to), duration);
}
Tween Tweens::to(GameObject* owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                 const glm::vec2& to, float duration) {
    requireFunction(get, "getter");
    requireFunction(set, "setter");
    return add(owner, makeFunctionDriver(std::move(get), std::move(set), to), duration);
}
Tween Tweens::to(GameObject* owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                 const glm::vec3& to, float duration) {
    requireFunction(get, "getter");
    requireFunction(set, "setter");
    return add(owner, makeFunctionDriver(std::move(get), std::move(set), to), duration);
}
Tween Tweens::to(GameObject* owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                 const glm::vec4& to, float duration) {
    requireFunction(get, "getter");
    requireFunction(set, "setter");
    return add(owner, makeFunctionDriver(std::move(get), std::move(set), to), duration);
}

// ---- running ----

TweenState* Tweens::find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    // The generation rejects handles to swept tweens: a handle with generation 1 fails once its
    // slot has moved on to 2. The dead flag covers the time between ending and sweeping.
    if (slot.generation != generation || !slot.state || slot.state->dead) return nullptr;
    return slot.state.get();
}

void Tweens::advance(float scaledDt, float unscaledDt) {
    if (advancing_) return;  // a callback advancing the tweens again would step them twice
    advancing_ = true;
    // While this is raised, a kill from a callback leaves active_ uncompacted, so the indices
    // below stay right.
    ++busy_;
    // Tweens started by callbacks land past `count` and wait for the next frame.
    const std::size_t count = active_.size();
    // Goes by index, not iterator, because a callback that starts a tween may make active_
    // reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& s = *active_[i];
        if (s.dead) continue;
        const float dt = s.ignoreTimeScale ? unscaledDt : scaledDt;
        // With a scaled time of zero, tweens on game time stand still, their delays included,
        // while those that ignore the time scale go on.
        if (dt > 0.0f) step(s, dt);
    }
    --busy_;
    advancing_ = false;
    if (busy_ == 0 && anyDead_) sweep();
}

namespace {

void callUpdate(TweenState& s) {
    if (!s.onUpdate) return;
    // Moved out while it runs, so the callback may replace itself safely.
    auto call = std::move(s.onUpdate);
    s.onUpdate = nullptr;
    call();
    // A callback installed during the call wins; otherwise the old one is put back for the next
    // frame.
    if (!s.onUpdate) s.onUpdate = std::move(call);
}

}  // namespace

// Runs at the first step after the delay, not when the tween is created, so the start value is the
// one current at that moment and all chained settings are known.
void Tweens::begin(TweenState& s) {
    s.started = true;
    s.driver->begin(s.relative);
    if (s.speed > 0.0f) {
        const float distance = s.driver->distance();
        // A distance of 6 at speed 2 gives 3 seconds. A negative distance means speed does not
        // apply, and the given duration stays.
        if (distance >= 0.0f) s.duration = distance / s.speed;
    }
}

void Tweens::step(TweenState& s, float dt) {
    if (!s.started) {
        s.waited += dt;
        if (s.waited < s.delay) return;
        // With a delay of 0.5 and 0.52 waited, 0.02 seconds go into the motion, so the delay does
        // not round up to whole frames.
        dt = s.waited - s.delay;  // the part of this frame after the delay
        begin(s);
        // Reading the start value may run a getter, which can kill the tween.
        if (s.dead) return;
    }
    // A duration of zero ends at once, whatever the loop count, and never reaches the divisions
    // below. Written as a negation so that NaN ends here too.
    if (!(s.duration > 0.0f)) {
        finish(s);
        return;
    }
    s.legTime += dt;
    if (s.legTime >= s.duration) {
        // One long frame may cover several plays: 2.5 seconds at a duration of 1 counts 2 plays
        // and leaves 0.5 for the next.
        const double plays = std::floor(static_cast<double>(s.legTime) / s.duration);
        s.legsDone += static_cast<std::int64_t>(plays);
        // A negative loop count never ends by itself; 0 and 1 both end after one play.
        if (s.loops >= 0 && s.legsDone >= s.loops) {
            finish(s);
            return;
        }
        s.legTime = static_cast<float>(static_cast<double>(s.legTime) - plays * s.duration);
        // Narrowing to float can round the rest up to a full duration, which would put progress at
        // the end of a play already counted.
        if (s.legTime < 0.0f || s.legTime >= s.duration) s.legTime = 0.0f;
    }
    // Outside Restart, odd plays run backwards: a quarter into the second play, progress is 0.75.
    const bool forward = s.loopMode == LoopMode::Restart || s.legsDone % 2 == 0;
    float progress = s.legTime / s.duration;
    if (!forward) progress = 1.0f - progress;
    // The curve is applied after mirroring, so the way back retraces the way out.
    s.driver->apply(s.driver->eased() ? evaluateEase(s.ease, progress) : progress);
    if (s.dead) return;  // the setter killed it
    callUpdate(s);
}

// Takes the tween out of the counts at once, so count() and isTweening are right even before
// sweep. The record and its driver remain, since finish still uses them after this call.
void Tweens::markDead(TweenState& s) {
    if (s.dead) return;
    s.dead = true;
    anyDead_ = true;
    --liveCount_;
    if (s.target) {
        auto it = perTarget_.find(s.target);
        if (it != perTarget_.end() && --it->second == 0) perTarget_.erase(it);
    }
}

void Tweens::finish(TweenState& s) {
    if (s.dead) return;
    markDead(s);  // first, so that callbacks see it gone and cannot finish it twice
    // The last play of a ping-pong with an even count ends back on the start value.
    const bool atEnd = s.loops < 0 || s.loopMode == LoopMode::Restart || (s.loops - 1) % 2 == 0;
    // A ping-pong of 3 plays finishes on the end value, one of 2 on the start value. An endless
    // tween completed by hand goes to the end value.
    s.driver->finish(atEnd);
    callUpdate(s);
    auto done = std::move(s.onComplete);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    s.onComplete = nullptr;
    if (done) done();
}

void Tweens::complete(TweenState& s) {
    if (s.dead) return;
    // A tween still in its delay has no start or end resolved yet, and finish needs them. The rest
    // of the delay is skipped.
    if (!s.started) begin(s);
    finish(s);
}

// ---- stopping ----

void Tweens::kill(Tween tween, bool complete) {
    // Index and generation mean something only within the Tweens that issued them; in another they
    // could match an unrelated tween.
    if (tween.owner_ != this) return;
    TweenState* s = find(tween.index_, tween.generation_);
    if (!s) return;
    ++busy_;
    if (complete)
        this->complete(*s);
    else
        markDead(*s);
    --busy_;
    if (busy_ == 0 && anyDead_) sweep();
}

std::size_t Tweens::killTarget(const GameObject& target, bool complete) {
    // Leaves without walking active_ when the object has no live tween.
    if (!perTarget_.contains(&target)) return 0;
    std::size_t killed = 0;
    ++busy_;
    // Fixed up front, so tweens that completion callbacks start for the same object are not killed
    // as well.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& s = *active_[i];
        // Checked at each turn, because a callback run earlier in this loop may have ended the
        // tween; such a tween is not counted in the result.
        if (s.dead || s.target != &target) continue;
        ++killed;
        if (complete)
            this->complete(s);
        else
            markDead(s);
    }
    --busy_;
    if (busy_ == 0 && anyDead_) sweep();
    return killed;
}

std::size_t Tweens::killAll(bool complete) {
    std::size_t killed = 0;
    ++busy_;
    // As in killTarget, tweens started by callbacks during the loop survive.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& s = *active_[i];
        if (s.dead) continue;
        ++killed;
        if (complete)
            this->complete(s);
        else
            markDead(s);
    }
    --busy_;
    if (busy_ == 0 && anyDead_) sweep();
    return killed;
}

// Entries are erased when their count reaches zero, so presence alone means a live tween.
bool Tweens::isTweening(const GameObject& target) const { return perTarget_.contains(&target); }

// Compacts active_ in place, keeping start order, and returns the slots of dead tweens to the free
// list. Must not run while a loop over active_ is under way, which is what busy_ guards.
void Tweens::sweep() {
    anyDead_ = false;
    // Drop the records only after the bookkeeping is consistent: destroying a callback
    // may run code of its own.
    std::vector<std::unique_ptr<TweenState>> dropped;
    auto out = active_.begin();
    for (TweenState* s : active_) {
        if (!s->dead) {
            *out++ = s;
            continue;
        }
        Slot& slot = slots_[s->index];
        // Moves ownership only; the state itself stays where it is, so `s` can still be read
        // below.
        dropped.push_back(std::move(slot.state));
        // Skips 0 on wrap-around, so no slot ever carries generation 0.
        if (++slot.generation == 0) slot.generation = 1;
        freeSlots_.push_back(s->index);
    }
    active_.erase(out, active_.end());
}

}  // namespace engine
