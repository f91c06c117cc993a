/*
 * Computes the values of a running tween and writes them to its target. begin() settles where the
 * motion starts, apply() turns a share of the way into a value and writes it, and finish() leaves
 * the target on its resting value. ValueDriver blends between two values through small access
 * types that only get and set, while TurnDriver works from an angle and ShakeDriver from a list of
 * offsets. The factories at the end pair targets with drivers. Transforms are held by pointer or
 * reference, so they must outlive the driver.
 */
#include "engine/core/TweenDrivers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// ---- value arithmetic ----

float lerpValue(float a, float b, float s) { return a + (b - a) * s; }
// Works in double so that b - a cannot overflow an int, and rounds to nearest with halves away
// from zero: from 0 to 5 at 0.5 gives 2.5, stored as 3.
int lerpValue(int a, int b, float s) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * s));
}
template <glm::length_t N>
glm::vec<N, float> lerpValue(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float s) {
    return a + (b - a) * s;
}
// slerp takes the shorter way round, so a blend between two rotations never turns more than 180
// degrees; TurnDriver handles larger turns.
glm::quat lerpValue(const glm::quat& a, const glm::quat& b, float s) { return glm::normalize(glm::slerp(a, b, s)); }

float addValue(float a, float b) { return a + b; }
int addValue(int a, int b) { return a + b; }
template <glm::length_t N>
glm::vec<N, float> addValue(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return a + b;
}
// The order matters: with b on the right the turn is about a's own axes, while b * a would turn
// about the axes of the space a is expressed in.
glm::quat addValue(const glm::quat& a, const glm::quat& b) { return glm::normalize(a * b); }

float distanceBetween(float a, float b, unsigned) { return std::abs(b - a); }
float distanceBetween(int a, int b, unsigned) { return static_cast<float>(std::abs(static_cast<double>(b) - a)); }
// Only the axes in the mask count, so a speed is not skewed by an axis the tween leaves alone.
// From (0,0,0) to (3,4,12) with mask 0x3 the distance is 5, not 13.
template <glm::length_t N>
float distanceBetween(const glm::vec<N, float>& a, const glm::vec<N, float>& b, unsigned mask) {
    float sum = 0.0f;
    for (glm::length_t i = 0; i < N; ++i)
        if (mask & (1u << i)) sum += (b[i] - a[i]) * (b[i] - a[i]);
    return std::sqrt(sum);
}
// q and -q are the same rotation, hence the absolute dot product. The cap at 1 keeps rounding from
// pushing acos out of its domain into NaN. The dot gives half the angle: for rotations 90 degrees
// apart it is about 0.707, acos gives 45 degrees, doubled to 90.
float distanceBetween(const glm::quat& a, const glm::quat& b, unsigned) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

// Scalars and quaternions have no separate axes, so the new value replaces the old one whole;
// vectors pick the more specialised overload below.
template <typename T>
T merge(const T&, const T& value, unsigned) {
    return value;
}
template <glm::length_t N>
glm::vec<N, float> merge(const glm::vec<N, float>& current, const glm::vec<N, float>& value, unsigned mask) {
    glm::vec<N, float> out = current;
    for (glm::length_t i = 0; i < N; ++i)
        if (mask & (1u << i)) out[i] = value[i];
    return out;
}

// The bits that mean something for T. ValueDriver trims its mask with this, so 0xF on a vec2
// becomes 0x3 and counts as full instead of partial.
template <typename T>
constexpr unsigned fullMask() {
    if constexpr (std::is_same_v<T, glm::vec2>) return 0x3;
    if constexpr (std::is_same_v<T, glm::vec3>) return 0x7;
    return 0xF;
}

// Beyond an exact match only two conversions are allowed: int to float, and Euler degrees to a
// quaternion. A float offered to an int tween gives nullopt, which setFrom() reports as false.
template <typename T>
std::optional<T> convertTo(const TweenValue& v) {
    if (auto* p = std::get_if<T>(&v)) return *p;
    if constexpr (std::is_same_v<T, float>) {
        if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    }
    if constexpr (std::is_same_v<T, glm::quat>) {
        if (auto* e = std::get_if<glm::vec3>(&v)) return quatFromEulerDegrees(*e);
    }
    return std::nullopt;
}

