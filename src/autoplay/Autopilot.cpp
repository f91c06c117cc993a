#include "autoplay/Autopilot.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "level/GamePlayManager.h"
#include "level/GameTimerHandler.h"
#include "level/LevelCompletePage.h"
#include "level/LevelRefusal.h"
#include "simulation/TrainMovementScript.h"
#include "simulation/TrainSignalController.h"
#include "simulation/TriggerPropertiesForTrain.h"
#include "state/GlobalVariables.h"
#include "state/LevelData.h"

namespace {

// The brakes take about 0.8 m/s² off the train: v²/(2·0.8) metres to a standstill.
constexpr float kBrakeDivisor = 1.6f;
constexpr float kStopMargin = 5.0f;
constexpr float kSignMargin = 3.0f;
// Over the limit by more than this, the driver brakes instead of coasting.
constexpr float kOverLimit = 3.0f;
// Signs further than this are not read yet.
constexpr float kSightDistance = 700.0f;
// The horn goes on a little before the zone starts.
constexpr float kHornLead = 3.0f;
// A switch window is swiped for from just past it until this far behind the engine.
constexpr float kSwipeFrom = 1.0f;
constexpr float kSwipeUntil = 40.0f;
constexpr float kSwipeRepeat = 0.5f;
// The arm hangs down past this angle when the signal shows clear.
constexpr float kClearArmAngle = 67.5f;
// Things further off the line than this stand beside another line.
constexpr float kBesideTheLine = 8.0f;

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
glm::vec3 TrackRight(glm::vec3 forward) { return {forward.z, 0.0f, -forward.x}; }

// Where `point` lies in the volume's box: inside across and up, and how far along it.
struct BoxSpot {
    bool across = false;
    float along = 0.0f;  // local z from the middle
    float halfLength = 0.0f;
};

BoxSpot spotIn(const TriggerPropertiesForTrain& volume, glm::vec3 point) {
    BoxSpot s;
    const auto* box = volume.gameObject().getComponent<engine::BoxCollider>();
    const glm::vec3 half = (box ? box->size() : glm::vec3(1.0f)) * 0.5f;
    const glm::vec3 local = volume.transform().inverseTransformPoint(point);
    s.across = std::abs(local.x) <= half.x + 1.0f && std::abs(local.y) <= half.y + 4.0f;
    s.along = local.z;
    s.halfLength = half.z;
    return s;
}

bool usable(const TriggerPropertiesForTrain& volume) {
    if (!volume.gameObject().activeInHierarchy()) return false;
    // A switch window is a ball once the level runs; its box is off by then.
    if (volume.mTriggerState == eTRIGGER_STATE::DirectionChangeEnable) return true;
    const auto* box = volume.gameObject().getComponent<engine::BoxCollider>();
    return !box || box->enabled();
}

}  // namespace

float Autopilot::metresPerSecond(float speedValue) { return std::sqrt(std::max(0.0f, speedValue) * 5.0f); }

Autopilot::SignalSight Autopilot::sightOf(const TrainSignalController& signal) {
    SignalSight s;
    const engine::GameObject* arm = signal.mg_signalIndicator;
    s.position = arm ? arm->transform().position() : signal.transform().position();
    const engine::GameObject* red = signal.SignalEffect[0];
    const engine::GameObject* green = signal.SignalEffect[1];
    if (red && red->activeInHierarchy()) return s;
    if (green && green->activeInHierarchy()) {
        s.clear = true;
        return s;
    }
    if (arm) {
        const glm::quat q = arm->transform().localRotation();
        const float angle = glm::degrees(2.0f * std::atan2(q.x, q.w));
        s.clear = angle >= kClearArmAngle;
    }
    return s;
}

