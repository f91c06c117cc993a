/*
 * Assembles traffic objects from box meshes, colliders, bodies and behaviour components. The
 * builders create a child under the given parent, hang its visible boxes on it through solid, and
 * return it for the caller to place. Colliders are sized apart from the visible boxes, so a change
 * of shape has to be made in both. Nothing is set moving here: trains and vehicles wait for their
 * movement component to be started.
 */
#include "simulation/TrafficModels.h"

#include "engine/core/GameObject.h"
#include "engine/paths/PathMover.h"
#include "engine/paths/WaypointPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/AIWayPointMovement.h"
#include "simulation/AiTrainBlast.h"
#include "simulation/BlastObject.h"
#include "simulation/TrafficPhysicsSwitch.h"

namespace {

using engine::GameObject;

constexpr float kCarLength = 11.0f;
constexpr float kCarGap = 0.8f;
constexpr float kTrainWidth = 2.6f;
constexpr float kTrainHeight = 3.0f;
const glm::vec3 kDark(0.18f, 0.19f, 0.22f);
const glm::vec3 kGlass(0.55f, 0.75f, 0.9f);

}  // namespace

namespace TrafficModels {

GameObject& solid(GameObject& parent, const std::string& name, glm::vec3 size, glm::vec3 colour, glm::vec3 at) {
    GameObject& o = parent.createChild(name);
    o.transform().setLocalPosition(at);
    o.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::meshes::box(size)),
                                         engine::Material::lit(glm::vec4(colour, 1.0f)));
    return o;
}

// There is one gap fewer than cars: 3 cars give 3 * 11.8 - 0.8 = 34.6 m. Needs at least one car,
// as 0 would give a negative length.
float aiTrainLength(int cars) { return static_cast<float>(cars) * (kCarLength + kCarGap) - kCarGap; }

GameObject& aiTrain(GameObject& parent, const std::string& name, int cars, glm::vec3 colour) {
    GameObject& root = parent.createChild(name);
    root.setTag("OppositeTrain");
    const float length = aiTrainLength(cars);
    auto& box = root.addComponent<engine::BoxCollider>();
    box.setSize({kTrainWidth, kTrainHeight, length});
    // Spans 0.3 to 3.3 m above the origin, the same heights as each car's own box below.
    box.setCenter({0.0f, 0.3f + kTrainHeight * 0.5f, 0.0f});
    auto& blast = root.addComponent<AiTrainBlast>();
    root.addComponent<AIWayPointMovement>();
    // Collects bodies and colliders only when it parks, so the cars added after it are still
    // found.
    root.addComponent<TrafficPhysicsSwitch>();
    // The train is centred on the root: two cars measure 22.8 m, so their centres lie at 11.4 -
    // 5.5 = 5.9 and at 5.9 - 11.8 = -5.9.
    for (int i = 0; i < cars; ++i) {
        // The leading car first, at the front (+Z).
        const float z = length * 0.5f - kCarLength * 0.5f - static_cast<float>(i) * (kCarLength + kCarGap);
        GameObject& car = root.createChild("AICar" + std::to_string(i + 1));
        car.transform().setLocalPosition({0.0f, 0.0f, z});
        const glm::vec3 body = i == 0 ? colour : glm::mix(colour, glm::vec3(0.9f), 0.35f);
        solid(car, "Body", {kTrainWidth, kTrainHeight - 0.6f, kCarLength}, body, {0.0f, 1.8f, 0.0f});
        solid(car, "Roof", {kTrainWidth - 0.4f, 0.3f, kCarLength - 0.6f}, kDark, {0.0f, 3.15f, 0.0f});
        // Slightly wider than the body, so the glass stands 2.5 cm proud on each side instead of
        // being hidden inside it.
        solid(car, "Windows", {kTrainWidth + 0.05f, 0.6f, kCarLength - 1.5f}, kGlass, {0.0f, 2.3f, 0.0f});
        solid(car, "Bogies", {kTrainWidth - 0.8f, 0.6f, kCarLength - 2.0f}, kDark, {0.0f, 0.5f, 0.0f});
        auto& carBox = car.addComponent<engine::BoxCollider>();
        carBox.setSize({kTrainWidth, kTrainHeight, kCarLength});
        carBox.setCenter({0.0f, 0.3f + kTrainHeight * 0.5f, 0.0f});
        car.addComponent<engine::Rigidbody>().setMass(400.0f);
        // Filled from the front car to the last.
        blast.trainChildrens.push_back(&car);
    }
    return root;
}

