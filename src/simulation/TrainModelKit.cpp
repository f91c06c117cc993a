/*
 * Collects boxes, cylinders and spheres placed in vehicle coordinates and merges them into one
 * mesh. The shape methods all end in add(), which stores the mesh and a part pointing at it with
 * its transform; pair() and windowRows() get there through box(). Nothing is combined until
 * build().
 */
#include "simulation/TrainModelKit.h"

#include <glm/gtc/matrix_transform.hpp>

#include "simulation/TrainEntry.h"

namespace {

// Adding 0.5 rounds to nearest, since the conversion to bytes truncates: 0.5 becomes 127.5, then
// 128. The clamp keeps the result within a byte.
glm::u8vec4 rgba(const glm::vec3& c) { return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f, 255); }

const glm::quat kYToZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
// Sends +Y to -X. The sign does not show, because acrossX gives its cylinders the same radius at
// both ends.
const glm::quat kYToX = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));

// The scale acts first, along the mesh's own axes, then the turn, then the move.
glm::mat4 place(glm::vec3 at, glm::quat turn, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(turn), scale);
}

}  // namespace

TrainModelKit::TrainModelKit(const TrainEntry& entry)
    : body(rgba(entry.bodyColour)), trim(rgba(entry.trimColour)), roof(rgba(entry.roofColour)),
      dark(rgba(entry.darkColour)) {}

// parts_ holds pointers into meshes_, which is why meshes_ is a deque: appending to it leaves
// earlier elements where they are, while a vector could move them and break the pointers.
void TrainModelKit::add(engine::Mesh mesh, const glm::mat4& transform) {
    meshes_.push_back(std::move(mesh));
    parts_.push_back({&meshes_.back(), transform, std::nullopt});
}

void TrainModelKit::box(glm::vec3 size, glm::vec3 at, glm::u8vec4 colour, glm::quat turn) {
    add(engine::meshes::box(size, colour), place(at, turn));
}

// Does not use place(), whose scale comes before the turn and would stretch the length with y.
// Here the turned cylinder is scaled in vehicle axes: radius 1 with squash (1, 0.5) ends up 2 wide
// and 1 high, its length unchanged.
void TrainModelKit::alongZ(float radius, float length, glm::vec3 at, glm::u8vec4 colour, float top,
                           glm::vec2 squash, int segments) {
    // The cylinder's +Y becomes +Z, its Z becomes -Y: squash the round section before turning.
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), at) * glm::scale(glm::mat4(1.0f), {squash.x, squash.y, 1.0f}) *
                        glm::mat4_cast(kYToZ);
    add(engine::meshes::cylinder(radius, length, segments, top, colour), m);
}

void TrainModelKit::acrossX(float radius, float width, glm::vec3 at, glm::u8vec4 colour, int segments) {
    add(engine::meshes::cylinder(radius, width, segments, -1.0f, colour), place(at, kYToX));
}

void TrainModelKit::upright(float radius, float height, glm::vec3 at, glm::u8vec4 colour, float top, int segments) {
    add(engine::meshes::cylinder(radius, height, segments, top, colour), place(at, glm::quat(1, 0, 0, 0)));
}

void TrainModelKit::ball(float radius, glm::vec3 at, glm::vec3 scale, glm::u8vec4 colour) {
    add(engine::meshes::sphere(radius, 12, 7, colour), place(at, glm::quat(1, 0, 0, 0), scale));
}

// Turning the second box, not scaling it by -1, keeps its triangles' winding. An `at.x` of 0 puts
// both boxes in the same place.
void TrainModelKit::pair(glm::vec3 size, glm::vec3 at, glm::u8vec4 colour, glm::quat turn) {
    box(size, at, colour, turn);
    // Mirrored: a turn about Y or Z flips its sense on the other side.
    const glm::quat mirrored(turn.w, turn.x, -turn.y, -turn.z);
    box(size, {-at.x, at.y, at.z}, colour, mirrored);
}

void TrainModelKit::windowRows(float y, float height, float z0, float z1, float pitch, float width, float sideX,
                               const std::vector<glm::vec2>& keepClear, glm::u8vec4 colour) {
    // n windows need (n - 1) * pitch + width. From -4 to 4 with pitch 1.5 and width 1 that is 8.5
    // / 1.5, cut to 5, centred at -3, -1.5, 0, 1.5 and 3. At least one is tried even when the span
    // is too short; `pitch` must be above 0.
    const int count = std::max(1, static_cast<int>((z1 - z0 + pitch - width) / pitch));
    const float used = static_cast<float>(count - 1) * pitch;
    const float first = (z0 + z1) * 0.5f - used * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float z = first + static_cast<float>(i) * pitch;
        bool clear = true;
        // Overlap means the centres are closer than the two half lengths together. A door at 0
        // with half length 0.6 drops 1 m windows within 1.1, so the one at 0 goes and those at
        // ±1.5 stay. The others do not shift to fill the gap.
        for (const glm::vec2& span : keepClear)
            if (std::abs(z - span.x) < span.y + width * 0.5f) clear = false;
        if (clear) pair({0.05f, height, width}, {sideX, y, z}, colour);
    }
}

engine::Mesh TrainModelKit::build() const { return engine::meshes::merge(parts_); }
