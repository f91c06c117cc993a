/*
 * Furnishes a level's line with track, switches, path lights, signals and crossings. Layout
 * distances become poses through path.at, and parts are then placed by offsets in a frame where +X
 * is right of the line and +Z the driving direction. Trigger volumes go under `triggers` and carry
 * components that point at the objects they work on, so those objects have to outlive them.
 * buildTrack must run before buildDevices, which looks up the Switches object made there and
 * without it adds no volumes for putting out the path lights.
 */
#include "simulation/TracksideBuilder.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/OnTriggerFunctionalities.h"
#include "simulation/PathEnabler_arj.h"
#include "simulation/TrackBuilder.h"
#include "simulation/TrackChangeHandler.h"
#include "simulation/TrackChangerIndicator.h"
#include "simulation/TrainSignalController.h"
#include "simulation/TriggerPropertiesForTrain.h"

namespace {

using engine::GameObject;

constexpr glm::u8vec4 kPostColour{70, 70, 78, 255};
constexpr glm::u8vec4 kBoardColour{30, 32, 38, 255};
constexpr glm::u8vec4 kArmColour{200, 36, 32, 255};
constexpr glm::u8vec4 kStripeColour{245, 245, 240, 255};
constexpr glm::u8vec4 kHeadColour{24, 26, 30, 255};
constexpr glm::u8vec4 kHeadRimColour{245, 245, 240, 255};
constexpr glm::u8vec4 kGateColour{240, 240, 240, 255};
constexpr glm::u8vec4 kRoadColour{72, 72, 76, 255};
constexpr glm::u8vec4 kBufferColour{200, 40, 40, 255};

GameObject& solid(GameObject& parent, const std::string& name, engine::Mesh mesh, const glm::vec3& at,
                  engine::MaterialPtr material = engine::Material::lit(glm::vec4(1.0f))) {
    GameObject& o = parent.createChild(name);
    o.transform().setLocalPosition(at);
    o.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)), std::move(material));
    return o;
}

engine::MaterialPtr glowing(glm::vec4 colour, glm::vec3 glow) {
    auto m = engine::Material::lit(colour);
    m->emission = glow;
    return m;
}

// The route from `at` on, as a route of its own (the branch leg of a switch there).
TrackRoute routeFrom(const TrackPath& path, float at) {
    std::vector<TrackSegment> rest;
    float start = 0.0f;
    for (const TrackSegment& s : path.route().segments) {
        const float arc = s.arcLength();
        // Segments ending at or before `at` are dropped; the 1 mm margin keeps a fork on a joint
        // from leaving a sliver of the segment before it.
        if (start + arc > at + 1e-3f) {
            TrackSegment part = s;
            // Zero for segments after the fork, which are kept whole. A curve keeps its radius and
            // loses angle in proportion: one 100 m long turning 30 degrees, entered 30 m in,
            // leaves 21 degrees.
            const float skipped = std::max(0.0f, at - start);
            if (s.kind == TrackSegment::Kind::Straight)
                part.length = arc - skipped;
            else
                part.angle = s.angle * (arc - skipped) / arc;
            rest.push_back(part);
        }
        start += arc;
    }
    return TrackBuilder::branchRoute(path, at, std::move(rest));
}

void buildSwitch(GameObject& parent, const TrackPath& path, const LevelLayout::Switch& s, const std::string& name) {
    const TrackPoint fork = path.at(s.at);
    // The siding runs straight on from the fork, while the branch is `path` itself from there on:
    // the level's own line takes the branch.
    const TrackPath siding(TrackRoute{fork.position, fork.heading, {{TrackSegment::Kind::Straight, s.siding}}});
    const TrackPath branch(routeFrom(path, s.at));
    engine::Scene& scene = parent.scene();
    TrackChangeHandler& handler = TrackBuilder::buildSwitch(scene, siding, 0.0f, branch, name);
    GameObject& root = handler.gameObject();
    root.setParent(&parent);
    // The first kSwitchLength metres belong to the switch, so just the remainder is laid here, and
    // a siding no longer than that needs none.
    if (s.siding > TrackBuilder::kSwitchLength)
        TrackBuilder::buildRoute(scene, siding, "Siding", TrackBuilder::kSwitchLength).setParent(&root);
    // The siding ends at a buffer stop.
    const TrackPoint end = siding.at(s.siding);
    // The 0.8 raises the box by half its height, so it stands at the level of the rail tops. The
    // collider below repeats the size and has to change with it.
    GameObject& buffer = solid(root, "Buffer", engine::meshes::box({3.0f, 1.6f, 0.8f}, kBufferColour),
                               end.position + glm::vec3(0.0f, 0.8f, 0.4f));
    buffer.transform().setEulerAngles({0.0f, end.heading, 0.0f});
    buffer.addComponent<engine::BoxCollider>().setSize({3.0f, 1.6f, 0.8f});
    buffer.setTag("Obstacle");  // the wrong way ends in a crash
}

