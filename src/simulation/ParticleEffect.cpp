#include "simulation/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

engine::GameObject& ParticleEffect::spawn(engine::GameObject& parent) const {
    engine::GameObject& o = parent.createChild(name);
    o.addComponent<engine::ParticleSystem>(settings);
    parent.runtime().destroy(o, lifetime);
    return o;
}

ParticleEffect ParticleEffect::coinShower() { return {"CoinsParticle", engine::ParticleSystem::coinShower(), 3.0f}; }

ParticleEffect ParticleEffect::impactSparks() { return {"ImpactParticle", engine::ParticleSystem::impact(), 2.0f}; }