// Turns the object to face `direction` (world), keeping world up.
void face(Transform& t, const glm::vec3& direction) {
    const float length = glm::length(direction);
    // A step with practically no movement has no direction; the object keeps its heading and the
    // division below stays clear of zero.
    if (length < 1e-6f) return;
    const glm::vec3 d = direction / length;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (std::abs(glm::dot(d, up)) > 0.9999f) return;  // straight up or down: no heading
    // The left-handed variant points +Z along d, matching Transform::forward().
    t.setRotation(glm::quatLookAtLH(d, up));
}

// ---- how each kind of value is read and written ----

struct WorldPosition {
    Transform* t;
    bool orient = false;
    glm::vec3 get() const { return t->position(); }
    void set(const glm::vec3& v) {
        // The old position is read just before the write, so the heading reflects this step alone,
        // and it is skipped when not orienting to spare the world lookup.
        const glm::vec3 before = orient ? t->position() : glm::vec3(0.0f);
        t->setPosition(v);
        if (orient) face(*t, t->position() - before);
    }
};

struct LocalPosition {
    Transform* t;
    bool orient = false;
    glm::vec3 get() const { return t->localPosition(); }
    void set(const glm::vec3& v) {
        const glm::vec3 before = orient ? t->position() : glm::vec3(0.0f);
        t->setLocalPosition(v);
        // The value is local but the heading is measured in world space, because face() expects a
        // world direction.
        if (orient) face(*t, t->position() - before);
    }
};

struct LocalScale {
    Transform* t;
    glm::vec3 get() const { return t->localScale(); }
    void set(const glm::vec3& v) const { t->setLocalScale(v); }
};

struct WorldRotation {
    Transform* t;
    glm::quat get() const { return t->rotation(); }
    void set(const glm::quat& v) const { t->setRotation(v); }
};

struct LocalRotation {
    Transform* t;
    glm::quat get() const { return t->localRotation(); }
    void set(const glm::quat& v) const { t->setLocalRotation(v); }
};

template <typename T>
struct Functions {
    // Either callback may be empty: without a getter the value reads as T{}, and without a setter
    // writes are dropped.
    std::function<T()> getter;
    std::function<void(T)> setter;
    T get() const { return getter ? getter() : T{}; }
    void set(const T& v) const {
        if (setter) setter(v);
    }
};

// Tween between two values of type T. Access supplies get() and set(), and may add an `orient`
// flag to support facing the path.
template <typename T, typename Access>
class ValueDriver final : public TweenDriver {
public:
    // start_ and target_ hold the end value only as placeholders; distance(), apply() and finish()
    // need begin() to have run first.
    ValueDriver(Access access, const T& end, unsigned mask)
        : access_(std::move(access)), end_(end), start_(end), target_(end), mask_(mask & fullMask<T>()) {
        partial_ = mask_ != fullMask<T>();
    }

    // A value from setFrom() wins over the target's current one. With relative, start 2 and end 3
    // give target 5. end_ and from_ stay untouched, so another begin() can derive both values
    // afresh.
    void begin(bool relative) override {
        start_ = from_ ? *from_ : access_.get();
        target_ = relative ? addValue(start_, end_) : end_;
    }
    float distance() const override { return distanceBetween(start_, target_, mask_); }
    // The share is not clamped, so a curve may overshoot: from 0 to 10, a share of 1.1 writes 11.
    void apply(float share) override { write(lerpValue(start_, target_, share)); }
    // Writes the stored value itself, since a + (b - a) * 1 can miss b by a rounding error in
    // floats.
    void finish(bool atEnd) override { write(atEnd ? target_ : start_); }

    bool setFrom(const TweenValue& v) override {
        auto converted = convertTo<T>(v);
        if (!converted) return false;
        from_ = *converted;
        return true;
    }
    bool setOrientToPath(bool on) override {
        // Decided at compile time by whether Access has an `orient` member, which here means
        // WorldPosition and LocalPosition.
        if constexpr (requires(Access a) { a.orient; }) {
            access_.orient = on;
            return true;
        }
        return false;
    }

private:
    void write(const T& v) {
        // Axes the tween does not own are read back, so another tween or the game can
        // move them meanwhile.
        if (partial_)
            access_.set(merge(access_.get(), v, mask_));
        else
            access_.set(v);
    }

    Access access_;
    T end_, start_, target_;
    std::optional<T> from_;
    unsigned mask_;
    bool partial_ = false;
};

template <typename T, typename Access>
std::unique_ptr<TweenDriver> makeValue(Access access, const T& end, unsigned mask) {
    return std::make_unique<ValueDriver<T, Access>>(std::move(access), end, mask);
}

