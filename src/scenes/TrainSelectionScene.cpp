/*
 * Builds the scene named "TrainSelection" in one of two forms. The full form lays out the depot,
 * places every train of the catalogue on its own track as a still exhibit, then sets up the
 * camera, the spotlight and the page, and links them by pointers. The list made by trains ties
 * these together: its order is the train index, and the camera's opening view, the light and the
 * page handler are all fed from it. The short form holds one component that stores a chosen train
 * and moves on to the loading scene.
 */
#include "scenes/TrainSelectionScene.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "audio/SoundControllerSetup.h"
#include "camera/CameraMath.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Resources.h"
#include "scenes/LevelOutdoors.h"
#include "scenes/TrainShowcase.h"
#include "scenes/TrainSelectionSceneInterface.h"
#include "selection/SelectionTrainScript.h"
#include "selection/TrainSelectionCamera.h"
#include "selection/TrainSelectionHandler.h"
#include "simulation/TrackBuilder.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainCollisionHandler.h"
#include "simulation/TrainEntry.h"
#include "simulation/TrainMovementScript.h"
#include "simulation/TrainWheels.h"
#include "simulation/TrainWheelsScript.h"
#include "state/GlobalVariables.h"

namespace {

using engine::GameObject;

// The depot: one track per train, side by side, every train facing the camera; the
// next train stands to the right of the one on show as the camera sees them.
constexpr float kTrackSpacing = -14.0f;
// A route starts at z = 11 - 90 = -79, and the buffer stops stand at z = 11. The trains are placed
// at z = 8, just behind them.
constexpr float kTrackLength = 90.0f;
// Where the camera looks at a train from and what it looks at, in the train's space
// (forward +Z, the engine's front at z = 0).
const glm::vec3 kFrontView{5.6f, 3.4f, 12.5f};
// With a train placed unrotated at z = 8, the view point lies at z = 20.5 and the target at z = 3,
// so the camera looks back along the train from ahead of it and to one side.
const glm::vec3 kEngineTarget{0.0f, 2.0f, -5.0f};

// The globals are written before loadScene, so the choice is already in place when the loading
// scene comes up.
class PickTrain : public engine::Component {
public:
    explicit PickTrain(int train) : train_(train) {}
    void start() override {
        GlobalVariables::mCurrentScene = eCURRENT_SCENE::TrainSelection;
        GlobalVariables::i_CurrentTrainSelected = train_;
        GlobalVariables::sSceneToBeLoaded = "GreenIland_theme";
        runtime().loadScene("LoadingScene");
    }

private:
    int train_;
};

// The mesh is taken by value and moved into shared storage for the renderer, so a caller can pass
// a temporary. `at` is relative to the parent.
void solid(GameObject& parent, const std::string& name, engine::Mesh mesh, glm::vec3 colour, glm::vec3 at) {
    GameObject& o = parent.createChild(name);
    o.transform().setLocalPosition(at);
    o.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)),
                                         engine::Material::lit(glm::vec4(colour, 1.0f)));
}

