/*
 * Registers a scene under a fixed name, with a callback that builds it entirely in code. The
 * callback makes the environment, sun and camera, then the track, scenery and train, and lastly
 * the overlay object. Most meshes go through addMesh, which wraps them and places them in the
 * scene or under a parent. The overlay holds a texture and a drawing callback on the renderer from
 * onEnable to onDisable. Some numbers are shared between functions, such as the bend of the line
 * and the layer of the trees, and must change together.
 */
#include "engine/render/RenderCheckScene.h"

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Draws the panel and a station board beside it over the 3D view while enabled.
class RenderCheckOverlay : public Component {
public:
    void onEnable() override {
        renderer_ = Renderer::of(runtime());
        if (!renderer_) return;  // headless: nothing to draw on
        board_ = renderer_->createTexture(textures::stationBoard(256, 64, "RENDER CHECK"));
        // The callback keeps `this`, so it has to be removed before the component goes away. It
        // asks for the panel rectangle on every draw, which lets the overlay follow a change of
        // output size.
        drawer_ = renderer_->addOverlayDrawer([this](Renderer& r) {
            const glm::vec4 rect = renderCheckPanelRect(r.outputSize());
            Quad2D quads[2];
            quads[0].min = {rect.x, rect.y};
            quads[0].max = {rect.z, rect.w};
            quads[0].colour = kRenderCheckPanelColour;
            quads[1].min = {rect.z + 16.0f, rect.y};
            // Four times as wide as the panel is high, matching the 256 x 64 texture so the
            // letters are not stretched.
            quads[1].max = {rect.z + 16.0f + 4.0f * (rect.w - rect.y), rect.w};
            quads[1].texture = board_;
            r.drawQuads2D(quads);
        });
    }
    void onDisable() override {
        // The renderer may already be gone (it goes before the runtime tears scenes down).
        if (!renderer_ || Renderer::of(runtime()) != renderer_) return;
        // The callback goes before its texture, so it can't be left drawing with a destroyed one.
        // Clearing the pointer afterwards makes a second call do nothing.
        renderer_->removeOverlayDrawer(drawer_);
        renderer_->destroyTexture(board_);
        renderer_ = nullptr;
    }

private:
    Renderer* renderer_ = nullptr;
    TextureHandle board_;
    int drawer_ = 0;
};

MaterialPtr litColour(float r, float g, float b) { return Material::lit(glm::vec4(r, g, b, 1.0f)); }

// The position is local to `parent` when one is given. Every call wraps its mesh in a new shared
// Mesh, so objects meant to share one must add their renderer directly, as the trees do.
GameObject& addMesh(Scene& scene, const char* name, Mesh mesh, MaterialPtr material, glm::vec3 position,
                    GameObject* parent = nullptr) {
    GameObject& o = parent ? parent->createChild(name) : scene.createObject(name);
    o.transform().setLocalPosition(position);
    o.addComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(material));
    return o;
}

std::vector<glm::vec3> trackPath() {
    // Straight out of the station, then a long easy bend to the right.
    std::vector<glm::vec3> path;
    // 41 points 7.5 apart, from z = -30 to 270.
    for (int k = 0; k <= 40; ++k) {
        const float z = -30.0f + static_cast<float>(k) * 7.5f;
        // The square starts with no slope at z = 20, so the bend leaves the straight without a
        // kink. It reaches 12 units at z = 120 and 75 at the far end. buildScenery repeats this
        // formula for the trees.
        const float bend = z > 20.0f ? (z - 20.0f) * (z - 20.0f) * 0.0012f : 0.0f;
        path.emplace_back(bend, 0.0f, z);
    }
    return path;
}

