#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Light;
class ParticleSystem;
}  // namespace engine

// A train standing on the train page comes alive while it is the one on show: its
// lamps light, its bodies throb gently on their springs as if the engine idled, and a
// steam engine puffs from its chimney. The others stand dark and still.
class TrainShowcase : public engine::Component {
public:
    int trainIndex = 0;
    std::vector<engine::GameObject*> bodies;  // the vehicles' shown bodies
    std::vector<engine::Light*> lamps;
    engine::ParticleSystem* steam = nullptr;  // none for trains without a chimney

    void start() override;
    void update() override;

    bool onShow() const;

private:
    std::vector<float> restY_;
    float time_ = 0.0f;
    bool wasOnShow_ = false;
};

// The lamp over the depot that follows the train on show, as over a turntable.
class ShowroomLight : public engine::Component {
public:
    std::vector<engine::GameObject*> trains;  // in train order
    void update() override;
};