Autopilot::Trackside Autopilot::read(const TrainReading& train,
                                     const std::vector<const TriggerPropertiesForTrain*>& volumes,
                                     const std::vector<SignalSight>& signals) {
    Trackside t;
    const glm::vec3 right = TrackRight(train.forward);
    for (const SignalSight& s : signals) {
        const glm::vec3 delta = flat(s.position - train.position);
        const float along = glm::dot(delta, train.forward);
        if (s.clear || along <= 0.0f || along > kSightDistance) continue;
        if (std::abs(glm::dot(delta, right)) > kBesideTheLine && along < 60.0f) continue;
        if (!t.signalAt || along < *t.signalAt) t.signalAt = along;
    }
    for (const auto* volume : volumes) {
        if (!volume || !usable(*volume)) continue;
        const glm::vec3 delta = flat(volume->transform().position() - train.position);
        const float along = glm::dot(delta, train.forward);
        const float distance = glm::length(delta);
        switch (volume->mTriggerState) {
            case eTRIGGER_STATE::StationStop: {
                const BoxSpot s = spotIn(*volume, train.position);
                const bool inside = s.across && std::abs(s.along) <= s.halfLength;
                float to = -1.0f;
                if (inside) {
                    t.inStation = true;
                    to = std::max(0.0f, along);
                } else if (along > 0.0f) {
                    // The straight line is never longer than the track: on a curve
                    // the driver brakes a little early, never late.
                    to = distance;
                }
                if (to >= 0.0f && (!t.stationAhead || to < *t.stationAhead)) t.stationAhead = to;
                break;
            }
            case eTRIGGER_STATE::Horn: {
                const BoxSpot s = spotIn(*volume, train.position);
                if (s.across && std::abs(s.along) <= s.halfLength + kHornLead) t.inHornZone = true;
                break;
            }
            case eTRIGGER_STATE::DirectionChangeEnable:
                if (along <= -kSwipeFrom && along >= -kSwipeUntil && std::abs(glm::dot(delta, right)) < kBesideTheLine)
                    t.swipe = volume->ExpectedSwipe();
                break;
            case eTRIGGER_STATE::SpeedLimiter:
                if (along > 0.0f && distance < kSightDistance && volume->SpeedLimit > 0 &&
                    volume->SpeedLimit < train.limit && (!t.lowerLimitAt || distance < *t.lowerLimitAt)) {
                    t.lowerLimitAt = distance;
                    t.lowerLimit = volume->SpeedLimit;
                }
                break;
            default:
                break;
        }
    }
    return t;
}

Autopilot::Decision Autopilot::decide(const TrainReading& train, const Trackside& ahead) {
    Decision d;
    const float v = train.speed;
    const float stopping = kStopMargin + v * v / kBrakeDivisor;
    const bool forStation = ahead.stationAhead && *ahead.stationAhead < stopping;
    const bool forSignal = ahead.signalAt && *ahead.signalAt - kSignalStandoff < stopping;
    bool forSign = false;
    if (ahead.lowerLimitAt && train.speedValue > static_cast<float>(ahead.lowerLimit)) {
        const float target = metresPerSecond(static_cast<float>(ahead.lowerLimit));
        forSign = *ahead.lowerLimitAt < kSignMargin + (v * v - target * target) / kBrakeDivisor;
    }
    const bool overLimit = train.speedValue > static_cast<float>(train.limit) + kOverLimit;
    d.brake = forStation || forSignal || forSign || overLimit;
    if (!d.brake && train.speedValue < static_cast<float>(train.limit)) {
        // More power for the faster stretches.
        d.power = std::clamp(static_cast<float>(train.limit) / 70.0f, 0.45f, 1.0f);
    }
    d.horn = ahead.inHornZone;
    return d;
}

std::optional<Autopilot::TrainReading> Autopilot::readTrain() const {
    if (trainSource) return trainSource();
    const TrainMovementScript* train = TrainMovementScript::Instance;
    if (!train || train->_WheelRigidBodys.empty() || !train->_WheelRigidBodys[0]) return std::nullopt;
    const engine::Rigidbody& wheel = *train->_WheelRigidBodys[0];
    TrainReading r;
    r.position = wheel.transform().position();
    const glm::vec3 velocity = flat(wheel.velocity());
    glm::vec3 forward = train->_EngineRigidBody ? flat(train->_EngineRigidBody->transform().forward())
                                                : flat(train->transform().forward());
    if (glm::length(forward) < 1e-3f) forward = glm::length(velocity) > 0.5f ? velocity : glm::vec3(0, 0, 1);
    r.forward = glm::normalize(forward);
    r.speed = glm::length(wheel.velocity());
    r.speedValue = train->m_fTrainSpeed;
    r.limit = train->m_iSpeedLimiterValue;
    return r;
}

