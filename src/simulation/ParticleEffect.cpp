/*
 * Spawns one-off effects as child objects and books their removal with the runtime in the same
 * call, so the caller has nothing to clean up. A simple effect is one particle system; a blast
 * groups three and a fading light under one object, so a single timed destroy takes them all away.
 */
#include "simulation/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tweens.h"
#include "engine/render/Light.h"

engine::GameObject& ParticleEffect::spawn(engine::GameObject& parent) const {
    engine::GameObject& o = parent.createChild(name);
    o.addComponent<engine::ParticleSystem>(settings);
    parent.runtime().destroy(o, lifetime);
    return o;
}

ParticleEffect ParticleEffect::coinShower() { return {"CoinsParticle", engine::ParticleSystem::coinShower(), 3.0f}; }

ParticleEffect ParticleEffect::impactSparks() { return {"ImpactParticle", engine::ParticleSystem::impact(), 2.0f}; }

namespace {

constexpr float kFlashTime = 0.45f;

engine::ParticleSettings scaled(engine::ParticleSettings s, float size) {
    s.startSize *= size;
    s.endSize *= size;
    s.startSpeed *= size;
    s.radius *= size;
    return s;
}

engine::ParticleSettings debris() {
    engine::ParticleSettings s;
    s.duration = 0.1f;
    s.burstCount = 40;
    s.lifetime = 2.2f;
    s.lifetimeRandomness = 0.3f;
    s.startSpeed = 11.0f;
    s.speedRandomness = 0.5f;
    s.startSize = 0.35f;
    s.endSize = 0.3f;
    s.gravity = 9.81f;
    s.shape = engine::EmitterShape::Hemisphere;
    // Chunks stay opaque for the first 85% of their life and fade only in the rest.
    s.colourOverLife = {{0.0f, {0.22f, 0.18f, 0.16f, 1.0f}}, {0.85f, {0.15f, 0.13f, 0.12f, 1.0f}},
                        {1.0f, {0.12f, 0.1f, 0.1f, 0.0f}}};
    s.round = false;  // chunks, not puffs
    s.spinSpeed = 8.0f;
    return s;
}

engine::ParticleSettings smokeCloud() {
    engine::ParticleSettings s = engine::ParticleSystem::smoke();
    // The preset is cut down to a single cloud: 10 puffs at once, then 25 a second for 1.2 s,
    // about 40 in all.
    s.looping = false;
    s.duration = 1.2f;
    s.emissionRate = 25.0f;
    s.burstCount = 10;
    s.colourOverLife = {{0.0f, {0.3f, 0.28f, 0.27f, 0.7f}}, {1.0f, {0.45f, 0.45f, 0.45f, 0.0f}}};
    return s;
}

void layer(engine::GameObject& blast, const char* name, const engine::ParticleSettings& settings) {
    blast.createChild(name).addComponent<engine::ParticleSystem>(settings);
}

}  // namespace

engine::GameObject& BlastEffect::spawn(engine::GameObject& parent) const {
    engine::GameObject& blast = parent.createChild(name);
    layer(blast, "Fireball", scaled(engine::ParticleSystem::explosion(), size));
    layer(blast, "Debris", scaled(debris(), size));
    layer(blast, "Smoke", scaled(smokeCloud(), size));
    engine::GameObject& flash = blast.createChild("Flash");
    auto& light = flash.addComponent<engine::Light>(engine::LightType::Point, glm::vec3(1.0f, 0.75f, 0.4f), 0.0f);
    light.range = 25.0f * size;
    const float brightest = 6.0f;
    light.intensity = brightest;
    // The tween writes through this pointer, so the light must outlive the fade. Both presets last
    // at least 3.5 s against a fade of 0.45 s; a much shorter lifetime would break that margin.
    auto* lamp = &light;
    parent.runtime().tweens().value(&flash, brightest, 0.0f, kFlashTime, [lamp](float v) { lamp->intensity = v; });
    parent.runtime().destroy(blast, lifetime);
    return blast;
}

BlastEffect BlastEffect::trainCar() { return {"ExplosionPaticle", 1.6f, 4.0f}; }

BlastEffect BlastEffect::vehicle() { return {"ExplosionPaticleVehicles", 1.0f, 3.5f}; }
