#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class GameObject;
class Scene;
}
struct TrainEntry;

// Assembles a train from its entry: the engine and car bodies joined by couplers,
// the driven wheel bodies hinged under them, the visible model, doors, head lights,
// and the loose parts that break, blast or fly off in a crash. The root carries
// TrainMovementScript and TrainWheels; the engine object, named "Engine", carries
// the train's TrainCollisionHandler.
//
// Layout, in the root's space: forward is +Z, right is +X, the rails' top at y = 0.
// The engine's front is at z = 0 and the cars follow behind.
class TrainBuilder {
public:
    static constexpr float kGauge = 1.5f;          // the wheel sets' width
    static constexpr float kVehicleGap = 1.0f;     // between two vehicles, where the coupler sits
    static constexpr float kBodyWidth = 2.6f;
    static constexpr float kBodyHeight = 2.4f;
    static constexpr float kBodyDrag = 0.05f;      // rolling and air resistance of a car
    static constexpr float kCouplerMass = 80.0f;
    // Solver passes per physics step that the longest train needs to keep its joint
    // chain stiff at full speed (fewer let the last cars wander off the rails).
    static constexpr int kSolverIterations = 20;
    // What this train needs: shorter chains stay stiff with fewer passes, and each pass
    // costs. Building a train sets its world to this.
    static int solverIterationsFor(const TrainEntry& entry);

    // Builds the train as a root object of `scene` at the given pose.
    static engine::GameObject& build(engine::Scene& scene, const TrainEntry& entry, const glm::vec3& position,
                                     const glm::quat& rotation);
    // Length from the engine's front to the last car's back.
    static float trainLength(const TrainEntry& entry);
};