// buildWindows makes one pair and shares it among the level's windows, so a change to either
// material itself would show on all of them.
struct LightMaterials {
    engine::MaterialPtr red = glowing({0.85f, 0.08f, 0.06f, 1.0f}, {0.5f, 0.03f, 0.02f});
    engine::MaterialPtr green = glowing({0.2f, 1.0f, 0.35f, 1.0f}, {0.05f, 0.45f, 0.12f});
};

// The window's path lights on a board beside the line: straight on at the top, left
// and right below it, as the driver sees them.
GameObject& pathLights(GameObject& window, TrackChangerIndicator& indicator, const LightMaterials& materials) {
    GameObject& post =
        solid(window, "PathLightPost", engine::meshes::box({0.2f, 4.0f, 0.2f}, kPostColour), {2.6f, -0.2f, 0.0f});
    GameObject& board = post.createChild("PathLights");
    board.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
    // The board's +X runs along the line, so a light pulled to -X leans towards the driver.
    board.transform().setLocalEulerAngles({0.0f, -90.0f, 0.0f});
    // The 0.05 puts the front face at x = 0, so bulbs centred there stand half out of the board.
    solid(board, "Board", engine::meshes::box({0.1f, 1.4f, 1.4f}, kBoardColour), {0.05f, 0.1f, 0.0f});
    // The order is that of mDirection, which TrackChangerIndicator uses as an index. Turned by -90
    // degrees, the board has its +Z to the left of the line, hence +0.45 for Left.
    const glm::vec3 spots[3] = {{0.0f, 0.5f, 0.0f}, {0.0f, -0.1f, 0.45f}, {0.0f, -0.1f, -0.45f}};
    const char* names[3] = {"Straight", "Left", "Right"};
    const engine::Mesh bulb = engine::meshes::sphere(0.17f, 10, 6);
    for (std::size_t k = 0; k < 3; ++k) {
        indicator._PathIndicator[k] = &solid(board, names[k], bulb, spots[k], materials.red);
        indicator._RedMaterial[k] = materials.red;
        indicator._GreenMaterial[k] = materials.green;
    }
    // colorTag starts at 0, so the blinking begins with the green's own colour and the first flip
    // goes to the dark _color2.
    indicator._color1 = materials.green->colour;
    indicator._color2 = {0.04f, 0.25f, 0.08f, 1.0f};
    return board;
}

// Triggers and switches must both be in rising order of `at`, because nextSwitch is never moved
// back. With switches at 300 and 800, a window at 250 pairs with the first and one at 700 with the
// second.
void buildWindows(GameObject& triggers, const TrackPath& path, const LevelLayout& layout, GameObject* switches) {
    const LightMaterials materials;
    std::size_t nextSwitch = 0;
    int windowNo = 0, endNo = 0;
    for (const auto& t : layout.triggers) {
        if (t.kind == eTRIGGER_STATE::DirectionChangeDisable) {
            LevelWorldBuilder::volume(triggers, path, "SwitchWindowEnd" + std::to_string(++endNo), t.at, 2.0f,
                                      eTRIGGER_STATE::DirectionChangeDisable);
            continue;
        }
        const std::string n = std::to_string(++windowNo);
        GameObject& window = LevelWorldBuilder::volume(triggers, path, "SwitchWindow" + n, t.at - 1.0f, 2.0f,
                                                       eTRIGGER_STATE::DirectionChangeEnable);
        auto& props = *window.getComponent<TriggerPropertiesForTrain>();
        props.mDirection = t.direction;
        props.mb_IsFakeDirectionAvalaiable = t.fakeDirection.has_value();
        props.mFakeDirection = t.fakeDirection.value_or(eDIRECTION_TO_CHANGE::None);
        GameObject& lights = pathLights(window, window.addComponent<TrackChangerIndicator>(), materials);

        // Once the engine is on the branch the window's lights have done their work.
        while (nextSwitch < layout.switches.size() && layout.switches[nextSwitch].at < t.at) ++nextSwitch;
        // With no switch ahead, or no Switches object, the window keeps its lights and gets no
        // volume to put them out.
        if (!switches || nextSwitch >= layout.switches.size()) continue;
        const float past = layout.switches[nextSwitch].at + TrackBuilder::kSwitchLength + 5.0f;
        GameObject& swap = LevelWorldBuilder::volume(triggers, path, "OnBranch" + n, past, 2.0f, eTRIGGER_STATE::None);
        swap.addComponent<PathEnabler_arj>().DisablePaths.push_back(&lights);
    }
}

