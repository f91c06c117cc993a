#include "simulation/TrainBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "simulation/BlastObject.h"
#include "simulation/TrainCollisionHandler.h"
#include "simulation/TrainEntry.h"
#include "simulation/TrainModel.h"
#include "simulation/TrainMovementScript.h"
#include "simulation/TrainWheels.h"
#include "simulation/TrainWheelsScript.h"

namespace {

using engine::GameObject;

// Friction of the wheel tread on the rail head.
constexpr float kWheelFriction = 1.0f;
constexpr float kBodyBottomGap = 0.35f;  // above the wheel tops
constexpr float kDoorAlong = 0.25f;      // the doors' centres, as a share of the car's length from its middle
constexpr float kDoorLength = 0.9f;

GameObject& solid(GameObject& parent, const std::string& name, engine::Mesh mesh, const glm::vec3& colour,
                  const glm::vec3& position, const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    GameObject& o = parent.createChild(name);
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(rotation);
    o.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)),
                                         engine::Material::lit(glm::vec4(colour, 1.0f)));
    return o;
}

const glm::quat kAlongZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // turns a Y cylinder onto Z

struct Vehicle {
    GameObject* object = nullptr;
    engine::Rigidbody* body = nullptr;
    float length = 0.0f;
    float z = 0.0f;  // centre, in the root's space
};

class Assembly {
public:
    Assembly(GameObject& root, const TrainEntry& entry, TrainMovementScript& script, TrainWheels& wheels)
        : root_(root),
          entry_(entry),
          script_(script),
          wheels_(wheels),
          drawn_(engine::Renderer::of(root.scene().runtime()) != nullptr) {
        axleHeight_ = entry.wheelRadius;
        bodyBottom_ = 2.0f * entry.wheelRadius + kBodyBottomGap - 0.25f;
    }

    Vehicle vehicle(const std::string& name, float length, float mass, float z, bool isEngine) {
        Vehicle v;
        v.length = length;
        v.z = z;
        GameObject& o = root_.createChild(name);
        o.transform().setLocalPosition({0.0f, 0.0f, z});
        v.object = &o;
        auto& body = o.addComponent<engine::Rigidbody>();
        body.setMass(mass);
        body.setDrag(TrainBuilder::kBodyDrag);
        body.setSleepingAllowed(false);
        // Weighted low, at the axles: a car this tall would otherwise tip over in the
        // tighter curves at the speeds the levels ask for.
        body.setCenterOfMass({0.0f, axleHeight_, 0.0f});
        v.body = &body;
        auto& box = o.addComponent<engine::BoxCollider>();
        box.setSize({TrainBuilder::kBodyWidth, TrainBuilder::kBodyHeight, length});
        box.setCenter({0.0f, bodyBottom_ + TrainBuilder::kBodyHeight * 0.5f, 0.0f});

        // A skirt under the body that only takes part once the train has broken up,
        // so the wreck rests on the ground rather than on its wheel wells.
        GameObject& skirt = o.createChild("Skirt");
        auto& skirtBox = skirt.addComponent<engine::BoxCollider>();
        skirtBox.setSize({TrainBuilder::kBodyWidth * 0.9f, bodyBottom_, length * 0.9f});
        skirtBox.setCenter({0.0f, bodyBottom_ * 0.5f, 0.0f});
        script_.DummyColliders.push_back(&skirt);

        model(o, length, isEngine);
        for (int a = 0; a < entry_.axlesPerVehicle; ++a) axle(v, a);
        if (isEngine) couplingRods(o, length);
        if (!isEngine) doors(o, length);
        parts(o, length, isEngine);
        script_._rigidBodiesToRemoveConsrtrain.push_back(&body);
        return v;
    }

