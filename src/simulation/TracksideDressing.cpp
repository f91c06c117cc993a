/*
 * Puts up the signs and boards a driver sees beside the line, and adds the tutorial and camera
 * volumes. The speed signs come from the volumes, not from the layout: build first searches the
 * trigger object's children for speed limiters, so those must be in place before it runs. Horn
 * boards, tutorial volumes and camera zones are then placed from layout distances along the path.
 * One set of sign meshes and materials is made for each build and handed to every post, so a level
 * with many signs does not repeat them.
 */
#include "simulation/TracksideDressing.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/HornBoardFaces.h"
#include "simulation/InstructionTriggerScript.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/SpeedSignMaterials.h"
#include "simulation/TrackRoute.h"
#include "simulation/TrainStaticCamera.h"
#include "simulation/TriggerPropertiesForTrain.h"
#include "simulation/TriggerTextureChanges.h"

namespace {

using engine::GameObject;

// Faces big enough that the figure reads from the default camera over the train a
// few seconds ahead, and high enough to stand clear over a platform's edge.
constexpr float kPostHeight = 2.5f;
constexpr float kFaceSize = 1.6f;
// The camera point of a zone stands off the line, above it, looking across at it.
constexpr float kCameraSide = 18.0f;
constexpr float kCameraHeight = 7.0f;

// Up crossed with the driving direction: a tangent along +z gives +x. The result is level even on
// a slope, because up is a factor, but a vertical tangent would leave a zero vector to normalize.
glm::vec3 rightOf(const TrackPoint& p) { return glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), p.tangent)); }

std::shared_ptr<engine::Mesh> mesh(engine::Mesh m) { return std::make_shared<engine::Mesh>(std::move(m)); }

// The parts every sign post of a level shares.
struct SignParts {
    std::shared_ptr<engine::Mesh> post = mesh(engine::meshes::cylinder(0.06f, kPostHeight, 6));
    std::shared_ptr<engine::Mesh> face = mesh(engine::meshes::plane({kFaceSize, kFaceSize}));
    engine::MaterialPtr metal = engine::Material::lit(glm::vec4(0.62f, 0.63f, 0.66f, 1.0f));
    // What a sign shows for a limit without a face of its own.
    engine::MaterialPtr blank = engine::Material::lit(glm::vec4(0.92f, 0.92f, 0.9f, 1.0f));
    // The whistle boards: the board and the distance plate under it.
    std::shared_ptr<engine::Mesh> board = mesh(engine::meshes::plane({kFaceSize * 0.8f, kFaceSize}));
    // With the offsets used in hornBoard the plate hangs flush under the board: the board's centre
    // is at 2.5 + 0.72 = 3.22 and its lower edge at 2.42, the plate's centre at 2.1 and its upper
    // edge at 2.42. Change a size and the matching offset has to follow.
    std::shared_ptr<engine::Mesh> plate = mesh(engine::meshes::plane({kFaceSize * 0.96f, kFaceSize * 0.4f}));
};

// The sign takes its place from the volume's own transform, so it needs no path and stays beside
// its volume on curves. The local point goes 3.4 m to the side and half the trigger height down,
// which reaches the ground as long as the volume's origin is at mid-height.
void speedSign(GameObject& levelObject, TriggerPropertiesForTrain& volume, const std::string& name,
               const SignParts& parts) {
    const engine::Transform& v = volume.transform();
    GameObject& sign = levelObject.createChild(name);
    const glm::vec3 ground =
        v.transformPoint({TracksideDressing::kSignOffset, -LevelWorldBuilder::kTriggerHeight * 0.5f, 0.0f});
    sign.transform().setPosition(ground);
    sign.transform().setRotation(v.rotation());
    GameObject& pole = sign.createChild("Post");
    pole.transform().setLocalPosition({0.0f, kPostHeight * 0.5f, 0.0f});
    pole.addComponent<engine::MeshRenderer>(parts.post, parts.metal);
    // Upright and turned to the oncoming driver.
    GameObject& disc = sign.createChild("Face");
    // The centre is at 2.5 + 0.64 = 3.14 m, so the lower edge, at 2.34 m, overlaps the top of the
    // post and leaves no gap.
    disc.transform().setLocalPosition({0.0f, kPostHeight + kFaceSize * 0.4f, -0.05f});
    disc.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    disc.addComponent<engine::MeshRenderer>(parts.face, parts.blank);
    auto& shows = disc.addComponent<TriggerTextureChanges>();
    // The script gets the shared set of faces, the volume whose limit is to be shown, and the
    // blank material as its fallback. The volume is held by plain address, so it has to live as
    // long as the script uses it.
    shows._textueres = SpeedSignMaterials::Shared();
    shows._scr = &volume;
    shows._tex = parts.blank;
}