// The signal's head seen by the oncoming driver (its -Z side): a black board in a white
// rim, a hooded lens for each aspect, dark until lit, and the bracket from the post out
// to the arm's pivot at `armAt`.
engine::Mesh signalHead(glm::vec3 redAt, glm::vec3 greenAt, glm::vec3 armAt) {
    using engine::meshes::MeshPart;
    // Red has to be above green, as the height is their difference plus 0.75. With red at 3.7 and
    // green at 3.2 the board is 1.25 high around 3.45, which leaves 0.375 beyond either lens
    // centre.
    const glm::vec3 middle = (redAt + greenAt) * 0.5f;
    const float height = redAt.y - greenAt.y + 0.75f;
    const glm::mat4 facing = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    // Wider and taller than the board but thinner and set back by 0.02: its front is at -0.08 and
    // the board's at -0.12, so the rim shows as a border without covering the face.
    const engine::Mesh rim = engine::meshes::box({0.78f, height + 0.1f, 0.2f}, kHeadRimColour);
    const engine::Mesh board = engine::meshes::box({0.66f, height, 0.24f}, kHeadColour);
    const engine::Mesh hood = engine::meshes::box({0.46f, 0.05f, 0.34f}, kHeadColour);
    const engine::Mesh redLens = engine::meshes::cylinder(0.19f, 0.04f, 16, -1.0f, {70, 14, 12, 255});
    const engine::Mesh greenLens = engine::meshes::cylinder(0.19f, 0.04f, 16, -1.0f, {12, 56, 24, 255});
    const engine::Mesh bracket = engine::meshes::box({std::abs(armAt.x) + 0.1f, 0.14f, 0.14f}, kPostColour);
    std::vector<MeshPart> parts{{&rim, glm::translate(glm::mat4(1.0f), {middle.x, middle.y, 0.02f}), std::nullopt},
                                {&board, glm::translate(glm::mat4(1.0f), {middle.x, middle.y, 0.0f}), std::nullopt},
                                {&bracket, glm::translate(glm::mat4(1.0f), {armAt.x * 0.5f, armAt.y, armAt.z * 0.5f}),
                                 std::nullopt}};
    for (const auto& [at, lens] : {std::pair{redAt, &redLens}, std::pair{greenAt, &greenLens}}) {
        // The hood shades the lens from above and leans out towards the driver.
        parts.push_back({&hood, glm::translate(glm::mat4(1.0f), {at.x, at.y + 0.24f, -0.27f}), std::nullopt});
        // Just x and y of `at` are used. The lens front is at -0.15, which leaves room for the lit
        // disc that buildSignal puts at -0.2.
        parts.push_back({lens, glm::translate(glm::mat4(1.0f), {at.x, at.y, -0.13f}) * facing, std::nullopt});
    }
    return engine::meshes::merge(parts);
}

