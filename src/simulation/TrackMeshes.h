#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

// What a piece of track looks like: rails, sleepers and ballast along its centre line,
// and lighter stand-ins for it far from the camera. Only drawn, never collided with.
struct TrackMeshes {
    // Past these distances a piece is drawn lighter. A sleeper's ends (a few
    // centimetres, end-on to the view) are under a pixel from kSleeperEndsFrom on;
    // from kSleeperBandFrom the sleepers stand so close together on screen that their
    // fronts cover the bed, and one strip of their colour stands in for them.
    static constexpr float kSleeperEndsFrom = 40.0f;
    static constexpr float kSleeperBandFrom = 120.0f;
    // Rails and ballast follow the centre line to within these, near and from the two
    // distances on (a third of a pixel there): a straight is one span.
    static constexpr float kLineTolerance[3] = {0.005f, 0.02f, 0.06f};

    engine::MeshPtr near;
    std::vector<engine::MeshRenderer::FarMesh> far;  // in rising distance

    // For a piece whose centre line is sampled along `line` (the sleepers keep its spacing).
    static TrackMeshes along(std::span<const glm::vec3> line);
};

// A box from x0 to x1 right of the line and y0 to y1 above it, swept along the line
// with its ends closed: a rail, or a guide's collision shape.
engine::Mesh trackBox(std::span<const glm::vec3> line, float x0, float x1, float y0, float y1, glm::u8vec4 colour);