    void couple(const Vehicle& front, const Vehicle& back, int index) {
        GameObject& j = root_.createChild("Joint" + std::to_string(index));
        const float z = front.z - front.length * 0.5f - TrainBuilder::kVehicleGap * 0.5f;
        const float y = bodyBottom_ + 0.3f;
        j.transform().setLocalPosition({0.0f, y, z});
        auto& body = j.addComponent<engine::Rigidbody>();
        body.setMass(TrainBuilder::kCouplerMass);
        body.setSleepingAllowed(false);
        auto& box = j.addComponent<engine::BoxCollider>();
        box.setSize({0.3f, 0.3f, 0.3f});
        // Pitching on the car in front, swinging about a vertical pin on the car behind:
        // the pair follows curves and dips, but cannot fold up under braking.
        auto& toFront = j.addComponent<engine::HingeJoint>();
        toFront.setConnectedBody(front.body);
        toFront.setAxis({1.0f, 0.0f, 0.0f});
        auto& toBack = j.addComponent<engine::HingeJoint>();
        toBack.setConnectedBody(back.body);
        toBack.setAnchor({0.0f, 0.0f, -TrainBuilder::kVehicleGap * 0.5f});
        toBack.setAxis({0.0f, 1.0f, 0.0f});
        solid(j, "Drawbar", engine::meshes::box({0.25f, 0.25f, TrainBuilder::kVehicleGap + 0.4f}), entry_.darkColour,
              glm::vec3(0.0f));
        script_.MyJoints.push_back(&j);
    }

private:
    // One axle: a driven wheel set for the physics, hinged under the car, and the
    // wheels the player sees, turned by TrainWheels.
    void axle(const Vehicle& v, int index) {
        const float r = entry_.wheelRadius;
        const float z = axleZ(v.length, index);
        GameObject& w = root_.createChild(v.object->name() + "Wheel" + std::to_string(index + 1));
        w.transform().setLocalPosition({0.0f, axleHeight_, v.z + z});
        auto& body = w.addComponent<engine::Rigidbody>();
        body.setMass(entry_.wheelMass);
        body.setSleepingAllowed(false);
        // Two balls, one under each rail: they roll without the chatter a drum has on
        // the ground's edges, and their outsides run against the guides.
        for (float side : {-1.0f, 1.0f}) {
            auto& tread = w.addComponent<engine::SphereCollider>();
            tread.setRadius(r);
            tread.setCenter({side * (kGaugeHalf() - r), 0.0f, 0.0f});
            tread.setFriction(kWheelFriction);
        }
        auto& hinge = w.addComponent<engine::HingeJoint>();
        hinge.setConnectedBody(v.body);
        hinge.setAxis({1.0f, 0.0f, 0.0f});
        w.addComponent<TrainWheelsScript>();
        script_._WheelRigidBodys.push_back(&body);

        GameObject& shown = v.object->createChild("WheelSet" + std::to_string(index + 1));
        shown.transform().setLocalPosition({0.0f, axleHeight_, z});
        if (drawn_) {
            if (!wheelMesh_)
                wheelMesh_ = std::make_shared<engine::Mesh>(train_model::wheelSet(entry_, TrainBuilder::kGauge));
            shown.addComponent<engine::MeshRenderer>(wheelMesh_, engine::Material::lit(glm::vec4(1.0f)));
        }
        wheels_._WheelColliders.push_back(&w);
        wheels_._Wheels.push_back(&shown);
    }

    static float kGaugeHalf() { return TrainBuilder::kGauge * 0.5f; }

    // Where axle `index` of a vehicle this long sits along it, from the front.
    float axleZ(float length, int index) const {
        const float spread = std::max(0.0f, length * 0.5f - entry_.wheelRadius - 0.9f);
        return entry_.axlesPerVehicle == 1
                   ? 0.0f
                   : spread - 2.0f * spread * static_cast<float>(index) / float(entry_.axlesPerVehicle - 1);
    }

    train_model::Frame frameOf(float length, bool isEngine) const {
        train_model::Frame frame;
        frame.length = length;
        frame.bodyBottom = bodyBottom_;
        frame.wheelRadius = entry_.wheelRadius;
        frame.width = TrainBuilder::kBodyWidth;
        frame.height = TrainBuilder::kBodyHeight;
        for (int a = 0; a < entry_.axlesPerVehicle; ++a) frame.axles.push_back(axleZ(length, a));
        if (!isEngine) {
            frame.doors = {length * kDoorAlong, -length * kDoorAlong};
            frame.doorHalfLength = kDoorLength * 0.5f;
        }
        return frame;
    }

    // The body the player sees, one mesh for the whole vehicle (the largest of a
    // train's meshes, so a run that draws nothing keeps the object and skips the mesh).
    void model(GameObject& o, float length, bool isEngine) {
        const train_model::Frame frame = frameOf(length, isEngine);
        GameObject& body = o.createChild("Body");
        if (drawn_)
            body.addComponent<engine::MeshRenderer>(
                std::make_shared<engine::Mesh>(isEngine ? train_model::engineBody(entry_, frame)
                                                        : train_model::carBody(entry_, frame)),
                engine::Material::lit(glm::vec4(1.0f)));
        if (isEngine) lights(o, length);
    }

