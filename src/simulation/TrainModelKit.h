#pragma once

#include <deque>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/MeshBuilders.h"

struct TrainEntry;

// Collects the solids of one vehicle's body and merges them into one mesh, coloured
// per vertex, so a whole car is one draw call however much detail it carries.
// Coordinates are the vehicle's: +Z forward, +X right, the rails' top at y = 0.
class TrainModelKit {
public:
    explicit TrainModelKit(const TrainEntry& entry);

    // The livery's four colours and the fixed ones every train shares.
    glm::u8vec4 body, trim, roof, dark;
    static constexpr glm::u8vec4 kGlass{38, 52, 70, 255};
    static constexpr glm::u8vec4 kMetal{170, 172, 178, 255};
    static constexpr glm::u8vec4 kBrass{214, 170, 72, 255};
    static constexpr glm::u8vec4 kBlack{24, 24, 28, 255};
    static constexpr glm::u8vec4 kBufferRed{190, 40, 36, 255};
    static constexpr glm::u8vec4 kLampGlass{255, 246, 200, 255};

    void box(glm::vec3 size, glm::vec3 at, glm::u8vec4 colour, glm::quat turn = glm::quat(1, 0, 0, 0));
    // Cylinders along the vehicle (Z), across it (X) or upright (Y); `top` as in
    // meshes::cylinder (< 0: the same radius, 0: a cone). `squash` scales the round
    // section: x across, y up (for flattened roofs and noses).
    void alongZ(float radius, float length, glm::vec3 at, glm::u8vec4 colour, float top = -1.0f,
                glm::vec2 squash = glm::vec2(1.0f), int segments = 14);
    void acrossX(float radius, float width, glm::vec3 at, glm::u8vec4 colour, int segments = 12);
    void upright(float radius, float height, glm::vec3 at, glm::u8vec4 colour, float top = -1.0f,
                 int segments = 10);
    void ball(float radius, glm::vec3 at, glm::vec3 scale, glm::u8vec4 colour);
    // The same solid on both sides: `at.x` is the right-hand one, mirrored to the left.
    void pair(glm::vec3 size, glm::vec3 at, glm::u8vec4 colour, glm::quat turn = glm::quat(1, 0, 0, 0));
    // Windows along both sides from `z0` to `z1` (z0 < z1), `pitch` apart, each
    // `width` long and `height` tall around `y`, skipping any that would overlap a span
    // in `keepClear` (door openings, given as centre z and half length).
    void windowRows(float y, float height, float z0, float z1, float pitch, float width, float sideX,
                    const std::vector<glm::vec2>& keepClear = {}, glm::u8vec4 colour = kGlass);

    engine::Mesh build() const;

private:
    void add(engine::Mesh mesh, const glm::mat4& transform);

    std::deque<engine::Mesh> meshes_;
    std::vector<engine::meshes::MeshPart> parts_;
};