// A turn by an angle about a local axis; any angle, also beyond half a turn.
class TurnDriver final : public TweenDriver {
public:
    // angleAxis needs a unit axis. One too short to normalise falls back to Z.
    TurnDriver(Transform& t, const glm::vec3& axis, float degrees) : t_(t), degrees_(degrees) {
        const float length = glm::length(axis);
        axis_ = length > 1e-6f ? axis / length : glm::vec3(0.0f, 0.0f, 1.0f);
    }
    // The flag is ignored because a turn is already measured from its start rotation.
    void begin(bool) override { start_ = from_ ? *from_ : t_.localRotation(); }
    float distance() const override { return std::abs(degrees_); }
    // The angle is scaled before the quaternion is built, so full turns survive: 720 degrees at
    // share 0.5 is one whole turn. Starting from start_ at each step keeps rounding errors from
    // piling up.
    void apply(float share) override {
        t_.setLocalRotation(start_ * glm::angleAxis(glm::radians(degrees_ * share), axis_));
    }
    void finish(bool atEnd) override {
        if (atEnd)
            apply(1.0f);
        else
            t_.setLocalRotation(start_);
    }
    bool setFrom(const TweenValue& v) override {
        auto q = convertTo<glm::quat>(v);
        if (!q) return false;
        from_ = *q;
        return true;
    }

private:
    Transform& t_;
    glm::vec3 axis_;
    float degrees_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    std::optional<glm::quat> from_;
};

// Small, portable generator so shakes repeat on every platform.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    // Uniform in [-1, 1).
    float signedUnit() {
        // Unsigned arithmetic wraps modulo 2^64 by definition, so the same seed gives the same
        // sequence everywhere.
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        // Keeps the top 24 bits, which a float holds exactly. 0 maps to -1, and the largest value,
        // 16777215, lands just below 1.
        return static_cast<float>(z >> 40) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    std::uint64_t state_;
};

// Jitters around the start value through `vibrato` turning points whose size fades
// out linearly, then settles exactly back on the start.
class ShakeDriver final : public TweenDriver {
public:
    // At least 2 for vibrato, because begin() divides by n - 1; with 2 there is a single turning
    // point, halfway through.
    ShakeDriver(Transform& t, ShakeKind kind, const glm::vec3& strength, int vibrato, float randomness,
                std::uint64_t seed)
        : t_(t),
          kind_(kind),
          strength_(strength),
          vibrato_(std::max(2, vibrato)),
          randomness_(std::clamp(randomness, 0.0f, 1.0f)),
          seed_(seed) {}

    // Captures the rest pose and builds the offsets. The generator is seeded anew here, so another
    // begin() with the same seed repeats the same shake.
    void begin(bool) override {
        startPosition_ = t_.localPosition();
        startRotation_ = t_.localRotation();
        // One more point than vibrato_; the first and last stay zero, so the motion leaves from
        // and returns to the start without a jump.
        points_.assign(static_cast<std::size_t>(vibrato_) + 1, glm::vec3(0.0f));
        SplitMix rng(seed_);
        const int n = vibrato_;
        for (int k = 1; k < n; ++k) {
            // Each turning point swings to the other side of the last one; randomness
            // blends that towards a free direction.
            const float side = (k % 2 == 1) ? 1.0f : -1.0f;
            // With n = 5 the sizes for k = 1 to 4 are 1, 0.75, 0.5 and 0.25.
            const float size = static_cast<float>(n - k) / static_cast<float>(n - 1);
            glm::vec3 p;
            // A number is drawn per axis even where the strength or randomness is zero, so
            // changing those does not shift the draws of later axes. With side 1, randomness 0.5
            // and a draw of -0.4 the factor is 0.5 - 0.2 = 0.3.
            for (int axis = 0; axis < 3; ++axis)
                p[axis] = strength_[axis] * size * (side * (1.0f - randomness_) + rng.signedUnit() * randomness_);
            points_[static_cast<std::size_t>(k)] = p;
        }
    }
    // Negative because a shake has no start-to-end distance from which a speed could derive a
    // duration.
    float distance() const override { return -1.0f; }
    // The fading is already built into points_, so the share is meant to be taken without a curve.
    bool eased() const override { return false; }
    // Walks the points in equal time slices. With vibrato 5, share 0.5 gives x = 2.5: halfway
    // between points 2 and 3. At share 1, k is held at 4 and f becomes 1, which reaches point 5
    // without indexing past the end.
    void apply(float share) override {
        const float x = std::clamp(share, 0.0f, 1.0f) * static_cast<float>(vibrato_);
        const int k = std::min(static_cast<int>(x), vibrato_ - 1);
        const float f = x - static_cast<float>(k);
        const auto i = static_cast<std::size_t>(k);
        write(glm::mix(points_[i], points_[i + 1], f));
    }
    // Both ends of a shake are the start pose, so the flag makes no difference.
    void finish(bool) override {
        if (kind_ == ShakeKind::Position)
            t_.setLocalPosition(startPosition_);
        else
            t_.setLocalRotation(startRotation_);
    }
    bool setSeed(std::uint64_t seed) override {
        seed_ = seed;
        return true;
    }

private:
    // The offset is in the parent's units for a position and in Euler degrees for a rotation, so
    // strength is read in those same units.
    void write(const glm::vec3& offset) {
        if (kind_ == ShakeKind::Position)
            t_.setLocalPosition(startPosition_ + offset);
        else
            t_.setLocalRotation(startRotation_ * quatFromEulerDegrees(offset));
    }