    // A steam engine's rods, pinned to its front wheel set (just made, the last of its axles).
    void couplingRods(GameObject& engineObject, float length) {
        auto rods = train_model::couplingRods(entry_, frameOf(length, true), TrainBuilder::kGauge);
        if (!rods || wheels_._Wheels.size() < static_cast<std::size_t>(entry_.axlesPerVehicle)) return;
        GameObject& o = engineObject.createChild("CouplingRods");
        o.transform().setLocalPosition(rods->rest + glm::vec3(0.0f, rods->crank, 0.0f));
        o.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(rods->mesh)),
                                             engine::Material::lit(glm::vec4(1.0f)));
        const GameObject* front = wheels_._Wheels[wheels_._Wheels.size() - entry_.axlesPerVehicle];
        wheels_._Rods.push_back({&o, front, rods->rest, rods->crank});
    }

    void lights(GameObject& o, float length) {
        for (int i = 0; i < entry_.lights; ++i) {
            const float spread = train_model::Frame::kHeadlightSpread;
            const float x = entry_.lights == 1 ? 0.0f : (i % 2 == 0 ? -spread : spread);
            GameObject& lamp = solid(o, "HeadLight" + std::to_string(i + 1), engine::meshes::cylinder(0.2f, 0.1f, 10),
                                     glm::vec3(1.0f, 0.95f, 0.7f),
                                     {x, bodyBottom_ + train_model::Frame::kHeadlightHeight, length * 0.5f + 0.05f},
                                     kAlongZ);
            auto& light = lamp.addComponent<engine::Light>();
            light.type = engine::LightType::Spot;
            light.colour = glm::vec3(1.0f, 0.93f, 0.75f);
            light.intensity = 2.0f;
            light.range = 60.0f;
            light.spotAngle = 40.0f;
            script_._TrainLights.push_back(&light);
        }
    }

    void doors(GameObject& car, float length) {
        Doors d;
        const float x = TrainBuilder::kBodyWidth * 0.5f + 0.03f;
        const float y = bodyBottom_ + 0.35f + (TrainBuilder::kBodyHeight - 0.9f) * 0.5f;
        const float z = length * kDoorAlong;
        auto door = [&](const char* name, float side, float along) {
            return &solid(car, name, engine::meshes::box({0.06f, TrainBuilder::kBodyHeight - 0.9f, kDoorLength}),
                          entry_.trimColour, {side * x, y, along});
        };
        d._DoorLF = door("DoorLF", -1.0f, z);
        d._DoorLB = door("DoorLB", -1.0f, -z);
        d._DoorRF = door("DoorRF", 1.0f, z);
        d._DoorRB = door("DoorRB", 1.0f, -z);
        script_._CompartmentDoors.push_back(d);
        // Where the passengers walk to: on the platform a little outside each door.
        for (float along : {z, -z}) {
            GameObject& left = car.createChild("LeftDoorPoint");
            left.transform().setLocalPosition({-x - 1.2f, 0.0f, along});
            script_._LeftSideDoorPoints.push_back(&left);
            GameObject& right = car.createChild("RightDoorPoint");
            right.transform().setLocalPosition({x + 1.2f, 0.0f, along});
            script_._RightSideDoorPoints.push_back(&right);
        }
    }

    void parts(GameObject& vehicle, float length, bool isEngine) {
        GameObject* thrownParent = nullptr;
        for (const auto& part : entry_.parts) {
            if (part.onEngine != isEngine) continue;
            engine::Mesh mesh = part.shape == TrainEntry::PartShape::Cylinder
                                    ? engine::meshes::cylinder(part.size.x * 0.5f, part.size.y, 12)
                                    : engine::meshes::box(part.size);
            // Offsets are from the body's floor at its middle; z scales with the length.
            const glm::vec3 at{part.offset.x, part.offset.y, part.offset.z * length / 8.0f};
            GameObject* parent = &vehicle;
            if (part.role == TrainEntry::PartRole::Thrown) {
                if (!thrownParent) {
                    thrownParent = &vehicle.createChild("Thrown");
                    script_.ThrowingObjects.push_back(thrownParent);
                }
                parent = thrownParent;
            }
            GameObject& o = solid(*parent, part.name, std::move(mesh), entry_.colour(part.colour), at);
            if (part.role == TrainEntry::PartRole::Decor) continue;
            auto& body = o.addComponent<engine::Rigidbody>();
            body.setMass(200.0f);
            body.setIsKinematic(true);  // rides with the train until it breaks up
            if (part.role == TrainEntry::PartRole::Breakable) {
                // Hidden when the train breaks up, so it never needs a shape of its own.
                script_.RigidsForDismantle.push_back(&body);
            } else {
                // Its shape overlaps the car it sits on: off until it is blown loose.
                o.addComponent<engine::BoxCollider>().setSize(part.size);
                auto& blast = o.addComponent<BlastObject>();
                blast.isColliderOn = false;
                if (part.role == TrainEntry::PartRole::Blastable) script_.BlastingObjects.push_back(&blast);
            }
        }
    }

    GameObject& root_;
    const TrainEntry& entry_;
    TrainMovementScript& script_;
    TrainWheels& wheels_;
    float axleHeight_ = 0.5f;
    float bodyBottom_ = 1.0f;
    engine::MeshPtr wheelMesh_;  // every wheel set of the train looks the same
    bool drawn_;                 // a renderer will draw this train
};

}  // namespace

