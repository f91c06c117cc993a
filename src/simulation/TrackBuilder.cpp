/*
 * Lays track as pieces, each with two frictionless guides that steer the wheels and a rails object
 * that is only seen. A route is a run of such pieces, and a switch is two of them starting at the
 * same point, handed to a TrackChangeHandler. Each piece samples its path for the visible track,
 * and picks box guides on a straight or mesh guides on a curve. The ground is a separate box that
 * carries the wheels.
 */
#include "simulation/TrackBuilder.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "simulation/TrackChangeHandler.h"
#include "simulation/TrackMeshes.h"

namespace {

using engine::GameObject;

constexpr float kSampleSpacing = 1.0f;

// The step count is rounded up and the steps are then evened out, so both ends are hit exactly and
// no step exceeds the spacing: 12.5 m gives 13 steps. At least one step is made, so there are two
// points even for a tiny length.
std::vector<glm::vec3> centreLine(const TrackPath& path, float from, float to) {
    std::vector<glm::vec3> out;
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / kSampleSpacing)));
    for (int i = 0; i <= steps; ++i) out.push_back(path.at(from + (to - from) * static_cast<float>(i) / steps).position);
    return out;
}

// The swept mesh serves only as collision shape here; its colour is never seen because no renderer
// is added.
void guide(GameObject& piece, const char* name, const std::vector<glm::vec3>& line, float x0, float x1) {
    GameObject& g = piece.createChild(name);
    const engine::Mesh mesh = trackBox(line, x0, x1, -0.2f, TrackBuilder::kGuideHeight, engine::meshes::kWhite);
    std::vector<glm::vec3> vertices;
    vertices.reserve(mesh.vertices().size());
    for (auto& v : mesh.vertices()) vertices.push_back(v.position);
    auto& collider = g.addComponent<engine::MeshCollider>();
    collider.setMesh(std::move(vertices), mesh.indices());
    collider.setFriction(0.0f);  // flanges slide along the rail; only the tread grips
}

void rails(GameObject& piece, const std::vector<glm::vec3>& line) {
    GameObject& r = piece.createChild("Rails");
    // Rails, sleepers and ballast are only looked at: a run that draws nothing (the
    // headless autopilot) keeps the object and skips the track's largest meshes.
    if (!engine::Renderer::of(piece.scene().runtime())) return;
    TrackMeshes meshes = TrackMeshes::along(line);
    auto& renderer = r.addComponent<engine::MeshRenderer>(std::move(meshes.near), engine::Material::lit(glm::vec4(1.0f)));
    renderer.setFarMeshes(std::move(meshes.far));
}

}  // namespace

namespace {

// On a straight a guide is one long box: much cheaper to collide with than a mesh.
bool straightBetween(const TrackPath& path, float from, float to) {
    // The middle is compared as well because an S-bend can leave with the heading it came in on,
    // and a single box would then cut across it.
    const TrackPoint a = path.at(from), b = path.at(to), mid = path.at((from + to) * 0.5f);
    return std::abs(a.heading - b.heading) < 1e-3f && std::abs(a.heading - mid.heading) < 1e-3f;
}

void straightGuide(GameObject& piece, const char* name, const TrackPath& path, float from, float to, float x0,
                   float x1) {
    const TrackPoint mid = path.at((from + to) * 0.5f);
    GameObject& g = piece.createChild(name);
    const float bottom = -0.2f;
    // The box is centred on its object, so both offsets are midpoints: the left guide spans -1.08
    // to -0.83 and sits at -0.955, and its height from -0.2 to 0.85 puts the middle at 0.325.
    g.transform().setPosition(mid.position + TrackPath::rightOf(mid.tangent) * ((x0 + x1) * 0.5f) +
                              glm::vec3(0.0f, (bottom + TrackBuilder::kGuideHeight) * 0.5f, 0.0f));
    g.transform().setEulerAngles({0.0f, mid.heading, 0.0f});
    auto& box = g.addComponent<engine::BoxCollider>();
    box.setSize({x1 - x0, TrackBuilder::kGuideHeight - bottom, to - from});
    box.setFriction(0.0f);
}

}  // namespace

