#include "autoplay/LineReader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/HornBoardFaces.h"
#include "simulation/SpeedSignMaterials.h"
#include "simulation/StationPointAnimation.h"

namespace {

// The arm hangs down past this angle when the signal shows clear.
constexpr float kClearArmAngle = 67.5f;
// Things further off the line than this stand beside another line.
constexpr float kBesideTheLine = 8.0f;
// A sign is for this line when it is turned to within this of the driver's way.
constexpr float kFacing = 0.5f;
// Along a platform: the stop zone is the platform's length about its marker.
constexpr float kAlongPlatform = 28.0f;
// The horn goes on a little before the metres on the board and stays on a while after.
constexpr float kHornEarly = 5.0f;
constexpr float kHornLate = 25.0f;

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
glm::vec3 rightOf(glm::vec3 forward) { return {forward.z, 0.0f, -forward.x}; }

const engine::Material* shownOn(const engine::GameObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    const auto* r = o.getComponent<engine::MeshRenderer>();
    return r && r->enabled() ? r->sharedMaterial().get() : nullptr;
}

std::optional<int> limitOn(const engine::Material* face) {
    const auto& faces = SpeedSignMaterials::Shared();
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (face && faces[i].get() == face) return SpeedSignMaterials::kLimits[i];
    return std::nullopt;
}

}  // namespace

std::optional<LineReader::SignalSight> LineReader::sightOf(const engine::GameObject& signal) {
    const engine::GameObject* red = signal.findChild("RedLight");
    const engine::GameObject* green = signal.findChild("GreenLight");
    const engine::GameObject* pivot = signal.findChild("ArmPivot");
    const engine::GameObject* arm = pivot ? pivot->findChild("Arm") : nullptr;
    if (!red || !green || !arm) return std::nullopt;
    SignalSight s;
    s.position = arm->transform().position();
    if (red->activeInHierarchy()) return s;
    if (green->activeInHierarchy()) {
        s.clear = true;
        return s;
    }
    const glm::quat q = arm->transform().localRotation();
    s.clear = glm::degrees(2.0f * std::atan2(q.x, q.w)) >= kClearArmAngle;
    return s;
}

void LineReader::look(const engine::Scene& scene) {
    if (&scene != lookedAt_ || scene.structureRevision() != lookedAtRevision_) {
        // The level's make-up changed (or this is the first look): walk it again.
        lookedAt_ = &scene;
        lookedAtRevision_ = scene.structureRevision();
        shown_.clear();
        signals_.clear();
        markers_.clear();
        // A signal is the object holding the red lamp (and the rest of its parts); the
        // lamps are found by name rather than by asking every object for its children.
        scene.forEachNamed("RedLight", [&](engine::GameObject& lamp) {
            const engine::GameObject* signal = lamp.parent();
            if (!signal || std::find(signals_.begin(), signals_.end(), signal) != signals_.end()) return;
            if (sightOf(*signal)) signals_.push_back(signal);
        });
        scene.forEachObject([&](engine::GameObject& o) {
            if (o.getComponent<StationPointAnimation>()) markers_.push_back(&o);
            const auto* r = o.getComponent<engine::MeshRenderer>();
            if (r && o.parent()) shown_.push_back({&o, r});
        });
    }
    // Faces are swapped on signs that stay put: which pictures are signs is asked anew.
    signs_.clear();
    const auto* board = HornBoardFaces::Board().get();
    for (const Shown& s : shown_) {
        const engine::Material* m = s.renderer->sharedMaterial().get();
        if (m == board) continue;
        if (limitOn(m) || HornBoardFaces::MetresOn(m)) signs_.push_back({s.object, s.object->parent()});
    }
}

LineReader::Ahead LineReader::read(const Train& train) {
    Ahead a;
    const glm::vec3 right = rightOf(train.forward);
    auto alongOf = [&](glm::vec3 p) { return glm::dot(flat(p - train.position), train.forward); };
    auto acrossOf = [&](glm::vec3 p) { return std::abs(glm::dot(flat(p - train.position), right)); };

    for (const Sign& s : signs_) {
        const engine::Material* face = shownOn(*s.object);
        if (!face || glm::dot(flat(s.post->transform().forward()), train.forward) < kFacing) continue;
        const glm::vec3 at = s.post->transform().position();
        const float along = alongOf(at);
        const float distance = glm::length(flat(at - train.position));
        const auto limit = limitOn(face);
        const auto metres = limit ? std::nullopt : HornBoardFaces::MetresOn(face);
        if (along <= 0.0f) {
            // Passed just now, close beside the train: what it says holds from here.
            if (along > -20.0f && distance < 20.0f && passed_.insert(s.object).second) {
                if (limit) limit_ = *limit;
                if (metres) {
                    board_ = at;
                    boardMetres_ = static_cast<float>(*metres);
                }
            }
            continue;
        }
        if (limit && distance < kSightDistance && limit_ && *limit < *limit_ &&
            (!a.lowerLimitAt || distance < *a.lowerLimitAt)) {
            a.lowerLimitAt = distance;
            a.lowerLimit = *limit;
        }
    }
    if (board_) {
        // The straight line from the board is never longer than the track run since.
        const float run = glm::length(flat(train.position - *board_));
        a.hornNow = run >= boardMetres_ - kHornEarly && run <= boardMetres_ + kHornLate;
        if (run > boardMetres_ + kHornLate) board_.reset();
    }

    for (const auto* signal : signals_) {
        if (!signal->activeInHierarchy()) continue;
        const auto s = sightOf(*signal);
        if (!s || s->clear) continue;
        const float along = alongOf(s->position);
        if (along <= 0.0f || along > kSightDistance) continue;
        if (acrossOf(s->position) > kBesideTheLine && along < 60.0f) continue;
        if (!a.signalAt || along < *a.signalAt) a.signalAt = along;
    }

    for (const auto* marker : markers_) {
        if (!marker->activeInHierarchy() || served_.count(marker)) continue;
        const glm::vec3 at = marker->transform().position();
        const float along = alongOf(at);
        if (along < -kAlongPlatform || acrossOf(at) > kBesideTheLine + std::max(0.0f, along) * 0.5f) continue;
        const float distance = glm::length(flat(at - train.position));
        if (distance > kSightDistance) continue;
        float to = distance;
        if (std::abs(along) <= kAlongPlatform && acrossOf(at) < kBesideTheLine) {
            a.inStation = true;
            to = std::max(0.0f, along);
        }
        if (!a.stationAhead || to < *a.stationAhead) a.stationAhead = to;
    }
    return a;
}

void LineReader::served(const Train& train) {
    const engine::GameObject* nearest = nullptr;
    float best = kAlongPlatform + 10.0f;
    for (const auto* marker : markers_) {
        const float d = glm::length(flat(marker->transform().position() - train.position));
        if (d < best) {
            best = d;
            nearest = marker;
        }
    }
    if (nearest) served_.insert(nearest);
}
