/*
 * Checks particle emission, motion, colour and lifetime on the CPU side, with no window or
 * renderer. The fixture gives each test its own runtime and a helper that attaches a particle
 * system to a new object. Some tests step a system directly with `simulate`, which makes the
 * elapsed time exact; the preset test ticks the runtime instead, so that the game clock and its
 * time scale take part.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

namespace {

using namespace engine;

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& make(ParticleSettings s, glm::vec3 at = {0, 0, 0}) {
        GameObject& o = runtime.createObject("Emitter");
        o.transform().setLocalPosition(at);
        return o.addComponent<ParticleSystem>(std::move(s));
    }
    Runtime runtime;
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeUnderGravityThenStops) {
    ParticleSettings s;
    s.burstCount = 50;
    s.duration = 0.5f;
    s.lifetime = 1.0f;
    s.gravity = 10.0f;
    s.startSpeed = 0.0f;
    ParticleSystem& ps = make(s, {0, 5, 0});
    ps.simulate(0.1f);
    ASSERT_EQ(ps.particles().size(), 50u);
    for (auto& p : ps.particles()) {
        EXPECT_LT(p.position.y, 5.0f);
        // Gravity 10 over 0.1 s takes a particle starting at rest to -1 on y.
        EXPECT_NEAR(p.velocity.y, -1.0f, 1e-5f);
    }
    // Now 0.6 s in: past the 0.5 s duration but short of the 1 s lifetime. The next step reaches
    // 1.1 s and outlives both.
    ps.simulate(0.5f);
    EXPECT_EQ(ps.particles().size(), 50u);
    EXPECT_FALSE(ps.isPlaying());  // the half-second play is over, particles still fly
    EXPECT_TRUE(ps.isAlive());
    ps.simulate(0.5f);
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticleSystemTest, RateEmitsOverTimeUpToTheCap) {
    ParticleSettings s;
    s.looping = true;
    s.emissionRate = 100.0f;
    // Longer than the 1.1 s simulated, so no particle expires and the counts depend on rate and
    // cap alone: 100 per second gives 10 after 0.1 s, and the next second would bring 110 but
    // stops at 30.
    s.lifetime = 10.0f;
    s.maxParticles = 30;
    ParticleSystem& ps = make(s);
    ps.simulate(0.1f);
    EXPECT_EQ(ps.particles().size(), 10u);
    ps.simulate(1.0f);
    EXPECT_EQ(ps.particles().size(), 30u);
    // Passing true also removes the particles already in flight.
    ps.stop(true);
    EXPECT_TRUE(ps.particles().empty());
}

TEST_F(ParticleSystemTest, ColourFollowsItsKeysOverLife) {
    ParticleSettings s;
    s.colourOverLife = {{0.0f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}, {1.0f, {0, 0, 1, 0}}};
    ParticleSystem& ps = make(s);
    EXPECT_EQ(ps.colourAt(0.0f), glm::vec4(1, 0, 0, 1));
    // Halfway between the keys at 0 and 0.5, so an even mix of red and green. At 0.75 alpha is
    // mixed too, from 1 to 0, and an age past the last key holds that key's colour.
    EXPECT_EQ(ps.colourAt(0.25f), glm::vec4(0.5f, 0.5f, 0, 1));
    EXPECT_EQ(ps.colourAt(0.75f), glm::vec4(0, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(ps.colourAt(2.0f), glm::vec4(0, 0, 1, 0));
}

TEST_F(ParticleSystemTest, PresetsProduceParticlesAndRunOnGameTime) {
    for (const auto& preset : {ParticleSystem::explosion(), ParticleSystem::coinShower(), ParticleSystem::impact()}) {
        ParticleSystem& ps = make(preset);
        runtime.tick(1.0f / 60.0f);
        EXPECT_GT(ps.particles().size(), 10u);
    }
    // A time scale of 0 freezes them with the rest of play.
    ParticleSystem& frozen = make(ParticleSystem::smoke());
    runtime.clock().setTimeScale(0.0f);
    runtime.tick(0.5f);
    EXPECT_TRUE(frozen.particles().empty());
}

}  // namespace
