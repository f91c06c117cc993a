// The mesh collider's data check. The bytes become a mesh: byte 0 is the vertex count
// (0 to 63), then three 32-bit floats a vertex, then one byte an index, where 255 means
// "the next four bytes are the index" so indices past the end come up as well. A mesh
// is refused exactly when it is not whole triangles, points past its vertices or holds
// a non-finite vertex; a refused mesh leaves the collider's mesh as it was.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "FuzzCheck.h"
#include "engine/physics/MeshCollider.h"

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
    return 0;
}