// What makes the yard a depot: a door in the shed behind every track, windows above
// them, lamp posts between the tracks and a turntable ring round the train on show.
void depotDressing(GameObject& yard) {
    using engine::meshes::MeshPart;
    // This works out at z = -88. It matches the shed in depot, whose centre is at -94 and whose
    // depth is 12; move one and the other must follow, or the doors float or sink into the wall.
    const float front = -kTrackLength + 2.0f;  // the shed's face
    const engine::Mesh door = engine::meshes::box({6.0f, 8.0f, 0.3f}, {40, 34, 32, 255});
    const engine::Mesh doorFrame = engine::meshes::box({7.0f, 0.6f, 0.4f}, {236, 226, 200, 255});
    const engine::Mesh window = engine::meshes::box({2.2f, 1.6f, 0.2f}, {120, 170, 210, 255});
    const engine::Mesh post = engine::meshes::cylinder(0.12f, 6.0f, 8, -1.0f, {60, 62, 70, 255});
    const engine::Mesh lamp = engine::meshes::box({0.9f, 0.25f, 0.5f}, {255, 240, 190, 255});
    const engine::Mesh stripe = engine::meshes::box({0.25f, 0.02f, kTrackLength}, {238, 200, 60, 255});
    // The parts hold pointers to the local meshes above, so those meshes must stay alive until
    // merge has run at the end.
    std::vector<MeshPart> parts;
    auto at = [](glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); };
    for (int i = 0; i < 10; ++i) {
        const float x = kTrackSpacing * static_cast<float>(i);
        parts.push_back({&door, at({x, 4.0f, front}), std::nullopt});
        parts.push_back({&doorFrame, at({x, 8.2f, front + 0.1f}), std::nullopt});
        for (float dx : {-2.0f, 2.0f}) parts.push_back({&window, at({x + dx, 11.0f, front + 0.1f}), std::nullopt});
        // Half a spacing past the track: -7 for the first, -133 for the tenth, so the last post
        // stands beyond the last track.
        const float between = x + kTrackSpacing * 0.5f;
        // The post is 6 high and centred at 3, so it stands from 0 to 6, with the lamp box sitting
        // across its top.
        parts.push_back({&post, at({between, 3.0f, -30.0f}), std::nullopt});
        parts.push_back({&lamp, at({between, 6.1f, -30.0f}), std::nullopt});
        for (float side : {-1.0f, 1.0f})
            parts.push_back({&stripe, at({x + side * 3.2f, -0.24f, 10.0f - kTrackLength / 2.0f}), std::nullopt});
    }
    GameObject& o = yard.createChild("DepotDressing");
    // Everything is merged into one mesh with one renderer. The material is white so that the
    // colours given to the separate boxes and posts show unchanged.
    o.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::meshes::merge(parts)),
                                         engine::Material::lit(glm::vec4(1.0f)));
}

void depot(engine::Scene& scene) {
    GameObject& yard = scene.createObject("Depot");
    // The spacing is negative, hence the abs: 14 * 10 + 60 gives a yard 200 wide.
    const float width = std::abs(kTrackSpacing) * 10.0f + 60.0f;
    // Halfway between track 0 at x = 0 and track 9 at x = -126, which is -63.
    const float middle = kTrackSpacing * 4.5f;
    // The ground layers are kept at different heights so that they do not flicker through each
    // other: grass at -0.32, the top of the apron at -0.25, and the painted stripes resting on
    // that from -0.25 to -0.23.
    solid(yard, "Grass", engine::meshes::plane({width + 400.0f, 600.0f}), {0.42f, 0.66f, 0.30f},
          {middle, -0.32f, -40.0f});
    solid(yard, "Apron", engine::meshes::box({width, 0.1f, kTrackLength + 20.0f}), {0.62f, 0.60f, 0.56f},
          {middle, -0.3f, 10.0f - kTrackLength / 2.0f});
    // The shed at the back of the yard, and a buffer stop at the front of every track.
    solid(yard, "Shed", engine::meshes::box({width, 14.0f, 12.0f}), {0.72f, 0.34f, 0.26f},
          {middle, 7.0f, -kTrackLength - 4.0f});
    // The roof is 1.2 thick and centred at 14.6, so its underside meets the shed's top at 14. It
    // reaches 2 past the shed at each end and 1.5 at front and back.
    solid(yard, "ShedRoof", engine::meshes::box({width + 4.0f, 1.2f, 15.0f}), {0.30f, 0.32f, 0.36f},
          {middle, 14.6f, -kTrackLength - 4.0f});
    depotDressing(yard);
    // The x here must match the one trains uses for the same index, or a train stands beside its
    // rails. Object names count from 1, so track 0 is "DepotTrack1".
    for (int i = 0; i < 10; ++i) {
        const float x = kTrackSpacing * static_cast<float>(i);
        TrackRoute route;
        route.start = {x, 0.0f, 11.0f - kTrackLength};
        route.segments.push_back({TrackSegment::Kind::Straight, kTrackLength});
        TrackBuilder::buildRoute(scene, TrackPath(route), "DepotTrack" + std::to_string(i + 1));
        solid(yard, "BufferStop" + std::to_string(i + 1), engine::meshes::box({2.4f, 1.1f, 0.6f}),
              {0.85f, 0.22f, 0.18f}, {x, 0.55f, 11.0f});
    }
}

