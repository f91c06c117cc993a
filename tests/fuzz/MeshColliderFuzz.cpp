// The mesh collider's data check. The bytes become a mesh: the low six bits of byte 0
// are the vertex count (0 to 63), then three 32-bit floats a vertex, then one byte an
// index, where 255 means "the next four bytes are the index" so indices past the end
// come up as well. A mesh is refused exactly when it is not whole triangles, points
// past its vertices or holds a non-finite vertex; a refused mesh leaves the collider's
// mesh as it was. A mesh the check lets through must then be usable by the physics: it
// goes into a world (as a convex hull when bit 6 of byte 0 is set, on a moving body
// when bit 7 is) with a ball dropped on it, for a few steps.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "FuzzCheck.h"
#include "engine/core/Runtime.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

void simulate(const std::shared_ptr<const engine::CollisionMesh>& mesh, bool convex, bool moving) {
    engine::Runtime runtime;
    engine::PhysicsWorld world{runtime};
    auto& object = runtime.createObject("mesh");
    auto& collider = object.addComponent<engine::MeshCollider>();
    collider.setConvex(convex);
    collider.setMesh(mesh);
    if (moving) object.addComponent<engine::Rigidbody>().setMass(1.0f);
    auto& ball = runtime.createObject("ball");
    ball.transform().setPosition({0.0f, 2.0f, 0.0f});
    ball.addComponent<engine::SphereCollider>().setRadius(0.5f);
    ball.addComponent<engine::Rigidbody>().setMass(1.0f);
    for (int i = 0; i < 3; ++i) world.step(0.02f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t vertexCount = data[0] % 64;
    std::size_t at = 1;
    if (size - at < vertexCount * 12) return 0;
    auto mesh = std::make_shared<engine::CollisionMesh>();
    bool finite = true;
    for (std::size_t v = 0; v < vertexCount; ++v) {
        float xyz[3];
        std::memcpy(xyz, data + at, sizeof xyz);
        at += sizeof xyz;
        mesh->vertices.emplace_back(xyz[0], xyz[1], xyz[2]);
        finite = finite && std::isfinite(xyz[0]) && std::isfinite(xyz[1]) && std::isfinite(xyz[2]);
    }
    bool inRange = true;
    while (at < size) {
        std::uint32_t index = data[at++];
        if (index == 255 && size - at >= 4) {
            std::memcpy(&index, data + at, 4);
            at += 4;
        }
        mesh->indices.push_back(index);
        inRange = inRange && index < vertexCount;
    }
    const bool acceptable = mesh->indices.size() % 3 == 0 && inRange && finite;

    engine::MeshCollider collider;
    auto before = std::make_shared<const engine::CollisionMesh>(
        engine::CollisionMesh{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}});
    collider.setMesh(before);
    std::shared_ptr<const engine::CollisionMesh> given = mesh;
    bool refused = false;
    try {
        collider.setMesh(given);
    } catch (const std::invalid_argument&) {
        refused = true;
    }
    FUZZ_CHECK(refused == !acceptable);
    FUZZ_CHECK(collider.mesh() == (refused ? before : given));
    if (!refused) simulate(given, (data[0] & 0x40) != 0, (data[0] & 0x80) != 0);
    return 0;
}
