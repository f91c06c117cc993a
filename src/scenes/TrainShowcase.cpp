#include "scenes/TrainShowcase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "state/GlobalVariables.h"

namespace {
constexpr float kThrobHeight = 0.018f;  // metres
constexpr float kThrobRate = 9.0f;      // radians per second: an idling engine's beat
constexpr float kPuffRate = 5.0f;       // puffs per second
}  // namespace

bool TrainShowcase::onShow() const { return GlobalVariables::i_CurrentTrainSelected == trainIndex; }

void TrainShowcase::start() {
    restY_.clear();
    for (auto* b : bodies) restY_.push_back(b->transform().localPosition().y);
    wasOnShow_ = !onShow();  // apply the first state in the first update
}

void TrainShowcase::update() {
    const bool shown = onShow();
    if (shown != wasOnShow_) {
        wasOnShow_ = shown;
        for (auto* l : lamps) l->setEnabled(shown);
        if (steam) steam->settings.emissionRate = shown ? kPuffRate : 0.0f;
        if (!shown)
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                glm::vec3 p = bodies[i]->transform().localPosition();
                bodies[i]->transform().setLocalPosition({p.x, restY_[i], p.z});
            }
    }
    if (!shown) return;
    time_ += runtime().clock().deltaTime();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // Each vehicle a little behind the one ahead, so the beat runs down the train.
        const float lift = kThrobHeight * (0.5f + 0.5f * std::sin(time_ * kThrobRate - static_cast<float>(i) * 0.8f));
        glm::vec3 p = bodies[i]->transform().localPosition();
        bodies[i]->transform().setLocalPosition({p.x, restY_[i] + lift, p.z});
    }
}

void ShowroomLight::update() {
    if (trains.empty()) return;
    const int index = std::clamp(GlobalVariables::i_CurrentTrainSelected, 0, static_cast<int>(trains.size()) - 1);
    const glm::vec3 target = trains[static_cast<std::size_t>(index)]->transform().position();
    glm::vec3 at = transform().position();
    // Glides over to the next train in about half a second.
    const float k = std::clamp(runtime().clock().deltaTime() * 5.0f, 0.0f, 1.0f);
    const glm::vec3 wanted{target.x, at.y, at.z};
    transform().setPosition(at + (wanted - at) * k);
}