// A train to look at: its bodies stand still and its driving logic stays off.
void standStill(GameObject& train) {
    // A kinematic body is not moved by gravity or contacts, so the train keeps the place it was
    // built at.
    for (auto* body : train.getComponentsInChildren<engine::Rigidbody>(true)) body->setIsKinematic(true);
    for (auto* c : train.getComponentsInChildren<TrainMovementScript>(true)) c->setEnabled(false);
    for (auto* c : train.getComponentsInChildren<TrainWheels>(true)) c->setEnabled(false);
    for (auto* c : train.getComponentsInChildren<TrainWheelsScript>(true)) c->setEnabled(false);
    for (auto* c : train.getComponentsInChildren<TrainCollisionHandler>(true)) c->setEnabled(false);
}

// Gives the TrainShowcase its handles on the train's parts: the objects named "Body" that carry a
// renderer, the lights, and a steam emitter if there is a chimney.
void showcase(GameObject& train, int index) {
    auto& show = train.addComponent<TrainShowcase>();
    show.trainIndex = index;
    for (auto* renderer : train.getComponentsInChildren<engine::MeshRenderer>(true))
        if (renderer->gameObject().name() == "Body") show.bodies.push_back(&renderer->gameObject());
    show.lamps = train.getComponentsInChildren<engine::Light>(true);
    GameObject* engineObject = train.findChild("Engine");
    GameObject* chimney = engineObject ? engineObject->findChild("Chimney") : nullptr;
    // A train without an "Engine" child, or whose engine has no "Chimney", is still a full
    // exhibit; it just gets no steam emitter.
    if (!chimney) return;
    GameObject& puffs = chimney->createChild("Steam");
    puffs.transform().setLocalPosition({0.0f, 0.7f, 0.0f});
    engine::ParticleSettings steam;
    steam.looping = true;
    steam.duration = 1.0f;
    // The rate starts at zero, so the looping emitter gives off nothing by itself. The pointer
    // kept in show.steam is the way to it later.
    steam.emissionRate = 0.0f;
    steam.lifetime = 1.8f;
    steam.lifetimeRandomness = 0.25f;
    steam.startSpeed = 1.6f;
    steam.speedRandomness = 0.3f;
    steam.startSize = 0.45f;
    steam.endSize = 2.2f;
    steam.gravity = -0.4f;  // warm: it rises
    steam.drag = 0.6f;
    steam.coneAngle = 12.0f;
    steam.maxParticles = 40;
    // Opacity runs from 0.85 down to 0 over a puff's life, so it thins out instead of vanishing at
    // full size.
    steam.colourOverLife = {{0.0f, {0.95f, 0.95f, 0.97f, 0.85f}}, {1.0f, {0.85f, 0.86f, 0.9f, 0.0f}}};
    show.steam = &puffs.addComponent<engine::ParticleSystem>(steam);
}