void buildSignal(GameObject& parent, GameObject& triggers, const TrackPath& path, const LevelLayout::Signal& s,
                 const std::string& n) {
    const TrackPoint p = path.at(s.at);
    GameObject& signal = parent.createChild("Signal" + n);
    // Placed right of the line and turned to its heading, so in the signal's frame -X points to
    // the line and -Z towards the oncoming driver.
    signal.transform().setPosition(p.position + TrackPath::rightOf(p.tangent) * TracksideBuilder::kSignalOffset);
    signal.transform().setEulerAngles({0.0f, p.heading, 0.0f});
    solid(signal, "Post", engine::meshes::box({0.22f, 5.0f, 0.22f}, kPostColour), {0.0f, 2.5f, 0.0f});
    const glm::vec3 redAt{0.0f, 3.7f, -0.2f}, greenAt{0.0f, 3.2f, -0.2f}, armAt{-0.6f, 4.6f, -0.2f};
    solid(signal, "Head", signalHead(redAt, greenAt, armAt), {0.0f, 0.0f, 0.0f});
    // The arm swings across the line, facing the driver: its pivot turns it that way,
    // its own X rotation shows the aspect. Red with a white band, as a stop arm is. Its
    // pivot stands off the post on the line's side, so the arm swung down hangs beside
    // the head rather than over its lenses.
    GameObject& pivot = signal.createChild("ArmPivot");
    pivot.transform().setLocalPosition(armAt);
    // Turns the pivot's +Z to the signal's -X, across the line, and its X axis along the line, so
    // an X rotation of the arm raises or lowers it.
    pivot.transform().setLocalEulerAngles({0.0f, -90.0f, 0.0f});
    GameObject& arm = pivot.createChild("Arm");
    const engine::Mesh blade = engine::meshes::box({0.08f, 0.3f, 1.4f}, kArmColour);
    const engine::Mesh band = engine::meshes::box({0.1f, 0.31f, 0.16f}, kStripeColour);
    const engine::meshes::MeshPart arms[] = {
        {&blade, glm::mat4(1.0f), std::nullopt},
        {&band, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 0.4f}), std::nullopt}};
    // The 0.7 is half the blade's length, so the arm swings about its end and not its middle; the
    // band sits 1.1 from the pivot.
    solid(arm, "Blade", engine::meshes::merge(arms), {0.0f, 0.0f, 0.7f});
    // Lit, an aspect is a glowing disc just proud of its lens.
    engine::Mesh lamp = engine::meshes::cylinder(0.2f, 0.04f, 16);
    lamp = engine::meshes::transformed(lamp, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)));
    GameObject& red = solid(signal, "RedLight", lamp, redAt,
                            glowing({1.0f, 0.1f, 0.08f, 1.0f}, {0.9f, 0.05f, 0.03f}));
    GameObject& green =
        solid(signal, "GreenLight", lamp, greenAt, glowing({0.2f, 1.0f, 0.3f, 1.0f}, {0.05f, 0.8f, 0.15f}));

    // Built before the alert volume because the controller there needs a pointer to this one's
    // collider.
    GameObject& exit =
        LevelWorldBuilder::volume(triggers, path, "SignalPassed" + n, s.at, 2.0f, eTRIGGER_STATE::TrainSignalAlertExit);
    GameObject& alert = LevelWorldBuilder::volume(triggers, path, "SignalAlert" + n, s.alertAt - 1.0f, 2.0f,
                                                  eTRIGGER_STATE::TrainSignalAlert);
    auto& controller = alert.addComponent<TrainSignalController>();
    // The arm and not the pivot, so that turning it leaves the pivot's -90 degrees alone.
    controller.mg_signalIndicator = &arm;
    controller.mCurrentSignal = e_TRAIN_SIGNAL::Yellow;  // caution until the train is near
    controller.mf_TargetTime = s.redTime;
    controller.SignalEffect = {&red, &green};
    controller._trainAlertExitCollider = exit.getComponent<engine::BoxCollider>();
}

