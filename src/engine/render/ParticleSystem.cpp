/*
 * Spawns particles and moves them on the CPU, one step per frame. play() only arms the emitter;
 * simulate() then releases the burst and the steady flow through emit() and spawn(), ages and
 * moves every particle, and removes the expired ones last. Particles already in the air keep
 * moving after emission ends. Settings are read afresh at each step, so changes to size, colour,
 * gravity or drag also reach living particles, while speed and lifetime are fixed at spawn.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

// Xorshift generator: the state must never be zero, or it would stay zero. The top 24 bits fit a
// float exactly, so the result is at least 0 and always below 1.
float ParticleSystem::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

glm::vec3 ParticleSystem::randomDirection() {
    // A uniform height with a uniform angle spreads points evenly over the sphere; two uniform
    // angles would crowd the poles.
    const float z = random01() * 2.0f - 1.0f;
    const float a = random01() * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}

void ParticleSystem::awake() {
    if (settings.playOnAwake) play();
}

void ParticleSystem::update() { simulate(runtime().clock().deltaTime()); }

void ParticleSystem::play() {
    playing_ = true;
    playTime_ = 0.0f;
    emitDebt_ = 0.0f;
    // The burst waits for the next step, so an object placed right after play() (or
    // after being created with play-on-awake) bursts where it stands.
    burstPending_ = true;
}

// Without `clearParticles`, living particles finish their flight and isAlive() stays true until
// the last one expires.
void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    burstPending_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int count) {
    for (int k = 0; k < count; ++k) spawn();
}

void ParticleSystem::spawn() {
    // At the cap new particles are dropped, not queued: simulate() has already taken them off
    // emitDebt_.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    const Transform& t = transform();
    glm::vec3 dir;
    switch (settings.shape) {
        case EmitterShape::Sphere:
            dir = randomDirection();
            break;
        case EmitterShape::Hemisphere:
            dir = randomDirection();
            // Folded upwards in local space, before the turn, so the half sphere follows the
            // object's own up.
            dir.y = std::abs(dir.y);
            dir = t.transformDirection(dir);
            break;
        case EmitterShape::Cone: {
            // Uniform over the spherical cap around local up.
            const float cosMax = std::cos(glm::radians(std::clamp(settings.coneAngle, 0.0f, 180.0f)));
            // The height is uniform between cosMax and 1: a cone angle of 60 gives 0.5 to 1, and
            // 180 gives the whole sphere.
            const float y = 1.0f - random01() * (1.0f - cosMax);
            const float a = random01() * glm::two_pi<float>();
            const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            dir = t.transformDirection(glm::vec3(r * std::cos(a), y, r * std::sin(a)));
            break;
        }
    }
    // Unit length makes `speed` the true launch speed; a zero vector is left alone, as normalizing
    // it would give NaN.
    if (glm::length(dir) > 0.0f) dir = glm::normalize(dir);
    Particle p;
    // The cube root fills the sphere evenly by volume; a plain random radius would bunch particles
    // at the centre.
    p.position = t.position() + randomDirection() * (settings.radius * std::cbrt(random01()));
    const float speed = settings.startSpeed * (1.0f + settings.speedRandomness * (random01() * 2.0f - 1.0f));
    p.velocity = dir * speed;
    // The floor keeps the division by lifetime in simulate() valid. A lifetime of 1.2 with
    // randomness 0.4 gives 0.72 to 1.68 seconds.
    p.lifetime = std::max(0.01f, settings.lifetime * (1.0f + settings.lifetimeRandomness * (random01() * 2.0f - 1.0f)));
    p.size = settings.startSize;
    p.colour = colourAt(0.0f);
    p.spin = random01() * glm::two_pi<float>();
    particles_.push_back(p);
}

// Keys must be in rising order of time, since the first one at or past `f` ends the search.
// Outside their range the end colours hold, and no keys means white. With keys at 0 and 0.25, f =
// 0.125 mixes them half and half.
glm::vec4 ParticleSystem::colourAt(float f) const {
    const auto& keys = settings.colourOverLife;
    if (keys.empty()) return glm::vec4(1.0f);
    if (f <= keys.front().time) return keys.front().colour;
    for (std::size_t k = 1; k < keys.size(); ++k)
        if (f <= keys[k].time) {
            const float span = keys[k].time - keys[k - 1].time;
            const float u = span > 0.0f ? (f - keys[k - 1].time) / span : 1.0f;
            return glm::mix(keys[k - 1].colour, keys[k].colour, u);
        }
    return keys.back().colour;
}

void ParticleSystem::simulate(float dt) {
    // A zero step changes nothing, so a pending burst keeps waiting while time stands still.
    if (dt <= 0.0f) return;
    if (playing_) {
        if (burstPending_) {
            burstPending_ = false;
            emit(settings.burstCount);
        }
        playTime_ += dt;
        if (settings.emissionRate > 0.0f) {
            // Carries the fraction of a particle between steps, so the rate holds at any frame
            // rate: 30 per second at 0.25 s gives 7.5, which emits 7 now and 8 next time.
            emitDebt_ += settings.emissionRate * dt;
            const int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            emit(n);
        }
        if (playTime_ >= settings.duration) {
            if (settings.looping) {
                // Keeps the overshoot so loops don't drift; the minimum avoids fmod by zero. A
                // step longer than several durations still gives one burst.
                playTime_ = std::fmod(playTime_, std::max(settings.duration, 1e-3f));
                emit(settings.burstCount);
            } else {
                playing_ = false;
            }
        }
    }
    // Clamped so that a long step stops particles instead of reversing them: drag 2.5 reaches zero
    // at 0.4 s.
    const float dragFactor = std::max(0.0f, 1.0f - settings.drag * dt);
    const float spinStep = settings.spinSpeed * dt;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        p.velocity *= dragFactor;
        p.position += p.velocity * dt;
        const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = settings.startSize + (settings.endSize - settings.startSize) * f;
        p.colour = colourAt(f);
        p.spin += spinStep;
    }
    // Runs after the loop, so nobody sees a particle past its lifetime.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

ParticleSettings ParticleSystem::explosion() {
    ParticleSettings s;
    // With no emission rate and no looping, this only sets how long isPlaying() stays true.
    s.duration = 0.5f;
    s.burstCount = 120;
    s.lifetime = 1.2f;
    s.lifetimeRandomness = 0.4f;
    s.startSpeed = 9.0f;
    s.speedRandomness = 0.6f;
    s.startSize = 1.2f;
    s.endSize = 3.0f;
    s.gravity = -1.5f;  // hot gas rises
    s.drag = 2.5f;
    s.shape = EmitterShape::Sphere;
    s.radius = 0.5f;
    s.colourOverLife = {{0.0f, {1.0f, 0.95f, 0.6f, 1.0f}},
                        {0.25f, {1.0f, 0.55f, 0.1f, 0.9f}},
                        {0.6f, {0.35f, 0.3f, 0.28f, 0.6f}},
                        {1.0f, {0.2f, 0.2f, 0.2f, 0.0f}}};
    s.blend = BlendMode::Alpha;
    return s;
}

ParticleSettings ParticleSystem::coinShower() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.burstCount = 40;
    // Adds about 30 coins over the one second, after the burst of 40.
    s.emissionRate = 30.0f;
    s.lifetime = 1.6f;
    s.lifetimeRandomness = 0.2f;
    s.startSpeed = 7.0f;
    s.speedRandomness = 0.3f;
    s.startSize = 0.35f;
    s.endSize = 0.35f;
    s.gravity = 9.81f;
    s.shape = EmitterShape::Cone;
    s.coneAngle = 30.0f;
    s.colourOverLife = {
        {0.0f, {1.0f, 0.84f, 0.15f, 1.0f}}, {0.8f, {1.0f, 0.75f, 0.1f, 1.0f}}, {1.0f, {1.0f, 0.7f, 0.1f, 0.0f}}};
    s.round = true;
    s.spinSpeed = 6.0f;
    return s;
}

ParticleSettings ParticleSystem::impact() {
    ParticleSettings s;
    s.duration = 0.2f;
    s.burstCount = 30;
    s.lifetime = 0.5f;
    s.lifetimeRandomness = 0.3f;
    s.startSpeed = 4.0f;
    s.speedRandomness = 0.5f;
    s.startSize = 0.15f;
    s.endSize = 0.05f;
    s.gravity = 9.81f;
    s.shape = EmitterShape::Hemisphere;
    s.colourOverLife = {{0.0f, {1.0f, 0.9f, 0.5f, 1.0f}}, {1.0f, {1.0f, 0.5f, 0.1f, 0.0f}}};
    s.blend = BlendMode::Additive;
    return s;
}

ParticleSettings ParticleSystem::smoke() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = true;
    // At 2.5 seconds of life this settles near 30 living particles, far below the default cap.
    s.emissionRate = 12.0f;
    s.lifetime = 2.5f;
    s.startSpeed = 1.5f;
    s.startSize = 0.4f;
    s.endSize = 1.8f;
    s.gravity = -0.4f;
    s.coneAngle = 12.0f;
    s.colourOverLife = {{0.0f, {0.9f, 0.9f, 0.9f, 0.7f}}, {1.0f, {0.8f, 0.8f, 0.8f, 0.0f}}};
    return s;
}

}  // namespace engine