void buildTrack(Scene& scene) {
    const auto path = trackPath();
    const glm::vec2 ballast[] = {{-1.8f, 0.0f}, {-1.2f, 0.3f}, {1.2f, 0.3f}, {1.8f, 0.0f}};
    meshes::ExtrudeOptions bed;
    bed.colour = {150, 135, 120, 255};
    // Raised by 0.01 so that the lower edges don't share a plane with the ground at y = 0 and
    // flicker.
    addMesh(scene, "Ballast", meshes::extrude(ballast, path, bed), litColour(1, 1, 1), {0, 0.01f, 0});

    const Mesh sleeper = meshes::box({2.4f, 0.12f, 0.28f}, {110, 78, 52, 255});
    std::vector<glm::vec3> raised;
    // The heights stack up: sleepers 0.12 high and centred at 0.36 reach from 0.30 to 0.42, from
    // the shoulder of the ballast profile to the foot of the rails.
    for (auto p : path) raised.push_back(p + glm::vec3(0, 0.36f, 0));
    addMesh(scene, "Sleepers", meshes::repeatAlong(sleeper, raised, 0.75f), litColour(1, 1, 1), {0, 0, 0});

    meshes::ExtrudeOptions steel;
    steel.closedProfile = true;
    steel.caps = true;
    steel.colour = {170, 172, 180, 255};
    std::vector<Mesh> rails;
    for (float side : {-0.72f, 0.72f}) {
        const glm::vec2 rail[] = {
            {side - 0.05f, 0.56f}, {side + 0.05f, 0.56f}, {side + 0.05f, 0.42f}, {side - 0.05f, 0.42f}};
        rails.push_back(meshes::extrude(rail, path, steel));
    }
    // The parts point into `rails`, so they are made only after both rails are in; a growing
    // vector would move its elements.
    const meshes::MeshPart parts[] = {{&rails[0], glm::mat4(1.0f), std::nullopt},
                                      {&rails[1], glm::mat4(1.0f), std::nullopt}};
    addMesh(scene, "Rails", meshes::merge(parts), litColour(1, 1, 1), {0, 0, 0});

    // Platform with a name board.
    const glm::vec2 block[] = {{-2.0f, 1.0f}, {2.0f, 1.0f}, {2.0f, 0.0f}, {-2.0f, 0.0f}};
    // The block is 4 wide, so its near edge is at x = -2.2, 0.4 clear of the ballast. It ends at z
    // = 10, before the bend begins, and can therefore be a plain straight run.
    const glm::vec3 platformPath[] = {{-4.2f, 0, -28}, {-4.2f, 0, 10}};
    meshes::ExtrudeOptions concrete;
    concrete.closedProfile = true;
    concrete.caps = true;
    concrete.colour = {205, 200, 190, 255};
    addMesh(scene, "Platform", meshes::extrude(block, platformPath, concrete), litColour(1, 1, 1), {0, 0, 0});
    auto board = std::make_shared<Texture>(textures::stationBoard(256, 64, "GREEN VALLEY"), "StationBoard");
    GameObject& sign = addMesh(scene, "StationBoard", meshes::box({4.0f, 1.0f, 0.1f}),
                               Material::lit(glm::vec4(1.0f), board), {-5.5f, 3.2f, 0.0f});
    sign.transform().setLocalEulerAngles({0, 90, 0});
    // The post is 2.7 high around y = 1.35, so it ends where the lower edge of the board begins,
    // 3.2 - 0.5.
    addMesh(scene, "BoardPost", meshes::cylinder(0.08f, 2.7f, 6), litColour(0.3f, 0.3f, 0.32f), {-5.5f, 1.35f, 0});

    // Speed-limit sign by the line.
    auto limit = std::make_shared<Texture>(textures::speedLimitSign(128, 60), "SpeedLimit60");
    auto face = Material::lit(glm::vec4(1.0f), limit);
    // The corners of the sign picture are transparent; without blending they would show as a
    // square around the disc.
    face->blend = BlendMode::Alpha;
    face->doubleSided = true;
    GameObject& disc = addMesh(scene, "SpeedLimit", meshes::plane({1.2f, 1.2f}), face, {2.8f, 2.6f, 14.0f});
    // The plane lies flat, as the ground does, so a quarter turn about x stands it upright. Its
    // lower edge is then at 2.6 - 0.6 = 2.0, the top of the post.
    disc.transform().setLocalEulerAngles({-90, 180, 0});
    addMesh(scene, "SpeedLimitPost", meshes::cylinder(0.06f, 2.0f, 6), litColour(0.6f, 0.6f, 0.62f),
            {2.8f, 1.0f, 14.0f});
}

