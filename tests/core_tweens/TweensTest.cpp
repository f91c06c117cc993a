/*
 * Checks what tweens do to an object's position, rotation and scale, or to the values handed to a
 * callback, over exactly known stretches of time. The tests share one fixture, which steps Tweens
 * directly and does not tick the runtime, so a tween's age is the sum of the steps a test has
 * given it. A test starts a tween, chains its settings before the first step, advances part of the
 * way, compares, then advances to the end or past it. Steps are mostly binary fractions such as
 * 0.125, which add up without rounding and allow many exact comparisons.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::Tween;
using engine::Tweens;

// Objects need a runtime to live in; the tweens are advanced by hand so that each
// test controls time exactly.
struct TweensTest : ::testing::Test {
    engine::Runtime rt;
    // The references are bound from rt, so rt has to stay declared above them.
    Tweens& tw = rt.tweens();
    engine::GameObject& box = rt.createObject("Box");

    // Takes whole steps only, so run(0.3f) with the default step advances 0.375. The small slack
    // stops rounding in t from adding a step at the end, and a zero or negative time takes no
    // step.
    void run(float seconds, float dt = 0.125f) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += dt) tw.advance(dt, dt);
    }
};

TEST_F(TweensTest, MoveEasesThroughTheCurveAndEndsExactlyOnTarget) {
    auto& parent = rt.createObject("Parent");
    // The parent stands far from the origin so that a mix-up of local and world space would show
    // as an error of 100.
    parent.transform().setPosition({100.0f, 0.0f, 0.0f});
    auto& child = parent.createChild("Child");

    Tween world = tw.move(box, {10.0f, 0.0f, 0.0f}, 1.0f).ease(Ease::InQuad);
    tw.moveLocal(child, {0.0f, 0.3f, 0.0f}, 1.0f).ease(Ease::OutCubic);
    run(0.5f);
    // InQuad at half time gives 0.5 squared, 0.25 of 10 units. OutCubic gives 1 - 0.5 cubed, 0.875
    // of the child's 0.3.
    EXPECT_FLOAT_EQ(box.transform().position().x, 2.5f);
    EXPECT_FLOAT_EQ(child.transform().localPosition().y, 0.3f * 0.875f);
    run(0.625f);  // past the end: no overshoot of the time
    EXPECT_EQ(box.transform().position(), glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(child.transform().localPosition(), glm::vec3(0.0f, 0.3f, 0.0f));
    EXPECT_EQ(child.transform().position().x, 100.0f) << "a local move stays in the parent's space";
    EXPECT_FALSE(world.isAlive());
    EXPECT_EQ(tw.count(), 0u);
}

TEST_F(TweensTest, SingleAxisMovesLeaveTheOtherAxesFree) {
    box.transform().setPosition({1.0f, 2.0f, 3.0f});
    tw.moveY(box, 12.0f, 1.0f);
    run(0.5f);
    // y is read back and written unchanged, so only x and z differ. A tween that wrote its whole
    // starting vector would put them back to 1 and 3.
    box.transform().setPosition({-5.0f, box.transform().position().y, 9.0f});  // the game moves x and z
    run(0.5f);
    EXPECT_EQ(box.transform().position(), glm::vec3(-5.0f, 12.0f, 9.0f));
}

struct LoopCase {
    LoopMode mode;
    int count;
    // Times must ascend, because the test runs the difference between neighbours, and they are
    // multiples of the 0.125 step.
    std::vector<std::pair<float, float>> timeAndValue;  // elapsed seconds, value from 0 towards 10
    bool aliveAtEnd;
};

TEST_F(TweensTest, LoopsRestartOrPingPongAndEndOnTheLastPlaysEnd) {
    // Even plays, counted from 0, run forwards and odd ones backwards under PingPong. At 1.25 s
    // play 1 is a quarter done, so the value is 10 - 2.5 = 7.5; at 100.25 s play 100 runs forwards
    // and gives 2.5. Two plays therefore end at 0 and three at 10. A count of -1 never ends.
    const LoopCase cases[] = {
        {LoopMode::Restart, 3, {{0.25f, 2.5f}, {1.25f, 2.5f}, {2.75f, 7.5f}, {3.0f, 10.0f}}, false},
        {LoopMode::PingPong, 2, {{0.25f, 2.5f}, {1.25f, 7.5f}, {1.75f, 2.5f}, {2.0f, 0.0f}}, false},
        {LoopMode::PingPong, 3, {{2.25f, 2.5f}, {3.0f, 10.0f}}, false},
        {LoopMode::PingPong, -1, {{1.0f + 0.25f, 7.5f}, {100.25f, 2.5f}, {101.25f, 7.5f}}, true},
        {LoopMode::Restart, 0, {{0.5f, 5.0f}, {1.0f, 10.0f}}, false},  // 0 plays once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " count " << c.count);
        // The tween cannot produce -1, so a callback that never ran is caught.
        float value = -1.0f;
        Tween t = tw.value(nullptr, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).loops(c.count, c.mode);
        float elapsed = 0.0f;
        for (const auto& [at, expected] : c.timeAndValue) {
            run(at - elapsed);
            elapsed = at;
            EXPECT_NEAR(value, expected, 1e-4f) << "at " << at << " s";
        }
        EXPECT_EQ(t.isAlive(), c.aliveAtEnd);
        // The endless case would otherwise live on into the next pass, with a callback that refers
        // to this pass's value.
        t.kill();
    }
}

TEST_F(TweensTest, OneLongFrameCrossesSeveralPlaysWithoutLosingTime) {
    float value = -1.0f;
    tw.value(nullptr, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).loops(-1, LoopMode::PingPong);
    // Play 3 runs backwards and is a quarter done: 10 - 2.5 = 7.5.
    tw.advance(3.25f, 3.25f);  // three plays and a quarter: on the way back
    EXPECT_NEAR(value, 7.5f, 1e-4f);
}

TEST_F(TweensTest, RelativeMovesResolveWhenTheDelayEnds) {
    // The door opens by an offset from wherever it is when the move starts.
    box.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    tw.moveLocal(box, {2.0f, 0.0f, 0.5f}, 1.0f).relative().delay(0.5f);
    run(0.25f);
    EXPECT_EQ(box.transform().localPosition().x, 1.0f) << "nothing moves during the delay";
    // The box is moved while the delay still runs. The offset must be added to this position,
    // giving a target of 7, and not to the 1 it had when the tween was created.
    box.transform().setLocalPosition({5.0f, 0.0f, 0.0f});
    // One second has now passed in all: half for the delay, half for the play.
    run(0.75f);
    EXPECT_FLOAT_EQ(box.transform().localPosition().x, 6.0f);  // half way from 5 to 7
    run(1.0f);
    EXPECT_EQ(box.transform().localPosition(), glm::vec3(7.0f, 0.0f, 0.5f));

    // A second relative move goes further still.
    tw.moveLocal(box, {2.0f, 0.0f, 0.5f}, 0.5f).relative();
    run(0.5f);
    EXPECT_EQ(box.transform().localPosition(), glm::vec3(9.0f, 0.0f, 1.0f));
}

TEST_F(TweensTest, DelayCarriesTheRestOfTheFrameIntoThePlay) {
    std::vector<float> seen;
    tw.value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { seen.push_back(v); }).delay(1.0f);
    tw.advance(0.75f, 0.75f);
    EXPECT_TRUE(seen.empty());
    // The steps add up to 1.25 s. The delay uses 1.0 of it and the remaining 0.25 goes into the
    // play in the same frame, with a single callback.
    tw.advance(0.5f, 0.5f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], 0.25f);
}

TEST_F(TweensTest, SpeedTurnsDistanceIntoDuration) {
    struct Case {
        const char* what;
        // Starting is deferred to a function so that the loop can reset the box before the tween
        // exists.
        std::function<Tween()> start;
        std::function<float()> read;
        float halfTime;  // seconds to half way
        float half, end;
    };
    auto& t = box.transform();
    // The duration of 99 shows that speed replaces it: 8 units at 4 per second take 2 s, half of
    // them in 1 s. The last case gives a speed of 0, which leaves its own duration of 4 s in
    // force.
    const Case cases[] = {
        {"move 8 units at 4/s", [&] { return tw.moveX(box, 8.0f, 99.0f).speed(4.0f); }, [&] { return t.position().x; },
         1.0f, 4.0f, 8.0f},
        {"scale x by 0.5 at 0.25/s",
         [&] {
             return tw.scale(box, {1.5f, 1.0f, 1.0f}, 99.0f).speed(0.25f);
         },
         [&] { return t.localScale().x; }, 1.0f, 1.25f, 1.5f},
        {"turn 90 degrees at 45/s",
         [&] {
             return tw.rotateAround(box, {0, 1, 0}, 90.0f, 99.0f).speed(45.0f);
         },
         [&] { return glm::degrees(glm::angle(t.localRotation())); }, 1.0f, 45.0f, 90.0f},
        {"ignored speed keeps the duration", [&] { return tw.moveX(box, 8.0f, 4.0f).speed(0.0f); },
         [&] { return t.position().x; }, 2.0f, 4.0f, 8.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one box, so each starts again from the origin, unit scale and no turn.
        t.setPosition({0.0f, 0.0f, 0.0f});
        t.setLocalScale(glm::vec3(1.0f));
        t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Tween tween = c.start();
        run(c.halfTime);
        EXPECT_NEAR(c.read(), c.half, 1e-3f);
        EXPECT_TRUE(tween.isAlive());
        run(c.halfTime);
        EXPECT_NEAR(c.read(), c.end, 1e-3f);
        EXPECT_FALSE(tween.isAlive());
    }
}

TEST_F(TweensTest, RotationsTakeTheShortWayAndLandExactly) {
    // Euler target in world space, reached along the slerp path.
    tw.rotate(box, glm::vec3(90.0f, 0.0f, 0.0f), 1.0f);
    run(0.5f);
    EXPECT_NEAR(box.transform().eulerAngles().x, 45.0f, 1e-3f);
    run(0.5f);
    // Two unit quaternions with a dot product of 1 hold the same orientation.
    EXPECT_NEAR(glm::dot(box.transform().rotation(), engine::quatFromEulerDegrees({90, 0, 0})), 1.0f, 1e-6f);

    // From 350 to 10 degrees about y is 20 degrees, not 340.
    box.transform().setLocalEulerAngles({0.0f, 350.0f, 0.0f});
    tw.rotateLocal(box, glm::vec3(0.0f, 10.0f, 0.0f), 1.0f);
    run(0.5f);
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    // Half way from 350 to 10 is 0 degrees, the identity. The long way round would be at 180
    // there, with a dot product of 0. The absolute value is taken because q and -q are the same
    // rotation.
    EXPECT_NEAR(std::abs(glm::dot(box.transform().localRotation(), identity)), 1.0f, 1e-6f);
    run(0.5f);

    // A turn about an axis can go all the way round.
    box.transform().setLocalRotation(identity);
    // Start and end are the same orientation here, so interpolating between the two would not move
    // at all. The half turn at half time shows that the angle itself is being tweened.
    tw.rotateAround(box, {0.0f, 0.0f, 1.0f}, 360.0f, 1.0f);
    run(0.5f);
    const glm::quat halfTurn = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(std::abs(glm::dot(box.transform().localRotation(), halfTurn)), 1.0f, 1e-6f);
    run(0.5f);
    EXPECT_NEAR(std::abs(glm::dot(box.transform().localRotation(), identity)), 1.0f, 1e-6f);
}

TEST_F(TweensTest, ColourAndAlphaGoThroughTheGetterAndSetter) {
    glm::vec4 tint(1.0f, 1.0f, 1.0f, 1.0f);
    // Both lambdas refer to tint, which has to outlive the tweens that use them.
    auto get = [&] { return tint; };
    auto set = [&](glm::vec4 c) { tint = c; };
    tw.colour(&box, get, set, {0.0f, 0.5f, 1.0f, 0.0f}, 1.0f);
    run(0.5f);
    EXPECT_EQ(tint, glm::vec4(0.5f, 0.75f, 1.0f, 0.5f));
    run(0.5f);
    EXPECT_EQ(tint, glm::vec4(0.0f, 0.5f, 1.0f, 0.0f));

    tw.alpha(&box, get, set, 1.0f, 1.0f);
    run(0.5f);
    tint.r = 0.9f;  // another writer changes the colour; the fade only owns alpha
    run(0.5f);
    EXPECT_EQ(tint, glm::vec4(0.9f, 0.5f, 1.0f, 1.0f));

    // A missing getter is refused when the tween is created, not at its first step.
    EXPECT_THROW(tw.colour(&box, nullptr, set, glm::vec4(0.0f), 1.0f), std::invalid_argument);
}

TEST_F(TweensTest, FromReplacesTheStartValueAndMustFitTheTween) {
    // A gift pops in from zero scale.
    box.transform().setLocalScale(glm::vec3(1.0f));
    // The target equals the present scale, so any change comes from the start value alone.
    tw.scale(box, 1.0f, 1.0f).from(glm::vec3(0.0f)).delay(0.5f);
    run(0.375f);
    EXPECT_EQ(box.transform().localScale(), glm::vec3(1.0f)) << "the start value waits for the delay";
    // After 1.0 s in all, 0.5 s of delay leaves half the play: 0.5 between 0 and 1.
    run(0.625f);
    EXPECT_EQ(box.transform().localScale(), glm::vec3(0.5f));

    tw.rotateLocal(box, glm::vec3(0.0f, 0.0f, 20.0f), 1.0f).from(glm::vec3(0.0f, 0.0f, -20.0f));
    run(0.5f);
    // Half way from -20 to 20 degrees is no turn.
    EXPECT_NEAR(std::abs(glm::dot(box.transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);

    // A start value of the wrong type throws: a single-axis move does not take a plain float, nor
    // a whole-number count a fraction.
    EXPECT_THROW(tw.moveX(box, 1.0f, 1.0f).from(2.0f), std::invalid_argument);
    EXPECT_THROW(tw.value(nullptr, 0, 5, 1.0f, nullptr).from(0.5f), std::invalid_argument);
    EXPECT_THROW(tw.scale(box, 2.0f, 1.0f).orientToPath(), std::logic_error);
    EXPECT_THROW(tw.scale(box, 2.0f, 1.0f).seed(3), std::logic_error);
}

TEST_F(TweensTest, OrientToPathFacesTheWayOfTravel) {
    tw.move(box, {0.0f, 0.0f, -6.0f}, 1.0f).orientToPath();
    run(0.5f);
    const glm::vec3 forward = box.transform().forward();
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
    // The forward direction leaves the roll about it open, so up is checked as well.
    EXPECT_NEAR(box.transform().up().y, 1.0f, 1e-5f) << "stays upright";
}

TEST_F(TweensTest, ShakeJittersWithinItsStrengthRepeatsPerSeedAndSettlesOnTheStart) {
    const glm::vec3 home(3.0f, 4.0f, 5.0f);
    // Puts the box back home, shakes it with the given seed until the tween dies, and returns each
    // position. The largest offset in y goes out through the pointer.
    auto path = [&](std::uint64_t seed, float* largest) {
        box.transform().setLocalPosition(home);
        std::vector<glm::vec3> out;
        Tween t = tw.shakePosition(box, 0.5f, {0.0f, 1.3f, 0.0f}, 10, 0.5f).seed(seed);
        *largest = 0.0f;
        while (t.isAlive()) {
            tw.advance(0.02f, 0.02f);
            const glm::vec3 p = box.transform().localPosition();
            out.push_back(p);
            *largest = std::max(*largest, std::abs(p.y - home.y));
            // The strength is 0 on x and z, so these must not change by even a rounding error.
            EXPECT_EQ(p.x, home.x);
            EXPECT_EQ(p.z, home.z);
        }
        return out;
    };
    float largestA = 0.0f, largestB = 0.0f;
    const auto a = path(7, &largestA);
    EXPECT_EQ(box.transform().localPosition(), home) << "ends exactly where it began";
    // The lower bound shows that the box really shakes; the upper one allows for rounding.
    EXPECT_GT(largestA, 0.3f);
    EXPECT_LE(largestA, 1.3f + 1e-5f);
    // Positions are compared exactly, which holds because both runs take the same steps.
    EXPECT_EQ(path(7, &largestB), a) << "same seed, same shake";
    EXPECT_NE(path(8, &largestB), a);

    const glm::quat facing = engine::quatFromEulerDegrees({0.0f, 30.0f, 0.0f});
    box.transform().setLocalRotation(facing);
    tw.shakeRotation(box, 0.5f, {5.0f, 5.0f, 5.0f});
    run(0.25f, 0.02f);
    // The dot product is the cosine of half the angle between the two, so this asks for a turn of
    // more than about 0.16 degrees.
    EXPECT_LT(std::abs(glm::dot(box.transform().localRotation(), facing)), 0.999999f);
    run(0.5f, 0.02f);
    EXPECT_EQ(box.transform().localRotation(), facing);
}

TEST_F(TweensTest, CountUpsRoundAndEndOnTheTarget) {
    std::vector<int> seen;
    tw.value(&box, 0, 7, 1.0f, [&](int v) { seen.push_back(v); }).ease(Ease::OutQuad);
    run(1.0f);
    // OutQuad is 1 - (1 - t) squared. The first step gives 0.234 * 7 = 1.64, rounded to 2 where
    // truncation would give 1. Each of the eight steps calls back, even when the number has not
    // changed.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 7, 7}));  // 0.234, 0.438, ... rounded
}

TEST_F(TweensTest, ZeroDurationFinishesOnItsFirstStep) {
    int completed = 0;
    tw.moveX(box, 4.0f, 0.0f).onComplete([&] { ++completed; });
    // Start and target are both 2, so the speed works out to a duration of zero.
    tw.scale(box, 2.0f, 1.0f).speed(5.0f).from(glm::vec3(2.0f));  // no distance to cover
    // Neither tween finishes on creation; both wait for a step, however short.
    EXPECT_EQ(tw.count(), 2u);
    tw.advance(0.01f, 0.01f);
    EXPECT_EQ(box.transform().position().x, 4.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tw.count(), 0u);
}

}  // namespace
