// One physics step of a level-like scene: a train of ten cars, each a box body on four
// wheel bodies held by hinges, the cars coupled by hinges, on a 2 km static mesh
// ground, with ten props and twenty trigger volumes along the line; then with extra
// dynamic bodies. Every body is kept awake (as driven bodies and flying debris are),
// so the figures are the busy case.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Simulated seconds per step: the 50 settling steps in BM_TrainStep therefore cover one second.
constexpr float kDt = 0.02f;

void addGround(Runtime& rt) {
    // 10 x 1000 cells of 2 m: 20 000 triangles.
    constexpr int kAcross = 10, kAlong = 1000;
    // The grid has 11 x 1001 vertices, centred on x = 0: x runs from -10 to 10, and z from -100 to
    // 1900, which leaves 100 of ground behind the first car.
    constexpr float kCell = 2.0f;
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int z = 0; z <= kAlong; ++z)
        for (int x = 0; x <= kAcross; ++x)
            vertices.emplace_back((static_cast<float>(x) - kAcross / 2.0f) * kCell, 0.0f,
                                  (static_cast<float>(z) - 50.0f) * kCell);
    // Vertices are stored row by row along x, so a row holds kAcross + 1 of them: at(1, 2) is 2 *
    // 11 + 1 = 23. This must match the loop order above.
    auto at = [](int x, int z) { return static_cast<std::uint32_t>(z * (kAcross + 1) + x); };
    // Both triangles of a cell share the diagonal from (x, z) to (x + 1, z + 1) and are wound so
    // that their right-handed normal points up, +y.
    for (int z = 0; z < kAlong; ++z)
        for (int x = 0; x < kAcross; ++x)
            indices.insert(indices.end(),
                           {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    rt.createObject("Ground").addComponent<MeshCollider>().setMesh(std::move(vertices), std::move(indices));
}

Rigidbody& addBody(GameObject& o, float mass) {
    auto& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    rb.setSleepingAllowed(false);
    return rb;
}

// Builds the cars front to back along z and returns their 40 wheel bodies for the caller to drive.
// The pointers refer to components owned by the scene objects, so they must not be used after the
// runtime is gone.
std::vector<Rigidbody*> addTrain(Runtime& rt) {
    std::vector<Rigidbody*> wheels;
    Rigidbody* previous = nullptr;
    for (int i = 0; i < 10; ++i) {
        auto& car = rt.createObject("Car" + std::to_string(i));
        car.transform().setPosition({0.0f, 1.6f, 9.0f * static_cast<float>(i)});
        car.addComponent<BoxCollider>().setSize({2.5f, 2.0f, 8.0f});
        Rigidbody& carBody = addBody(car, 1000.0f);
        // The first car has nothing to couple to, so ten cars get nine couplings.
        if (previous) {
            auto& coupling = car.addComponent<HingeJoint>();
            coupling.setConnectedBody(previous);
            // Cars are 8 long and 9 apart, so -4.5 is the middle of the gap: for car 1 at z = 9
            // the hinge sits at z = 4.5.
            coupling.setAnchor({0.0f, 0.0f, -4.5f});
            coupling.setAxis({0.0f, 1.0f, 0.0f});
        }
        previous = &carBody;
        for (float side : {-1.0f, 1.0f})
            for (float end : {-3.0f, 3.0f}) {
                auto& wheel = car.createChild("Wheel");
                // The car's centre is at y = 1.6, so the wheel's is at 0.5, equal to its radius:
                // it starts just touching the ground.
                wheel.transform().setLocalPosition({side, -1.1f, end});
                wheel.addComponent<SphereCollider>().setRadius(0.5f);
                Rigidbody& wheelBody = addBody(wheel, 50.0f);
                wheelBody.setMaxAngularVelocity(50.0f);
                auto& axle = wheel.addComponent<HingeJoint>();
                axle.setConnectedBody(&carBody);
                // The hinge turns about x, across the track, so the wheel rolls along z.
                // BM_TrainStep applies its torque about the same local axis.
                axle.setAxis({1.0f, 0.0f, 0.0f});
                wheels.push_back(&wheelBody);
            }
    }
    return wheels;
}

void addScenery(Runtime& rt) {
    for (int i = 0; i < 10; ++i) {
        auto& prop = rt.createObject("Prop" + std::to_string(i));
        prop.transform().setPosition({6.0f, 0.5f, 15.0f * static_cast<float>(i)});
        prop.addComponent<BoxCollider>();
        addBody(prop, 20.0f);
    }
    // Zones have a collider but no Rigidbody. They span the line from x = -3 to 3, so the train
    // overlaps some from the start.
    for (int i = 0; i < 20; ++i) {
        auto& zone = rt.createObject("Zone" + std::to_string(i));
        zone.transform().setPosition({0.0f, 2.0f, 40.0f * static_cast<float>(i)});
        zone.addComponent<BoxCollider>().setSize({6.0f, 4.0f, 6.0f});
        zone.getComponent<BoxCollider>()->setIsTrigger(true);
    }
}

void addDebris(Runtime& rt, int count) {
    for (int i = 0; i < count; ++i) {
        auto& piece = rt.createObject("Debris" + std::to_string(i));
        // Pieces stack in layers of 5 x 5 beside the train; the integer divisions pick row and
        // layer. Piece 37 gets x = -4.6 (column 2), y = 1.6 (layer 1) and z = 2.4 (row 2).
        piece.transform().setPosition({-7.0f + 1.2f * static_cast<float>(i % 5),
                                       0.5f + 1.1f * static_cast<float>(i / 25),
                                       1.2f * static_cast<float>((i / 5) % 5)});
        if (i % 2)
            piece.addComponent<SphereCollider>();
        else
            piece.addComponent<BoxCollider>();
        addBody(piece, 10.0f);
    }
}

void BM_TrainStep(benchmark::State& state) {
    Runtime rt;
    PhysicsWorld world(rt);
    addGround(rt);
    const std::vector<Rigidbody*> wheels = addTrain(rt);
    addScenery(rt);
    addDebris(rt, static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) world.step(kDt);  // settle on the ground
    int n = 0;
    for (auto _ : state) {
        // Drive back and forth, so the train keeps working without leaving the line.
        const float torque = 2000.0f * std::sin(static_cast<float>(n++) * 0.03f);
        // The torque calls are inside the timed loop, so the figure includes them. The sine's
        // period is about 209 steps, some 4.2 simulated seconds.
        for (Rigidbody* w : wheels) w->addRelativeTorque({torque, 0.0f, 0.0f});
        world.step(kDt);
    }
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
}

}  // namespace

// The argument is the debris count, added to the 60 bodies of train and props; comparing runs with
// the 0 case shows what extra bodies cost.
BENCHMARK(BM_TrainStep)->ArgName("extra")->Arg(0)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
