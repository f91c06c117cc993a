#pragma once

#include <string>

#include "engine/render/ParticleSystem.h"

namespace engine {
class GameObject;
}

// A one-off effect the level spawns where something happens (sparks at an impact,
// the coin shower of a bonus): an object of that name with its particles, gone once
// they have played out.
struct ParticleEffect {
    std::string name;
    engine::ParticleSettings settings;
    float lifetime = 3.0f;

    // A new instance under `parent`, at its origin.
    engine::GameObject& spawn(engine::GameObject& parent) const;

    static ParticleEffect coinShower();
    static ParticleEffect impactSparks();
};
