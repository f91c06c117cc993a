#include "autoplay/Autopilot.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "level/GamePlayManager.h"
#include "level/LevelCompletePage.h"
#include "level/LevelRefusal.h"
#include "simulation/TrainMovementScript.h"
#include "state/GlobalVariables.h"

namespace {

// The brakes take about 0.8 m/s² off the train: v²/(2·0.8) metres to a standstill.
constexpr float kBrakeDivisor = 1.6f;
constexpr float kStopMargin = 5.0f;
constexpr float kSignMargin = 3.0f;
// Over the limit by more than this, the driver brakes instead of coasting.
constexpr float kOverLimit = 3.0f;
// The limit driven by before the first sign has been passed and the read-out says nothing.
constexpr int kCautiousLimit = 25;
// In a switch window the swipe is made again now and then until the arrow goes.
constexpr float kSwipeRepeat = 0.5f;
// The line is looked over again this often: the world is built a step at a time and
// signs show their faces from their first frame.
constexpr float kLookEvery = 2.0f;

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// The number a read-out on the driving interface shows, if it shows one.
std::optional<int> readout(const engine::Runtime& runtime, const char* name) {
    const engine::GameObject* o = runtime.find(name);
    const auto* text = o && o->activeInHierarchy() ? o->getComponent<engine::Text>() : nullptr;
    if (!text) return std::nullopt;
    const long long n = MenuDriver::figure(text->text());
    if (n < 0) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

float Autopilot::metresPerSecond(float speedValue) { return std::sqrt(std::max(0.0f, speedValue) * 5.0f); }

eDIRECTION_TO_CHANGE Autopilot::arrowShown(const engine::Runtime& runtime) {
    auto drawn = [&](const char* name) {
        const engine::GameObject* o = runtime.find(name);
        return o && o->activeInHierarchy();
    };
    if (drawn("SwitchArrowLeft")) return eDIRECTION_TO_CHANGE::Left;
    if (drawn("SwitchArrowRight")) return eDIRECTION_TO_CHANGE::Right;
    return eDIRECTION_TO_CHANGE::None;
}

Autopilot::Decision Autopilot::decide(const TrainReading& train, const Trackside& ahead) {
    Decision d;
    const float v = train.speed;
    const float stopping = kStopMargin + v * v / kBrakeDivisor;
    const bool forStation = ahead.stationAhead && *ahead.stationAhead < stopping;
    const bool forSignal = ahead.signalAt && *ahead.signalAt - LineReader::kSignalStandoff < stopping;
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
    d.horn = ahead.hornNow;
    return d;
}

std::optional<Autopilot::TrainReading> Autopilot::readTrain() const {
    auto r = trainSource ? trainSource() : cab();
    // The limit is the last sign's; before the first, what the read-out says.
    if (r) r->limit = line_.limit().value_or(readout(runtime(), "MaxSpeedText").value_or(kCautiousLimit));
    return r;
}

std::optional<Autopilot::TrainReading> Autopilot::cab() const {
    // Where the cab is and which way it looks; how fast it goes, the driver reads off
    // the interface.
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
    r.speedValue = static_cast<float>(readout(runtime(), "SpeedText").value_or(0));
    r.speed = metresPerSecond(r.speedValue);
    return r;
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
    if (pageSeen_ == 0.0f) releaseAll();
    pageSeen_ += runtime().clock().unscaledDeltaTime();
    if (pageSeen_ < resultPageWait) return;
    if (!watch_.ended) {
        // The page is the same for a won and a lost level, and a lost level's state
        // reads "failed" only a moment after the page opens: the outcome is taken
        // once the page has been looked at.
        watch_.ended = true;
        if (level_ && (level_->mb_isCrashed || GlobalVariables::mGameState == eGAME_STATE::LevelFailed))
            watch_.failed = true;
    }
    if (!pressNextLevel || nextPressed_) return;
    auto* ui = engine::UiSystem::find(runtime());
    if (!ui) return;
    // The rating or sharing question that comes up over the page after some levels is
    // declined first, as a player in a hurry would.
    for (const char* decline : {"RateNoThanks", "AlertNo"})
        if (const engine::GameObject* o = runtime().find(decline); o && o->activeInHierarchy()) {
            ui->clickObject(decline);
            return;
        }
    // A lost level's page offers it again; the game goes on only past a completed one.
    const char* button = watch_.failed ? "Retry" : "NextLevel";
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
        line_ = {};
        lookAgainIn_ = 0.0f;
        brakePointer_ = hornPointer_ = swipePointer_ = 0;
        power_ = -1.0f;
        wasInPlay_ = wasInStation_ = false;
        nextPressed_ = false;
        pageSeen_ = 0.0f;
        tutorial_.reset();
    }
    if (!level_) {
        if (menu_) menu_->drive(runtime());
        return;
    }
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

    lookAgainIn_ -= runtime().clock().deltaTime();
    if (lookAgainIn_ <= 0.0f) {
        line_.look(runtime().scene());
        lookAgainIn_ = kLookEvery;
    }
    const LineReader::Train cab{train->position, train->forward};
    const Trackside ahead = line_.read(cab);
    // A stop is served when the train comes to rest along a platform and the level takes over.
    if (wasInPlay_ && state == eGAME_STATE::Station && wasInStation_) {
        ++watch_.stops;
        line_.served(cab);
    }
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
    // The finger comes off the switch slider the frame after a swipe; while the arrow
    // shows, the swipe is made again now and then.
    hold("DirectionChangeSlider", swipePointer_, false);
    swipeAgainIn_ -= runtime().clock().deltaTime();
    const eDIRECTION_TO_CHANGE arrow = arrowShown(runtime());
    if (arrow != eDIRECTION_TO_CHANGE::None && swipeAgainIn_ <= 0.0f) {
        swipe(arrow);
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
