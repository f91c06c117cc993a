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

// An explosion: a fireball, debris thrown out that falls back, a smoke cloud left
// behind and a flash of light that dies away, all in an object of that name that goes
// once they have played out. `size` scales it (1 for a road vehicle).
struct BlastEffect {
    std::string name;
    float size = 1.0f;
    float lifetime = 3.5f;

    engine::GameObject& spawn(engine::GameObject& parent) const;

    static BlastEffect trainCar();
    static BlastEffect vehicle();
};