int TrainBuilder::solverIterationsFor(const TrainEntry& entry) {
    return std::min(kSolverIterations, 10 + 2 * entry.carCount);
}

float TrainBuilder::trainLength(const TrainEntry& entry) {
    return entry.engine.length + static_cast<float>(entry.carCount) * (entry.car.length + kVehicleGap);
}

engine::GameObject& TrainBuilder::build(engine::Scene& scene, const TrainEntry& entry, const glm::vec3& position,
                                        const glm::quat& rotation) {
    if (auto* physics = engine::PhysicsWorld::find(scene.runtime()))
        physics->setSolverIterations(solverIterationsFor(entry));
    GameObject& root = scene.createObject(entry.name);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    auto& script = root.addComponent<TrainMovementScript>();
    auto& wheels = root.addComponent<TrainWheels>();
    script._iConstantForMoveVelocity = entry.driveConstant;
    script.mf_TopSpeed = TrainWheelsScript::kMaxAngularVelocity * entry.wheelRadius;
    script._fDoorOpenXVal = entry.doorSlideX;
    script._fDoorOpenZVal = entry.doorSlideZ;

    Assembly assembly(root, entry, script, wheels);
    Vehicle engineVehicle = assembly.vehicle("Engine", entry.engine.length, entry.engine.mass,
                                             -entry.engine.length * 0.5f, true);
    script._EngineRigidBody = engineVehicle.body;
    script.MyEngine = engineVehicle.object;
    // Where the level's cameras look from: the cab, the orbit target, the whole-train
    // view, and the station views beside the platform.
    struct CameraPoint {
        const char* name;
        glm::vec3 at;
        glm::vec3 euler;
    };
    const float half = entry.engine.length * 0.5f;
    const float length = trainLength(entry);
    for (const CameraPoint& p :
         {CameraPoint{"DriverView", {0.0f, 3.0f, half - 1.8f}, {6.0f, 0.0f, 0.0f}},
          CameraPoint{"FreeHandDriverView", {0.0f, 3.0f, half + 4.0f}, {0.0f, 0.0f, 0.0f}},
          CameraPoint{"BridgeView_1", {0.0f, 1.5f, 0.0f}, {0.0f, 0.0f, 0.0f}},
          CameraPoint{"TrainFullView", {9.0f, 9.0f, half - length * 0.5f}, {32.0f, -90.0f, 0.0f}},
          CameraPoint{"StationViewLeft", {-9.0f, 3.5f, half + 8.0f}, {12.0f, 150.0f, 0.0f}},
          CameraPoint{"StationViewRight", {9.0f, 3.5f, half + 8.0f}, {12.0f, -150.0f, 0.0f}}}) {
        GameObject& o = engineVehicle.object->createChild(p.name);
        o.transform().setLocalPosition(p.at);
        o.transform().setLocalEulerAngles(p.euler);
    }
    auto& handler = engineVehicle.object->addComponent<TrainCollisionHandler>();
    handler.IsEngine = true;
    handler.MyTrain = &root;
    script._scrEngineColliderScript = &handler;

    Vehicle previous = engineVehicle;
    float back = -entry.engine.length;
    for (int k = 1; k <= entry.carCount; ++k) {
        const float z = back - kVehicleGap - entry.car.length * 0.5f;
        Vehicle car = assembly.vehicle("Compartment" + std::to_string(k), entry.car.length, entry.car.mass, z, false);
        script.MyCompartments.push_back(car.object);
        car.object->addComponent<TrainCollisionHandler>().MyTrain = &root;
        assembly.couple(previous, car, k);
        previous = car;
        back = z - entry.car.length * 0.5f;
    }
    return root;
}