// A horn board on the left of the line, turned to the oncoming driver: the horn on
// the board, and on the plate under it the metres to the horn zone.
void hornBoard(GameObject& levelObject, const TrackPath& path, const LevelLayout::HornZone& zone,
               const std::string& name, const SignParts& parts) {
    const TrackPoint p = path.at(zone.boardAt);
    GameObject& board = levelObject.createChild(name);
    // Subtracting the right-hand vector puts the board on the left, the side opposite the speed
    // signs.
    board.transform().setPosition(p.position - rightOf(p) * TracksideDressing::kSignOffset);
    board.transform().setEulerAngles({0.0f, p.heading, 0.0f});
    GameObject& pole = board.createChild("Post");
    pole.transform().setLocalPosition({0.0f, kPostHeight * 0.5f, 0.0f});
    pole.addComponent<engine::MeshRenderer>(parts.post, parts.metal);
    GameObject& face = board.createChild("Face");
    face.transform().setLocalPosition({0.0f, kPostHeight + kFaceSize * 0.45f, -0.05f});
    face.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    face.addComponent<engine::MeshRenderer>(parts.board, HornBoardFaces::Board());
    GameObject& plate = board.createChild("Plate");
    plate.transform().setLocalPosition({0.0f, kPostHeight - kFaceSize * 0.25f, -0.05f});
    plate.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // The figure is worked out from the layout: a board at 300 for a zone at 500 asks for a 200
    // plate.
    plate.addComponent<engine::MeshRenderer>(parts.plate, HornBoardFaces::Plate(zone.at - zone.boardAt));
}

// The camera point belongs to the middle of the zone: for one at 400 with length 60 it stands
// abreast of 430. Yaw is measured from +z towards +x, and a positive pitch looks down, hence the
// negated y; 7 m up and 18 m out gives about 21 degrees.
void cameraZone(GameObject& levelObject, GameObject& triggers, const TrackPath& path,
                const LevelLayout::CameraZone& zone, const std::string& n) {
    const TrackPoint middle = path.at(zone.at + zone.length * 0.5f);
    GameObject& point = levelObject.createChild("CameraPoint" + n);
    const glm::vec3 eye = middle.position + rightOf(middle) * kCameraSide + glm::vec3(0.0f, kCameraHeight, 0.0f);
    point.transform().setPosition(eye);
    const glm::vec3 look = middle.position - eye;
    const float yaw = glm::degrees(std::atan2(look.x, look.z));
    const float pitch = glm::degrees(std::atan2(-look.y, glm::length(glm::vec2(look.x, look.z))));
    point.transform().setEulerAngles({pitch, yaw, 0.0f});

    GameObject& entry = LevelWorldBuilder::volume(triggers, path, "CameraZone" + n + "Entry", zone.at, 2.0f,
                                                  eTRIGGER_STATE::StaticCameraEntry);
    entry.addComponent<TrainStaticCamera>()._staticCameraTransform = &point;
    // The exit is set 2 m short of the zone's end, at 458 for a zone from 400 to 460. A zone has
    // to be longer than 2 m for its exit to come after its entry.
    LevelWorldBuilder::volume(triggers, path, "CameraZone" + n + "Exit", zone.at + zone.length - 2.0f, 2.0f,
                              eTRIGGER_STATE::StaticCameraExit);
}

}  // namespace

void TracksideDressing::build(GameObject& levelObject, GameObject& triggers, const TrackPath& path,
                              const LevelLayout& layout) {
    std::vector<TriggerPropertiesForTrain*> limits;
    // Direct children alone are looked at. Their order in the trigger object decides the numbers
    // in the sign names.
    for (std::size_t i = 0; i < triggers.childCount(); ++i)
        if (auto* p = triggers.child(i).getComponent<TriggerPropertiesForTrain>();
            p && p->mTriggerState == eTRIGGER_STATE::SpeedLimiter)
            limits.push_back(p);
    if (!limits.empty() || !layout.hornZones.empty()) {
        const SignParts parts;
        for (std::size_t i = 0; i < limits.size(); ++i)
            speedSign(levelObject, *limits[i], "SpeedSign" + std::to_string(i + 1), parts);
        for (std::size_t i = 0; i < layout.hornZones.size(); ++i)
            hornBoard(levelObject, path, layout.hornZones[i], "HornBoard" + std::to_string(i + 1), parts);
    }

    for (std::size_t i = 0; i < layout.tutorialTriggers.size(); ++i) {
        const auto& t = layout.tutorialTriggers[i];
        // A plain trigger box without a train state: what it does is carried by the instruction
        // script added to it, so the speed-limit search above has nothing to find in it.
        GameObject& o =
            LevelWorldBuilder::triggerBox(triggers, path, "Tutorial" + std::to_string(i + 1), t.at, 2.0f);
        o.addComponent<InstructionTriggerScript>().mTriggerState = t.kind;
    }
    for (std::size_t i = 0; i < layout.cameraZones.size(); ++i)
        cameraZone(levelObject, triggers, path, layout.cameraZones[i], std::to_string(i + 1));
}