// Returns one script per train in catalogue order, so entry i is train i. If the catalogue cannot
// be loaded the list is empty, and the scene is still built, without trains.
std::vector<SelectionTrainScript*> trains(engine::Scene& scene) {
    TrainCatalogue catalogue;
    std::string error;
    std::vector<SelectionTrainScript*> out;
    if (!catalogue.load(engine::Resources::shared(), error)) {
        spdlog::error("train selection: {}", error);
        return out;
    }
    for (int i = 0; i < TrainCatalogue::kTrainCount; ++i) {
        const glm::vec3 at{kTrackSpacing * static_cast<float>(i), 0.0f, 8.0f};
        // glm's quaternion constructor takes w first, so this is no rotation at all.
        GameObject& train = TrainBuilder::build(scene, catalogue.train(i), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        standStill(train);
        // The view point and the target are children of the train, so their offsets are in its
        // space; the scene reads their world positions when it aims the camera.
        GameObject& view = train.createChild("TrainFrontViewCameraPos");
        view.transform().setLocalPosition(kFrontView);
        GameObject& look = train.createChild("TrainEngineTarget");
        look.transform().setLocalPosition(kEngineTarget);
        auto& script = train.addComponent<SelectionTrainScript>();
        script.TrainFrontViewCameraPos = &view;
        script.TrainEngineTarget = &look;
        showcase(train, i);
        out.push_back(&script);
    }
    return out;
}

}  // namespace

void registerTrainSelectionScene(engine::SceneRegistry& registry) {
    registry.add("TrainSelection", [](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        BuildSoundController(scene, engine::AudioClips::shared());
        GameObject& eye = buildLevelOutdoors(scene);
        depot(scene);
        auto shown = trains(scene);

        GameObject& overview = scene.createObject("StaticCameraPos");
        overview.transform().setPosition({kTrackSpacing * 4.5f, 18.0f, 60.0f});
        auto& camera = eye.addComponent<TrainSelectionCamera>();
        camera._StaticPos = &overview;
        // The camera opens where it looks at the train on show, so the page opens on it.
        const int selected = std::clamp(GlobalVariables::i_CurrentTrainSelected, 0, TrainCatalogue::kTrainCount - 1);
        // The list holds either every train or none, so this test fails only when the catalogue
        // did not load. The camera then starts at the overview point.
        if (selected < static_cast<int>(shown.size())) {
            const glm::vec3 from =
                shown[static_cast<std::size_t>(selected)]->TrainFrontViewCameraPos->transform().position();
            const glm::vec3 to = shown[static_cast<std::size_t>(selected)]->TrainEngineTarget->transform().position();
            eye.transform().setPosition(from);
            eye.transform().setRotation(camera_math::lookRotation(from, to, eye.transform().rotation()));
        } else {
            eye.transform().setPosition(overview.transform().position());
        }

        // The lamp over the train on show.
        GameObject& lampObject = scene.createObject("ShowroomLight");
        // Starts over train 0, a little ahead of it: the train stands at z = 8 and the lamp hangs
        // at z = 14.
        lampObject.transform().setPosition({0.0f, 16.0f, 14.0f});
        lampObject.transform().setEulerAngles({62.0f, 180.0f, 0.0f});
        auto& spot = lampObject.addComponent<engine::Light>(engine::LightType::Spot, glm::vec3(1.0f, 0.95f, 0.85f), 1.6f);
        spot.range = 40.0f;
        spot.spotAngle = 45.0f;
        auto& follow = lampObject.addComponent<ShowroomLight>();
        // This must come before the list is moved into the page below, which leaves `shown` with
        // nothing to rely on.
        for (auto* t : shown) follow.trains.push_back(&t->gameObject());

        auto& page = scene.createObject("TrainSelectionHandler").addComponent<TrainSelectionHandler>();
        page._cameraScr = &camera;
        page._selectionTrainScrs = std::move(shown);
        // The interface is built last because it fills in the page's fields; the fade it returns
        // goes to the camera.
        camera._FadeAnimation = &buildTrainSelectionInterface(scene, page);
    });
}

// The index is captured by value, so it is still there when the scene is built, after this call
// has returned.
void registerDirectTrainSelection(engine::SceneRegistry& registry, int trainIndex) {
    registry.add("TrainSelection", [trainIndex](engine::SceneBuild& build) {
        build.scene().createObject("TrainSelection").addComponent<PickTrain>(trainIndex);
    });
}