void buildScenery(Scene& scene) {
    auto grass = std::make_shared<Texture>(textures::speckle(128, {96, 160, 72, 255}, 14, 7), "Grass");
    auto ground = Material::lit(glm::vec4(1.0f), grass);
    addMesh(scene, "Ground", meshes::plane({600, 600}, 1, 1, {60, 60}), ground, {0, 0, 100});

    const Mesh wall = meshes::box({1, 1, 1});
    const Mesh roof = meshes::cylinder(0.75f, 0.6f, 4, 0.0f);
    struct House {
        glm::vec3 at;
        glm::vec3 size;
        glm::u8vec4 colour;
    };
    const House houses[] = {{{-11, 0, 4}, {5, 4, 6}, {236, 222, 196, 255}},
                            {{-12, 0, 20}, {6, 6, 5}, {180, 205, 230, 255}},
                            {{10, 0, 8}, {4, 3, 4}, {240, 200, 150, 255}},
                            {{22, 0, 60}, {7, 5, 7}, {230, 230, 230, 255}}};
    int n = 0;
    for (const House& h : houses) {
        // The last written transform applies first: the unit box is scaled, then lifted by half
        // its height so that the house stands on y = 0.
        const glm::mat4 body = glm::scale(glm::translate(glm::mat4(1.0f), {0, h.size.y * 0.5f, 0}), h.size);
        // The roof is 0.6 high before scaling and 0.3 of the wall height after it, so half of that
        // is added to rest it on the walls. For a wall of 4 it spans 4 to 5.2.
        glm::mat4 top = glm::translate(glm::mat4(1.0f), {0, h.size.y + 0.3f * h.size.y * 0.5f, 0});
        top = glm::rotate(top, glm::radians(45.0f), {0, 1, 0});
        top = glm::scale(top, {h.size.x * 0.95f, h.size.y * 0.5f, h.size.z * 0.95f});
        const meshes::MeshPart parts[] = {{&wall, body, h.colour}, {&roof, top, glm::u8vec4(190, 70, 55, 255)}};
        addMesh(scene, ("House" + std::to_string(n++)).c_str(), meshes::merge(parts), litColour(1, 1, 1), h.at);
    }

    const Mesh crown = meshes::cylinder(1.4f, 3.2f, 7, 0.0f, {60, 130, 60, 255});
    const Mesh trunk = meshes::cylinder(0.22f, 1.2f, 5, -1.0f, {120, 85, 55, 255});
    const meshes::MeshPart treeParts[] = {{&crown, glm::translate(glm::mat4(1.0f), {0, 2.6f, 0}), std::nullopt},
                                          {&trunk, glm::translate(glm::mat4(1.0f), {0, 0.6f, 0}), std::nullopt}};
    // All 24 trees share this mesh and one material. The trunk reaches up to 1.2 and the crown
    // starts at 1.0, so no gap shows between them.
    auto tree = std::make_shared<Mesh>(meshes::merge(treeParts));
    auto treeMaterial = litColour(1, 1, 1);
    for (int k = 0; k < 24; ++k) {
        const float z = -10.0f + static_cast<float>(k) * 9.0f;
        // Even trees stand on the negative side and odd ones on the positive, 7 to 15 units from
        // the line, with the track's bend added so none ends up on the rails. Tree 10, at z = 80,
        // gets -8 + 4.32 = -3.68 where the track is at 4.32.
        const float x = (k % 2 == 0 ? -1.0f : 1.0f) * (7.0f + static_cast<float>((k * 37) % 9)) +
                        (z > 20.0f ? (z - 20.0f) * (z - 20.0f) * 0.0012f : 0.0f);
        GameObject& t = scene.createObject("Tree" + std::to_string(k));
        t.setLayer(9);  // scenery detail: the camera stops drawing it further out
        t.transform().setLocalPosition({x, 0, z});
        t.addComponent<MeshRenderer>(tree, treeMaterial);
    }
}

