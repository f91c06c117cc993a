#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::meshes {

// Low-poly solids for the flat-shaded look: every face has its own vertices and its
// face normal, so light breaks sharply at the edges. Y is up; solids are centred on
// the origin unless said otherwise. Each triangle (a, b, c) faces the way of
// cross(b - a, c - a), which is also its stored normal: outwards on closed solids.

inline constexpr glm::u8vec4 kWhite{255, 255, 255, 255};

// 6 faces, 24 vertices, 36 indices; UVs 0..1 on every face.
Mesh box(glm::vec3 size, glm::u8vec4 colour = kWhite);
// Along Y from -height/2 to +height/2. `topRadius` < 0 means the same as `radius`;
// 0 makes a cone (and drops the top cap). Sides are `segments` flat facets.
Mesh cylinder(float radius, float height, int segments, float topRadius = -1.0f, glm::u8vec4 colour = kWhite);
// A faceted globe of `segments` around and `rings` from pole to pole.
Mesh sphere(float radius, int segments, int rings, glm::u8vec4 colour = kWhite);
// In the XZ plane facing +Y, divided into a grid; UVs 0..uvRepeat across.
Mesh plane(glm::vec2 size, int divisionsX = 1, int divisionsZ = 1, glm::vec2 uvRepeat = glm::vec2(1.0f),
           glm::u8vec4 colour = kWhite);

struct ExtrudeOptions {
    // Joins the last profile point back to the first (a rail, a platform block).
    bool closedProfile = false;
    // Ends a closed profile with flat caps (drawn as fans: for convex profiles).
    bool caps = false;
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    // Texture coordinates per world unit: u across the profile, v along the path.
    glm::vec2 uvPerUnit{1.0f, 1.0f};
    glm::u8vec4 colour = kWhite;
};

// Sweeps a 2D profile along a polyline: rails, ballast, platforms, terrain strips. The
// profile's x runs to the right of the path and y up; list its points clockwise as seen
// looking along the path, so an open profile drawn left to right faces up. Corners are
// mitred, so the cross-section keeps its width through bends. Repeated path points are
// skipped; fewer than two distinct path points or profile points give an empty mesh.
Mesh extrude(std::span<const glm::vec2> profile, std::span<const glm::vec3> path, const ExtrudeOptions& options = {});

// Copies of `piece` every `spacing` units along the path (starting `offset` in), each
// turned so its +Z follows the path and +X points right: sleepers, fence posts, poles.
Mesh repeatAlong(const Mesh& piece, std::span<const glm::vec3> path, float spacing, float offset = 0.0f,
                 glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

struct MeshPart {
    const Mesh* mesh = nullptr;
    glm::mat4 transform{1.0f};
    std::optional<glm::u8vec4> colour;  // replaces the part's vertex colours
};

// The faces of `mesh` whose normal `keep` accepts, with only the vertices they use:
// leaves out faces nobody sees (the bottom of a sleeper bedded in ballast), or keeps
// only what still shows from far away.
Mesh keepFaces(const Mesh& mesh, const std::function<bool(const glm::vec3& normal)>& keep);

// The path with every point dropped that lies within `tolerance` of the straight line
// its kept neighbours make (a straight needs only its ends); the ends always stay.
std::vector<glm::vec3> simplify(std::span<const glm::vec3> path, float tolerance);

// One mesh from several (one draw call for a whole model).
Mesh merge(std::span<const MeshPart> parts);
Mesh transformed(const Mesh& mesh, const glm::mat4& transform);

// Total length of a polyline.
float pathLength(std::span<const glm::vec3> path);

}  // namespace engine::meshes