void Autopilot::collectVolumes() {
    volumes_.clear();
    signals_.clear();
    runtime().scene().forEachObject([this](engine::GameObject& o) {
        if (auto* v = o.getComponent<TriggerPropertiesForTrain>()) volumes_.push_back(v);
        if (auto* s = o.getComponent<TrainSignalController>()) signals_.push_back(s);
    });
}

void Autopilot::swipe(eDIRECTION_TO_CHANGE direction) {
    auto* ui = engine::UiSystem::find(runtime());
    engine::GameObject* slider = runtime().find("DirectionChangeSlider");
    if (!ui || !slider || direction == eDIRECTION_TO_CHANGE::None) return;
    const auto tap = ui->holdObject("DirectionChangeSlider");
    if (!tap.ok) {
        spdlog::debug("autopilot: cannot swipe: {}", tap.message);
        return;
    }
    // A finger on the middle of the slider, pushed most of the way to one end.
    const float reach = ui->screenRectOf(*slider).width * 0.45f;
    ui->movePointer(tap.pointerId,
                    tap.position + glm::vec2(direction == eDIRECTION_TO_CHANGE::Right ? reach : -reach, 0.0f));
    swipePointer_ = tap.pointerId;
}

void Autopilot::lookForRefusal() {
    const engine::GameObject* shown = runtime().find(LevelRefusal::kTextName);
    const auto* text = shown ? shown->getComponent<engine::Text>() : nullptr;
    if (!text) return;
    watch_.refused = text->text();
    ++levelsRefused_;
}

void Autopilot::hold(const char* name, int& pointer, bool on) {
    auto* ui = engine::UiSystem::find(runtime());
    if (!ui) return;
    if (on && pointer == 0) {
        const auto tap = ui->holdObject(name);
        if (tap.ok)
            pointer = tap.pointerId;
        else
            spdlog::debug("autopilot: cannot press {}: {}", name, tap.message);
    } else if (!on && pointer != 0) {
        ui->releasePointer(pointer);
        pointer = 0;
    }
}

void Autopilot::releaseAll() {
    hold("BreakButton", brakePointer_, false);
    hold("Horn", hornPointer_, false);
    hold("DirectionChangeSlider", swipePointer_, false);
}

void Autopilot::apply(const Decision& d) {
    if (level_ && level_->_gAccelSlider && d.power != power_) {
        level_->_gAccelSlider->setValue(d.power);
        power_ = d.power;
    }
    hold("BreakButton", brakePointer_, d.brake);
    hold("Horn", hornPointer_, d.horn);
}

void Autopilot::onResultPage() {
    if (!watch_.ended) {
        watch_.ended = true;
        // The page is the same for a won and a lost level, and a lost level's state
        // reads "failed" again only a moment later: a level is won when every station
        // was served and the train is whole, or when it broke up in the wreck place the
        // driver ran to for the crash bonus.
        if (level_ &&
            (level_->mb_isCrashed || GlobalVariables::mGameState == eGAME_STATE::LevelFailed ||
             (level_->_scrLevelData && level_->_scrLevelData->mi_NoOfStops > 0 && !crashBonus_.endedInWreck())))
            watch_.failed = true;
        releaseAll();
        pageSeen_ = 0.0f;
    }
    pageSeen_ += runtime().clock().deltaTime();
    if (!pressNextLevel || nextPressed_ || pageSeen_ < resultPageWait) return;
    auto* ui = engine::UiSystem::find(runtime());
    if (!ui) return;
    // A lost level's page has no way forward but home; without a menu the loading
    // screen goes on to the train selection and the level after.
    const char* button = GlobalVariables::mGameState == eGAME_STATE::LevelFailed ? "Home" : "NextLevel";
    const auto tap = ui->clickObject(button);
    if (tap.ok) {
        nextPressed_ = true;
        lastPagePress_ = button;
    } else {
        spdlog::debug("autopilot: cannot press {}: {}", button, tap.message);
    }
}