GameObject& roadVehicle(GameObject& parent, const std::string& name, engine::WaypointPath& road, float speed,
                        bool truck, bool blast, glm::vec3 colour) {
    GameObject& v = parent.createChild(name);
    if (blast) v.setTag("BlastObject");
    // Both lorry parts are placed to fill this length: the cab covers z 1.5 to 3.5 and the load
    // -3.5 to 1.2, leaving a 0.3 m gap between them.
    const float length = truck ? 7.0f : 4.2f;
    if (truck) {
        solid(v, "Cab", {2.2f, 1.9f, 2.0f}, colour, {0.0f, 1.45f, length * 0.5f - 1.0f});
        solid(v, "Load", {2.3f, 2.3f, length - 2.3f}, glm::vec3(0.85f, 0.85f, 0.8f), {0.0f, 1.75f, -1.15f});
    } else {
        solid(v, "Body", {1.9f, 0.8f, length}, colour, {0.0f, 0.8f, 0.0f});
        solid(v, "Cabin", {1.7f, 0.7f, 2.2f}, kGlass, {0.0f, 1.55f, -0.2f});
    }
    solid(v, "Wheels", {2.0f, 0.6f, length - 1.4f}, kDark, {0.0f, 0.3f, 0.0f});
    // Above the guides (0.85 m), so the vehicle drives over the line: a train meets it
    // with its body, well above the wheels.
    auto& box = v.addComponent<engine::BoxCollider>();
    box.setSize({2.1f, 1.1f, length});
    // The box reaches from 0.95 to 2.05 m, which leaves 0.1 m above the guides; a taller box or a
    // lower centre would use that up.
    box.setCenter({0.0f, 1.5f, 0.0f});
    auto& body = v.addComponent<engine::Rigidbody>();
    body.setMass(5.0f);
    body.setUseGravity(false);  // on its road; a blast lets it fall
    // Added whether or not blast is set; only the tag differs.
    v.addComponent<BlastObject>();
    auto& mover = v.addComponent<engine::PathMover>();
    // The mover holds the road's address, so the road has to outlive the vehicle.
    mover.path = &road;
    mover.speed = speed;
    v.addComponent<TrafficPhysicsSwitch>();
    return v;
}

GameObject& crate(GameObject& parent, const std::string& name) {
    GameObject& o = parent.createChild(name);
    o.setTag("FlyObstacle");
    constexpr float kSize = 1.2f;
    // Raised by half its size, like the box below, so that the crate's bottom lies at the origin.
    solid(o, "Crate", glm::vec3(kSize), glm::vec3(0.72f, 0.52f, 0.3f), {0.0f, kSize * 0.5f, 0.0f});
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize(glm::vec3(kSize));
    box.setCenter({0.0f, kSize * 0.5f, 0.0f});
    o.addComponent<engine::Rigidbody>().setMass(2.0f);
    return o;
}

GameObject& bufferStop(GameObject& parent, const std::string& name) {
    GameObject& o = parent.createChild(name);
    o.setTag("Obstacle");
    solid(o, "Beam", {3.6f, 0.6f, 0.8f}, glm::vec3(0.85f, 0.15f, 0.12f), {0.0f, 1.4f, 0.0f});
    solid(o, "Frame", {2.4f, 1.1f, 1.6f}, kDark, {0.0f, 0.55f, -0.4f});
    // No Rigidbody goes with this collider, so a hit does not push the stop away. The box is 2.4 m
    // tall, 0.7 m above the top of the beam, and does not cover the rear of the frame.
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize({3.6f, 2.4f, 1.0f});
    box.setCenter({0.0f, 1.2f, 0.0f});
    return o;
}

}  // namespace TrafficModels