void buildTrain(Scene& scene) {
    GameObject& train = scene.createObject("Train");
    // 0.56 is the top of the rails; wheels of radius 0.5 centred 0.5 above it just touch them.
    train.transform().setLocalPosition({0, 0.56f, -4});
    const Mesh body = meshes::box({2.6f, 2.6f, 11.0f}, {210, 48, 40, 255});
    const Mesh cab = meshes::box({2.7f, 1.1f, 2.8f}, {245, 205, 60, 255});
    const Mesh window = meshes::box({2.75f, 0.6f, 1.6f}, {40, 60, 80, 255});
    const Mesh wheel = meshes::cylinder(0.5f, 0.2f, 10, -1.0f, {40, 40, 46, 255});
    // The cab rests on the body's top at 3.2. The window block is 0.15 wider than the body, so it
    // shows on both sides without sharing a surface with it. The parts hold pointers to the local
    // meshes, which must outlive the merge.
    std::vector<meshes::MeshPart> parts = {{&body, glm::translate(glm::mat4(1.0f), {0, 1.9f, 0}), std::nullopt},
                                           {&cab, glm::translate(glm::mat4(1.0f), {0, 3.75f, -3.6f}), std::nullopt},
                                           {&window, glm::translate(glm::mat4(1.0f), {0, 2.6f, 4.2f}), std::nullopt}};
    for (float z : {-4.0f, -1.5f, 1.5f, 4.0f})
        for (float x : {-1.2f, 1.2f}) {
            glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, 0.5f, z});
            // Cylinders stand upright, so each is turned about z to lay its axle across the track,
            // before the translation moves it into place.
            parts.push_back({&wheel, glm::rotate(m, glm::radians(90.0f), {0, 0, 1}), std::nullopt});
        }
    addMesh(scene, "Body", meshes::merge(parts), litColour(1, 1, 1), {0, 0, 0}, &train);

    GameObject& lamp = train.createChild("Headlight");
    // Relative to the train: the body ends at z = 5.5, so the lamp sits just in front of it.
    lamp.transform().setLocalPosition({0, 2.2f, 5.7f});
    auto& light = lamp.addComponent<Light>(LightType::Spot, glm::vec3(1.0f, 0.95f, 0.8f), 2.5f);
    light.range = 30.0f;
    light.spotAngle = 40.0f;

    GameObject& chimney = train.createChild("Smoke");
    chimney.transform().setLocalPosition({0, 3.4f, 3.5f});
    chimney.addComponent<ParticleSystem>(ParticleSystem::smoke());
}

}  // namespace

glm::vec4 renderCheckPanelRect(glm::ivec2 size) {
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    // Whole pixels keep the panel's edges sharp. An output of 1920 x 1080 gives a pad of 43 and a
    // panel of 346 x 108, so the result is (43, 929, 389, 1037).
    const float pad = std::round(h * 0.04f), panelW = std::round(w * 0.18f), panelH = std::round(h * 0.10f);
    return {pad, h - pad - panelH, pad + panelW, h - pad};
}

void registerRenderCheckScene(SceneRegistry& registry) {
    registry.add(kRenderCheckSceneName, [](SceneBuild& build) {
        Scene& scene = build.scene();
        GameObject& air = scene.createObject("Environment");
        air.addComponent<Environment>();

        GameObject& sun = scene.createObject("Sun");
        sun.transform().setLocalEulerAngles({48, -35, 0});
        auto& light = sun.addComponent<Light>(LightType::Directional, glm::vec3(1.0f, 0.92f, 0.78f), 1.05f);
        light.castShadows = true;

        GameObject& eye = scene.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setLocalPosition({5.5f, 5.0f, -20.0f});
        eye.transform().setLocalEulerAngles({12, -8, 0});
        auto& camera = eye.addComponent<Camera>();
        camera.fieldOfView = 60.0f;
        camera.farClipPlane = 600.0f;
        std::array<float, Camera::kLayerCount> distances{};
        // Index 9 is the layer buildScenery gives the trees, so the two must stay equal.
        distances[9] = 150.0f;
        camera.setLayerCullDistances(distances);

        buildTrack(scene);
        buildScenery(scene);
        buildTrain(scene);
        scene.createObject("Overlay").addComponent<RenderCheckOverlay>();
    });
}

}  // namespace engine
