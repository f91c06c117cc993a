#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "simulation/ParticleEffect.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class TrainMovementScript;
class TriggerPropertiesForTrain;

// Sits on every vehicle of the player's train: the engine's turns what it meets along
// the track into calls on the train and the level, and every one reacts to what runs
// into it (a road vehicle hitting a car is blasted and pays as one hitting the engine).
class TrainCollisionHandler : public engine::Component {
public:
    // The handler that most recently ran its first frame.
    static inline TrainCollisionHandler* mee = nullptr;

    bool IsEngine = false;
    bool mb_IsStationTriggered = false;
    TriggerPropertiesForTrain* _TriggerScript = nullptr;
    engine::Collider* _cCollider = nullptr;
    engine::GameObject* MyTrain = nullptr;
    std::string _sObstacleTag = "Obstacle";
    ParticleEffect coinsParticle = ParticleEffect::coinShower();
    ParticleEffect _Particle = ParticleEffect::impactSparks();

    // A plain obstacle crash loses the level this long after the impact, once the
    // wreck has played out.
    static constexpr float kCrashFailDelay = 2.5f;

    void start() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Switches off the station-stop volume the engine is in, once the stop is served.
    void DisableCollider();

    // What the train runs into: flung props, oncoming trains, road vehicles, obstacles.
    void onCollisionEnter(const engine::Collision& collision) override;
    void CreateParticleOnCollision(const glm::vec3& position);
    // The level is lost to a crash.
    void lFailCall();
    // Crash bonuses: the coin shower in front of the camera, and each step of the
    // bonus count-up on screen.
    void createCoinsParticleEffect();
    void tweenOnUpdateCallBack(int newValue);

private:
    // The trackside volume kinds, on entry and on exit.
    void enterVolume(TriggerPropertiesForTrain& volume, engine::Collider& other);
    void exitVolume(TriggerPropertiesForTrain& volume, engine::Collider& other);
    // Break-up and jump volumes, known by their tag.
    void enterTaggedVolume(engine::GameObject& volume);
    void startTraffic(engine::GameObject& volume);
    // The break-up of the player's train, which stops the level's clock.
    void breakUp();
    // Pays `amount` into the level's bonus and counts the display up to it.
    void countUpBonus(int amount);
    void failAfterCrash(float delay);
    TrainMovementScript* train() const;

    bool crashFailScheduled_ = false;
    bool brokenUp_ = false;
};
