#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};  // world space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    glm::vec4 colour{1.0f};
    float spin = 0.0f;  // radians, for the billboard's turn
};

struct ColourKey {
    float time = 0.0f;  // 0 at birth, 1 at death
    glm::vec4 colour{1.0f};
};

enum class EmitterShape { Sphere, Hemisphere, Cone };

struct ParticleSettings {
    float duration = 1.0f;  // seconds of emission per play
    bool looping = false;
    bool playOnAwake = true;
    float emissionRate = 0.0f;  // particles per second while emitting
    int burstCount = 0;         // particles at the start of each play
    float lifetime = 1.0f;
    float lifetimeRandomness = 0.0f;  // fraction: 0.2 = +-20 %
    float startSpeed = 5.0f;
    float speedRandomness = 0.0f;
    float startSize = 0.3f;
    float endSize = 0.3f;
    float gravity = 0.0f;  // downward acceleration, world units / s^2
    float drag = 0.0f;     // per second
    EmitterShape shape = EmitterShape::Cone;
    float coneAngle = 25.0f;  // degrees from the object's up (+Y), Cone only
    float radius = 0.0f;      // particles start anywhere inside this sphere
    std::vector<ColourKey> colourOverLife{{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    int maxParticles = 500;
    BlendMode blend = BlendMode::Alpha;
    bool round = true;       // soft discs instead of squares
    float spinSpeed = 0.0f;  // radians per second, random sign
};

// Simple CPU particles, simulated on game time in the per-frame update and drawn by
// the renderer as camera-facing quads.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : settings(std::move(settings)) {}

    ParticleSettings settings;
    TexturePtr texture;  // none: plain colour

    void play();
    void stop(bool clearParticles = false);
    void emit(int count);
    void clear() { particles_.clear(); }
    // Advances the simulation; update() calls it with the frame time.
    void simulate(float dt);

    bool isPlaying() const { return playing_; }
    // Playing, or particles still in the air.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    glm::vec4 colourAt(float lifeFraction) const;

    void awake() override;
    void update() override;

    // Ready-made looks.
    static ParticleSettings explosion();
    static ParticleSettings coinShower();
    static ParticleSettings impact();
    static ParticleSettings smoke();

private:
    float random01();
    glm::vec3 randomDirection();
    void spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool burstPending_ = false;
    float playTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    // Particles draw their own numbers so they never disturb the game's seeded stream.
    std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine
