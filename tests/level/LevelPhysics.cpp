/*
 * Creates the physics world for the level fixtures, with the train's solver iteration count, and
 * turns objects into trigger boxes; deletion happens here because it needs the complete world
 * type.
 */
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "simulation/TrainBuilder.h"

namespace engine {
class PhysicsWorld;
}
struct PhysicsDeleter {
    void operator()(engine::PhysicsWorld* world) const;
};

void PhysicsDeleter::operator()(engine::PhysicsWorld* world) const { delete world; }

std::unique_ptr<engine::PhysicsWorld, PhysicsDeleter> makeLevelPhysics(engine::Runtime& runtime) {
    // Owned from the start, so a throw in the setup below still frees the world.
    std::unique_ptr<engine::PhysicsWorld, PhysicsDeleter> world(new engine::PhysicsWorld(runtime));
    world->setSolverIterations(TrainBuilder::kSolverIterations);
    return world;
}

void addTriggerBox(engine::GameObject& object) { object.addComponent<engine::BoxCollider>().setIsTrigger(true); }