void Autopilot::update() {
    GamePlayManager* level = GamePlayManager::Instance;
    if (level != level_) {
        // A new level scene (or none): everything held belonged to the old one.
        level_ = level;
        watch_ = {};
        volumes_.clear();
        rescanIn_ = 0.0f;
        brakePointer_ = hornPointer_ = swipePointer_ = 0;
        signals_.clear();
        power_ = -1.0f;
        wasInPlay_ = wasInStation_ = false;
        nextPressed_ = false;
        tutorial_.reset();
        crashBonus_.reset();
    }
    if (!level_) return;
    const auto train = readTrain();
    if (!train) {
        if (watch_.refused.empty()) lookForRefusal();
        return;
    }
    if (!watch_.started) {
        watch_.started = true;
        ++levelsStarted_;
    }

    const eGAME_STATE state = GlobalVariables::mGameState;
    if (state == eGAME_STATE::LevelFailed || level_->mb_isCrashed) watch_.failed = true;
    if (LevelCompletePage::Instance && LevelCompletePage::Instance->opened()) {
        onResultPage();
        return;
    }

    // The world is built a step at a time: look again until the signs are there.
    rescanIn_ -= runtime().clock().deltaTime();
    if (volumes_.empty() && rescanIn_ <= 0.0f) {
        collectVolumes();
        rescanIn_ = 1.0f;
    }
    std::vector<SignalSight> signals;
    for (const auto* s : signals_)
        if (s->gameObject().activeInHierarchy()) signals.push_back(sightOf(*s));
    Trackside ahead = read(*train, volumes_, signals);
    if (level_->_scrLevelData &&
        crashBonus_.skipStation(
            volumes_, {level_->_scrLevelData->mi_NoOfStops, ahead.stationAhead.has_value(), train->position,
                       GameTimerHandler::Instance ? GameTimerHandler::Instance->mf_LevelCompleteTimer : 0.0f}))
        ahead.stationAhead.reset();
    // A stop is served when the train comes to rest in a station and the level takes over.
    if (wasInPlay_ && state == eGAME_STATE::Station && wasInStation_) ++watch_.stops;
    wasInPlay_ = state == eGAME_STATE::GamePlay;
    wasInStation_ = ahead.inStation;

    if (tutorial_.drive(runtime(), *level_)) {
        // The instruction has the controls; driving picks up afresh after it.
        releaseAll();
        power_ = -1.0f;
        return;
    }
    if (state != eGAME_STATE::GamePlay) {
        hold("Horn", hornPointer_, false);
        hold("DirectionChangeSlider", swipePointer_, false);
        return;
    }
    last_ = decide(*train, ahead);
    apply(last_);
    // The finger comes off the switch slider the frame after a swipe; in a window the
    // swipe is made again now and then until the window has closed behind the train.
    hold("DirectionChangeSlider", swipePointer_, false);
    swipeAgainIn_ -= runtime().clock().deltaTime();
    if (ahead.swipe != eDIRECTION_TO_CHANGE::None && swipeAgainIn_ <= 0.0f) {
        swipe(ahead.swipe);
        swipeAgainIn_ = kSwipeRepeat;
    }
    logIn_ -= runtime().clock().deltaTime();
    if (logIn_ <= 0.0f) {
        logIn_ = 5.0f;
        spdlog::debug("autopilot: at ({:.1f}, {:.1f}) speed {} limit {} station {:.1f} power {:.2f} brake {} horn {}",
                      train->position.x, train->position.z, train->speedValue, train->limit,
                      ahead.stationAhead.value_or(-1.0f), last_.power, last_.brake, last_.horn);
    }
}
