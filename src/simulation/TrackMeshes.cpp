/*
 * Sweeps flat profiles along a centre line and merges them into one mesh per level of detail. The
 * line is at the height of the rail tops (y = 0), and the rest hangs below it. The method along
 * prepares two sleeper variants and a strip, picks a coarser centre line for the farther levels,
 * and lets laidAlong join them with rails and ballast.
 */
#include "simulation/TrackMeshes.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/render/MeshBuilders.h"

namespace {

constexpr glm::u8vec4 kRailColour{150, 150, 160, 255};
constexpr glm::u8vec4 kSleeperColour{110, 78, 52, 255};
constexpr glm::u8vec4 kBallastColour{128, 120, 110, 255};

constexpr float kGaugeHalf = 0.75f;
constexpr float kBallastTop = -0.2f;
constexpr float kSleeperY = -0.19f;  // a sleeper's centre: it is bedded in the ballast
constexpr glm::vec3 kSleeperSize{2.4f, 0.1f, 0.26f};
constexpr float kSleeperSpacing = 0.8f;

}  // namespace

engine::Mesh trackBox(std::span<const glm::vec3> line, float x0, float x1, float y0, float y1, glm::u8vec4 colour) {
    engine::meshes::ExtrudeOptions options;
    options.closedProfile = true;
    options.caps = true;
    options.colour = colour;
    // Listed clockwise as seen looking along the line.
    const std::vector<glm::vec2> profile{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    return engine::meshes::extrude(profile, line, options);
}

namespace {

// Rails and ballast along `span`, with the sleepers (or what stands in for them).
engine::MeshPtr laidAlong(std::span<const glm::vec3> span, const engine::Mesh& sleepers) {
    // The rails are 0.08 wide and centred 0.75 from the line. Their underside at -0.14 is the
    // sleepers' top (-0.19 + 0.05), so a change to the sleepers' height or position has to be
    // matched here.
    const engine::Mesh left = trackBox(span, -kGaugeHalf - 0.04f, -kGaugeHalf + 0.04f, -0.14f, 0.0f, kRailColour);
    const engine::Mesh right = trackBox(span, kGaugeHalf - 0.04f, kGaugeHalf + 0.04f, -0.14f, 0.0f, kRailColour);
    engine::meshes::ExtrudeOptions bed;
    bed.colour = kBallastColour;
    const std::vector<glm::vec2> ballast{{-2.0f, -0.45f}, {-1.45f, kBallastTop}, {1.45f, kBallastTop}, {2.0f, -0.45f}};
    const engine::Mesh ballastMesh = engine::meshes::extrude(ballast, span, bed);
    const std::vector<engine::meshes::MeshPart> parts{{&left, glm::mat4(1.0f), std::nullopt},
                                                      {&right, glm::mat4(1.0f), std::nullopt},
                                                      {&ballastMesh, glm::mat4(1.0f), std::nullopt},
                                                      {&sleepers, glm::mat4(1.0f), std::nullopt}};
    return std::make_shared<engine::Mesh>(engine::meshes::merge(parts));
}

}  // namespace

TrackMeshes TrackMeshes::along(std::span<const glm::vec3> line) {
    // A sleeper's underside lies in the ballast and is never seen.
    const engine::Mesh sleeper = engine::meshes::keepFaces(engine::meshes::box(kSleeperSize, kSleeperColour),
                                                           [](const glm::vec3& n) { return n.y > -0.5f; });
    // Of the box's six faces the near sleeper keeps five and this one three: the ends, whose
    // normals lie along x, go too.
    const engine::Mesh sleeperWithoutEnds =
        engine::meshes::keepFaces(sleeper, [](const glm::vec3& n) { return std::abs(n.x) < 0.5f; });
    // Placed along the full `line` rather than a simplified span, so near and middle sleepers
    // stand at the same spots when the mesh changes.
    auto laid = [&](const engine::Mesh& one) {
        return engine::meshes::transformed(
            engine::meshes::repeatAlong(one, line, kSleeperSpacing, kSleeperSpacing * 0.5f),
            glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, kSleeperY, 0.0f)));
    };
    auto span = [&](int level) { return engine::meshes::simplify(line, kLineTolerance[level]); };
    // The strip: the sleepers' tops and their height above the bed, without the ends.
    engine::meshes::ExtrudeOptions strip;
    strip.colour = kSleeperColour;
    // half is 1.2 and top is -0.14, so the strip stands 0.06 above the bed and still meets the
    // rails' underside.
    const float half = kSleeperSize.x * 0.5f, top = kSleeperY + kSleeperSize.y * 0.5f;
    const std::vector<glm::vec2> band{{-half, kBallastTop}, {-half, top}, {half, top}, {half, kBallastTop}};
    // Shared by ballast and strip: with the same points in both sweeps, the strip keeps its height
    // above the bed.
    const auto farSpan = span(2);

    TrackMeshes out;
    out.near = laidAlong(span(0), laid(sleeper));
    out.far = {{kSleeperEndsFrom, laidAlong(span(1), laid(sleeperWithoutEnds))},
               {kSleeperBandFrom, laidAlong(farSpan, engine::meshes::extrude(band, farSpan, strip))}};
    return out;
}