    Transform& t_;
    ShakeKind kind_;
    glm::vec3 strength_;
    int vibrato_;
    float randomness_;
    std::uint64_t seed_;
    glm::vec3 startPosition_{0.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<glm::vec3> points_;
};

}  // namespace

// Path orientation starts switched off in both access types and is turned on later through
// setOrientToPath().
std::unique_ptr<TweenDriver> makePositionDriver(Transform& t, Space space, const glm::vec3& end, unsigned mask) {
    if (space == Space::World) return makeValue<glm::vec3>(WorldPosition{&t}, end, mask);
    return makeValue<glm::vec3>(LocalPosition{&t}, end, mask);
}

// The end is normalised up front since finish() writes it directly when the tween is not relative.
std::unique_ptr<TweenDriver> makeRotationDriver(Transform& t, Space space, const glm::quat& end) {
    if (space == Space::World) return makeValue<glm::quat>(WorldRotation{&t}, glm::normalize(end), kAllAxes);
    return makeValue<glm::quat>(LocalRotation{&t}, glm::normalize(end), kAllAxes);
}

std::unique_ptr<TweenDriver> makeTurnDriver(Transform& t, const glm::vec3& localAxis, float degrees) {
    return std::make_unique<TurnDriver>(t, localAxis, degrees);
}

std::unique_ptr<TweenDriver> makeScaleDriver(Transform& t, const glm::vec3& end) {
    return makeValue<glm::vec3>(LocalScale{&t}, end, kAllAxes);
}

std::unique_ptr<TweenDriver> makeShakeDriver(Transform& t, ShakeKind kind, const glm::vec3& strength, int vibrato,
                                             float randomness, std::uint64_t seed) {
    return std::make_unique<ShakeDriver>(t, kind, strength, vibrato, randomness, seed);
}

// The driver owns both callbacks, so whatever they capture by reference must outlive it. The
// getter supplies the start value unless from() gave one.
std::unique_ptr<TweenDriver> makeFunctionDriver(std::function<float()> get, std::function<void(float)> set, float end) {
    return makeValue<float>(Functions<float>{std::move(get), std::move(set)}, end, kAllAxes);
}
std::unique_ptr<TweenDriver> makeFunctionDriver(std::function<int()> get, std::function<void(int)> set, int end) {
    return makeValue<int>(Functions<int>{std::move(get), std::move(set)}, end, kAllAxes);
}
// With a partial mask the getter also runs before each write to fill in the other axes, so it must
// return the current value, not a snapshot. The vec3 and vec4 versions behave alike.
std::unique_ptr<TweenDriver> makeFunctionDriver(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                                                const glm::vec2& end, unsigned mask) {
    return makeValue<glm::vec2>(Functions<glm::vec2>{std::move(get), std::move(set)}, end, mask);
}
std::unique_ptr<TweenDriver> makeFunctionDriver(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                                                const glm::vec3& end, unsigned mask) {
    return makeValue<glm::vec3>(Functions<glm::vec3>{std::move(get), std::move(set)}, end, mask);
}
std::unique_ptr<TweenDriver> makeFunctionDriver(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                                                const glm::vec4& end, unsigned mask) {
    return makeValue<glm::vec4>(Functions<glm::vec4>{std::move(get), std::move(set)}, end, mask);
}

}  // namespace engine
