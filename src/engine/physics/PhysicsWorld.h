#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/RuntimeSystem.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Runtime;
class Scene;

namespace detail {
class Simulation;
}

// The physics of one runtime (Bullet underneath). Plugs itself into the runtime's
// frame: every fixed step advances the simulation by exactly that step, writes the
// moving bodies back to their Transforms, then reports trigger crossings and new
// collisions to the components of the objects involved, in a stable order.
//
// Rigidbody, Collider and HingeJoint components join the world of their runtime when
// they are enabled (the ones already enabled when the world is made join at once) and
// leave it when disabled or destroyed. The world may go before or after its runtime.
class PhysicsWorld : public RuntimeSystem {
public:
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    // One world per runtime; a second one for the same runtime throws std::logic_error.
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of this runtime, if it has one.
    static PhysicsWorld* find(const Runtime& runtime);

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);

    // Whether objects on these two layers (0 to 31) touch and report each other.
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);

    // Constraint solver passes per step (more: stiffer joint chains, slower).
    int solverIterations() const;
    void setSolverIterations(int iterations);

    // Nearest collider along the ray (trigger colliders only when asked), on the
    // layers of the mask.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kNoLimit,
                                      std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);

    // Advances by exactly one step of `dt` seconds and reports what happened.
    void step(float dt);

    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    std::size_t connectedJointCount() const;

    void beginFrame(Runtime&) override;
    void physicsStep(Runtime&, float dt) override { step(dt); }
    void onSceneUnloading(Runtime&, Scene& scene) override;

private:
    friend class detail::Simulation;

    bool runtimeAlive() const { return !runtimeLifetime_.expired(); }

    Runtime* runtime_;
    std::weak_ptr<const void> runtimeLifetime_;
    std::unique_ptr<detail::Simulation> sim_;
};

}  // namespace engine