void buildCrossing(GameObject& parent, GameObject& triggers, const TrackPath& path, const LevelLayout::Crossing& c,
                   const std::string& n) {
    const TrackPoint p = path.at(c.at);
    GameObject& crossing = parent.createChild("Crossing" + n);
    crossing.transform().setPosition(p.position);
    crossing.transform().setEulerAngles({0.0f, p.heading, 0.0f});
    // The slab runs 60 m across the line, with its top at 0.04, just above the rail tops at 0.
    solid(crossing, "Road", engine::meshes::box({60.0f, 0.06f, TracksideBuilder::kRoadWidth}, kRoadColour),
          {0.0f, 0.01f, 0.0f});
    auto& gates = LevelWorldBuilder::volume(triggers, path, "GateClose" + n, c.closeAt - 1.0f, 2.0f,
                                            eTRIGGER_STATE::HornGateClose)
                      .addComponent<OnTriggerFunctionalities>();
    // A barrier each side of the line, on the near edge of the road for the traffic
    // on that side, raised until the train comes.
    const float half = TracksideBuilder::kRoadWidth * 0.5f;
    for (int k = 0; k < 2; ++k) {
        const float side = k == 0 ? -1.0f : 1.0f;
        // The left post stands beyond the road and the right one before it, both 0.4 off the edge.
        // The post's box is 1.2 high around 0.6, so it rests on 0, and the gate hinges at 1.3,
        // just above it.
        const glm::vec3 at{side * TracksideBuilder::kGateOffset, 1.0f, -side * (half + 0.4f)};
        solid(crossing, "GatePost" + std::to_string(k + 1), engine::meshes::box({0.3f, 1.2f, 0.3f}, kPostColour),
              at - glm::vec3(0.0f, 0.4f, 0.0f));
        GameObject& gate = crossing.createChild("Gate" + std::to_string(k + 1));
        gate.transform().setLocalPosition(at + glm::vec3(0.0f, 0.3f, 0.0f));
        // Lowered, the arm reaches from its post across its half of the road.
        gate.transform().setLocalEulerAngles({-80.0f, side > 0.0f ? 0.0f : 180.0f, 0.0f});
        // The hinge is at the arm's end. Starting half + 0.4 from the road's middle, the lowered
        // arm stops 0.2 short of it, so the two barriers do not meet.
        solid(gate, "Arm", engine::meshes::box({0.15f, 0.15f, half + 0.2f}, kGateColour),
              {0.0f, 0.0f, (half + 0.2f) * 0.5f});
        gates._Gates[static_cast<std::size_t>(k)] = &gate;
    }
}

}  // namespace

void TracksideBuilder::buildTrack(GameObject& levelObject, const TrackPath& path, const LevelLayout& layout) {
    engine::Scene& scene = levelObject.scene();
    GameObject& track = levelObject.createChild("Track");
    float from = 0.0f;
    int span = 0;
    // Lays track from `from` up to `to`. `from` is captured by reference and moved on by the loop
    // below; a gap under 1 mm, as with a switch at 0, builds nothing and uses no number.
    auto lay = [&](float to) {
        if (to > from + 1e-3f)
            TrackBuilder::buildRoute(scene, path, "Span" + std::to_string(++span), from, to).setParent(&track);
    };
    if (layout.switches.empty()) {
        lay(path.length());
        return;
    }
    GameObject& switches = levelObject.createChild("Switches");
    // Switches have to come in rising order, since `from` follows them along the line. With one at
    // 300 on a 1000 m path, the spans are 0 to 300 and 300 + kSwitchLength to 1000.
    for (std::size_t i = 0; i < layout.switches.size(); ++i) {
        lay(layout.switches[i].at);
        buildSwitch(switches, path, layout.switches[i], "Switch" + std::to_string(i + 1));
        from = layout.switches[i].at + TrackBuilder::kSwitchLength;
    }
    lay(path.length());
}

void TracksideBuilder::buildDevices(GameObject& levelObject, GameObject& triggers, const TrackPath& path,
                                    const LevelLayout& layout) {
    // Found by the name buildTrack gave it, so the two strings must match.
    buildWindows(triggers, path, layout, levelObject.findChild("Switches"));
    if (!layout.signals.empty()) {
        GameObject& signals = levelObject.createChild("Signals");
        for (std::size_t i = 0; i < layout.signals.size(); ++i)
            buildSignal(signals, triggers, path, layout.signals[i], std::to_string(i + 1));
    }
    if (!layout.crossings.empty()) {
        GameObject& crossings = levelObject.createChild("Crossings");
        for (std::size_t i = 0; i < layout.crossings.size(); ++i)
            buildCrossing(crossings, triggers, path, layout.crossings[i], std::to_string(i + 1));
    }
}