GameObject& TrackBuilder::buildPiece(GameObject& parent, const TrackPath& path, float from, float to,
                                     const std::string& name) {
    GameObject& piece = parent.createChild(name);
    const auto line = centreLine(path, from, to);
    if (straightBetween(path, from, to)) {
        straightGuide(piece, "LeftGuide", path, from, to, -kGuideInner - kGuideWidth, -kGuideInner);
        straightGuide(piece, "RightGuide", path, from, to, kGuideInner, kGuideInner + kGuideWidth);
    } else {
        guide(piece, "LeftGuide", line, -kGuideInner - kGuideWidth, -kGuideInner);
        guide(piece, "RightGuide", line, kGuideInner, kGuideInner + kGuideWidth);
    }
    rails(piece, line);
    return piece;
}

GameObject& TrackBuilder::buildRoute(engine::Scene& scene, const TrackPath& path, const std::string& name, float from,
                                     float to) {
    GameObject& root = scene.createObject(name);
    // A negative or too large end means the route's end, which is how the default of -1 lays the
    // whole route.
    if (to < 0.0f || to > path.length()) to = path.length();
    int index = 0;
    // The last piece takes what is left: 100 m gives pieces of 40, 40 and 20. The small tolerance
    // stops rounding from adding a sliver at the end, and a start at or past the end leaves the
    // root empty.
    for (float d = from; d < to - 1e-3f; d += kPieceLength)
        buildPiece(root, path, d, std::min(to, d + kPieceLength), "Piece" + std::to_string(++index));
    return root;
}

// Taking both position and heading from the main line makes the branch leave without a step or a
// kink.
TrackRoute TrackBuilder::branchRoute(const TrackPath& main, float at, std::vector<TrackSegment> segments) {
    const TrackPoint p = main.at(at);
    return TrackRoute{p.position, p.heading, std::move(segments)};
}

TrackChangeHandler& TrackBuilder::buildSwitch(engine::Scene& scene, const TrackPath& main, float at,
                                              const TrackPath& branch, const std::string& name) {
    GameObject& root = scene.createObject(name);
    // The switch's first child is the marker on the points that shows it is not yet
    // thrown; throwing the switch takes it away.
    const TrackPoint points = main.at(at);
    GameObject& marker = root.createChild("Indicator");
    marker.transform().setPosition(points.position + glm::vec3(0.0f, 0.05f, 0.0f));
    marker.transform().setEulerAngles({0.0f, points.heading, 0.0f});
    marker.addComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::meshes::box({1.2f, 0.06f, 2.5f}, glm::u8vec4(250, 200, 40, 255))),
        engine::Material::lit(glm::vec4(1.0f)));
    // The same stretch is measured differently on each leg: from the fork's distance on the main
    // line, but from 0 on the branch, whose own route begins at the fork. Each is cut short if its
    // route ends sooner.
    GameObject& straight = buildPiece(root, main, at, std::min(main.length(), at + kSwitchLength), "Straight");
    GameObject& diverging = buildPiece(root, branch, 0.0f, std::min(branch.length(), kSwitchLength), "Branch");
    auto& handler = root.addComponent<TrackChangeHandler>();
    handler._CurrentTrack = &straight;
    handler._NewTrack = &diverging;
    return handler;
}

GameObject& TrackBuilder::buildGround(engine::Scene& scene, const glm::vec3& centre, const glm::vec2& size) {
    GameObject& ground = scene.createObject("Ground");
    // The box is 1 m thick, so a middle at -0.5 puts its top at 0. The height of centre is
    // ignored, and size.y becomes the extent along Z.
    ground.transform().setPosition({centre.x, -0.5f, centre.z});
    auto& box = ground.addComponent<engine::BoxCollider>();
    box.setSize({size.x, 1.0f, size.y});
    // The grip comes from here, in contrast to the guides, which have zero friction and only hold
    // the wheels sideways.
    box.setFriction(1.0f);
    return ground;
}
