/*
 * Measures how power and brake turn into speed on level track, for two trains of the catalogue.
 * Straight sets up a world with one train ready to drive; drive() runs it for a fixed time,
 * timeUntil() until a condition holds, and both step simulated frames, so the results do not
 * depend on the machine's speed. FakeLevel's instance and the game state are global, so only the
 * Straight made last may be driven.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "TrainTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Resources.h"
#include "simulation/TrackBuilder.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainEntry.h"
#include "simulation/TrainMovementScript.h"

// How the accelerator feels on level track: power sets a speed the train settles at,
// no power lets it coast down, and a firm push gets it rolling at once.
namespace {

// Both are indices into the catalogue, not weights.
constexpr int kLightest = 0;
constexpr int kHeaviest = 9;
constexpr float kFrame = 1.0f / 60.0f;

// One train standing at the start of a long straight, past the opening and ready to drive.
struct Straight {
    // w and level are complete before this body runs, so the train is built with its level already
    // registered. The second in InitialDelay is the opening; only then does the state change to
    // GamePlay.
    explicit Straight(int trainIndex) {
        TrackPath path(TrackRoute{{0, 0, 0}, 0.0f, {{TrackSegment::Kind::Straight, 6000.0f, 0, 0, false}}});
        TrackBuilder::buildGround(w.runtime.scene(), {0, 0, 3000}, {400, 6400});
        TrackBuilder::buildRoute(w.runtime.scene(), path, "Line", 0.0f);
        GlobalVariables::i_CurrentTrainSelected = trainIndex;
        const TrainEntry& entry = shippedTrains().train(trainIndex);
        auto& root = TrainBuilder::build(w.runtime.scene(), entry, {0, 0, TrainBuilder::trainLength(entry) + 5.0f},
                                         glm::quat(1, 0, 0, 0));
        train = root.getComponent<TrainMovementScript>();
        GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
        w.run(1.0f);
        GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    }
    float speed() const { return train->m_fTrainSpeed; }
    // The line runs from the origin straight along z, so z is the distance travelled along it.
    float along() const { return train->_WheelRigidBodys[0]->transform().position().z; }
    // Runs with the given power (and brake) for some seconds, calling `each` once a second.
    void drive(float power, float seconds, bool brake = false, const std::function<void(float)>& each = {}) {
        level.demand = brake ? 0.0f : power;
        level.brake = brake;
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int f = 1; f <= frames; ++f) {
            w.runtime.tick(kFrame);
            if (each && f % 60 == 0) each(speed());
        }
    }
    // Seconds until `done` holds, at most `limit`; -1 when it never did.
    float timeUntil(float power, bool brake, float limit, const std::function<bool()>& done) {
        level.demand = brake ? 0.0f : power;
        level.brake = brake;
        for (float t = 0; t < limit; t += kFrame) {
            if (done()) return t;
            w.runtime.tick(kFrame);
        }
        return -1.0f;
    }
    // Declared before level, so level is destroyed first and takes itself out of LevelHooks while
    // the world still exists.
    TrainWorld w;
    FakeLevel level;
    TrainMovementScript* train = nullptr;
};

bool verbose() { return std::getenv("RAILWRIGHT_VERBOSE") != nullptr; }

class Throttle : public ::testing::TestWithParam<int> {};

TEST_P(Throttle, EachPowerSettingSettlesAtItsOwnSpeedAndHigherPowerRunsFaster) {
    // Starting from 0 means that even the lowest setting has to settle above 5.
    float previous = 0.0f;
    for (float power : {0.3f, 0.6f, 1.0f}) {
        // A new train for each setting, so that no speed carries over from the one before.
        Straight s(GetParam());
        s.drive(power, 40.0f);
        const float settled = s.speed();
        float lowest = settled, highest = settled;
        // After 40 s to settle, eight samples a second apart show how far the speed still wanders.
        s.drive(power, 8.0f, false, [&](float v) {
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        });
        if (verbose()) std::printf("train %d power %.1f settles at %.0f (%.0f..%.0f)\n", GetParam(), power, settled, lowest, highest);
        EXPECT_GT(settled, previous + 5.0f) << "power " << power << " is no faster than the setting below it";
        // The allowed band is 5 percent of the speed but at least 3: at 40 it is 3, at 100 it is
        // 5.
        EXPECT_LE(highest - lowest, std::max(3.0f, settled * 0.05f)) << "power " << power << " never settles";
        previous = settled;
    }
}

TEST_P(Throttle, AChangeOfPowerMovesTheSpeedTowardTheNewSettingWithinSeconds) {
    Straight up(GetParam());
    up.drive(0.6f, 40.0f);
    // Read before the second Straight is made, because that one takes over the global level and
    // game state.
    const float settledHigh = up.speed();
    Straight s(GetParam());
    s.drive(0.3f, 40.0f);
    const float settledLow = s.speed();
    // The checks below use fractions of this gap, which would mean little if the two speeds were
    // nearly equal.
    ASSERT_GT(settledHigh, settledLow + 5.0f);
    // Up: a few seconds after the slider goes from 0.3 to 0.6 the speed is well on its way.
    s.drive(0.6f, 5.0f);
    // With settled speeds of 30 and 60, the train must be above 30 + 0.3 * 30 = 39 after five
    // seconds.
    EXPECT_GT(s.speed(), settledLow + 0.3f * (settledHigh - settledLow));
    // Together with the 5 s above this makes 40 s at 0.6, as long as the first train had.
    s.drive(0.6f, 35.0f);
    EXPECT_NEAR(s.speed(), settledHigh, std::max(3.0f, settledHigh * 0.05f));
    // Down: back to 0.3, and the train eases off without the brake.
    s.drive(0.3f, 8.0f);
    // With the same 30 and 60, it must be below 60 - 0.2 * 30 = 54 after eight seconds.
    EXPECT_LT(s.speed(), settledHigh - 0.2f * (settledHigh - settledLow));
}

TEST_P(Throttle, ZeroPowerNeverGainsSpeedOnLevelTrack) {
    Straight s(GetParam());
    s.drive(1.0f, 16.0f);
    const float atRelease = s.speed();
    ASSERT_GT(atRelease, 20.0f);
    float last = atRelease;
    // Each sample is held against the one before it, not against the release speed, so a small
    // gain midway fails too. Holding the same speed for a second is allowed.
    s.drive(0.0f, 20.0f, false, [&](float v) {
        EXPECT_LE(v, last) << "the train sped up with the throttle closed";
        last = v;
    });
    // Rules out a train that merely holds its speed: released at 100, it must end below 80.
    EXPECT_LT(last, atRelease * 0.8f) << "closing the throttle did not slow the train";
}

TEST_P(Throttle, AFirmPushGetsTheTrainRollingWithinTwoSeconds) {
    Straight s(GetParam());
    // The wait ends at the first reading above 0; -1 after two seconds fails the check.
    const float t = s.timeUntil(0.85f, false, 2.0f, [&] { return s.speed() > 0.0f; });
    EXPECT_GE(t, 0.0f) << "the speed read-out stayed at 0 for two seconds at 0.85 power";
}

TEST_P(Throttle, TheBrakeBringsTheTrainToRest) {
    Straight s(GetParam());
    s.drive(1.0f, 20.0f);
    ASSERT_GT(s.speed(), 30.0f);
    const float t = s.timeUntil(0.0f, true, 20.0f, [&] {
        // Rest is judged by the velocity of the wheel's body, not by the speed read-out.
        return glm::length(s.train->_WheelRigidBodys[0]->velocity()) < 0.2f;
    });
    EXPECT_GE(t, 0.0f) << "still rolling after 20 s of brake";
}

INSTANTIATE_TEST_SUITE_P(LightestAndHeaviest, Throttle, ::testing::Values(kLightest, kHeaviest));

// The figures a driver feels, kept inside what the levels' clocks and stations are
// laid out for, and printed for the record.
TEST(ThrottleFigures, RestToThirtyAndSixtyCoastDownAndStoppingDistance) {
    for (int k : {kLightest, kHeaviest}) {
        Straight s(k);
        const float to30 = s.timeUntil(1.0f, false, 120.0f, [&] { return s.speed() >= 30.0f; });
        // The same train goes on from 30, so the second wait gives only the extra time and is
        // added to the first.
        const float to60 = to30 + s.timeUntil(1.0f, false, 120.0f, [&] { return s.speed() >= 60.0f; });
        // Starts from the 60 just reached, with neither power nor brake.
        const float coast = s.timeUntil(0.0f, false, 600.0f, [&] { return s.speed() <= 10.0f; });
        // Braking has to start from 60 again, and the first train has coasted down to 10 by now.
        Straight b(k);
        b.timeUntil(1.0f, false, 120.0f, [&] { return b.speed() >= 60.0f; });
        // Noted on reaching 60, just before the brake goes on, so the difference is the stopping
        // distance alone.
        const float from = b.along();
        const float stop = b.timeUntil(0.0f, true, 60.0f, [&] {
            return glm::length(b.train->_WheelRigidBodys[0]->velocity()) < 0.2f;
        });
        const float distance = b.along() - from;
        std::printf("train %d: rest to 30 in %.1f s, to 60 in %.1f s; coast 60 to 10 in %.1f s; brake from 60: %.1f m in %.1f s\n",
                    k + 1, to30, to60, coast, distance, stop);
        EXPECT_GT(to30, 2.0f) << "a train is heavy";
        EXPECT_LT(to60, 25.0f) << "but full power gets it to 60 within the length of a station stretch";
        EXPECT_GT(coast, 10.0f) << "with the lever closed it rolls on a good while";
        EXPECT_GT(stop, 0.0f);
        EXPECT_LT(distance, 80.0f) << "the brake stops it from 60 within a platform's approach";
    }
}

}  // namespace
