// What the train runs into.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "simulation/AiTrainBlast.h"
#include "simulation/BlastObject.h"
#include "simulation/LevelHooks.h"
#include "simulation/TrainCollisionHandler.h"
#include "simulation/TrainMovementScript.h"
#include "state/GlobalVariables.h"

namespace {
constexpr int kCrashBonus = 250;
}

TrainMovementScript* TrainCollisionHandler::train() const {
    return MyTrain ? MyTrain->getComponent<TrainMovementScript>() : nullptr;
}

void TrainCollisionHandler::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    LevelHooks* level = LevelHooks::Instance;

    if (other->compareTag("FlyObstacle") && collision.rigidbody)
        collision.rigidbody->addExplosionForce(10000.0f, other->transform().position(), 800.0f);

    if (other->compareTag("OppositeTrain")) {
        breakUp();
        if (auto* ai = other->getComponent<AiTrainBlast>()) ai->blastAiTrain();
        if (level) level->PlayExplosionSound();
        countUpBonus(kCrashBonus);
    }

    if (other->compareTag("BlastObject")) {
        if (auto* blast = other->getComponent<BlastObject>()) blast->BlastVehicle();
        // Retagged at once: a second car touching it in the same step pays nothing.
        other->setTag("VehicleBlasted");
        if (level) level->PlayCrashSound();
        countUpBonus(kCrashBonus);
        createCoinsParticleEffect();
    }

    // Obstacles only count while the train is being driven (not during the opening
    // shots, a stop or after the level's end).
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay || !other->compareTag(_sObstacleTag)) return;
    if (auto* t = train()) t->OnCollisionDisableLimits();
    for (const auto& contact : collision.contacts) CreateParticleOnCollision(contact.point);
    // The obstacle is knocked loose: a heavy body of its own (the one it had, if any).
    auto* body = other->getComponent<engine::Rigidbody>();
    if (!body) body = &other->addComponent<engine::Rigidbody>();
    body->setMass(500.0f);
    body->setIsKinematic(false);
    body->addExplosionForce(0.0f, glm::vec3(0.0f), 0.1f);
    body->wakeUp();
    if (!collision.contacts.empty()) {
        engine::GameObject& view = gameObject().createChild("LevelFailedCameraView");
        view.transform().setPosition(collision.contacts.front().point);
        if (level) level->ShowCrashView();
    }
    failAfterCrash(kCrashFailDelay);
}

void TrainCollisionHandler::breakUp() {
    brokenUp_ = true;
    if (auto* t = train()) t->dismantleAllTrainProperties();
    if (LevelHooks::Instance) LevelHooks::Instance->StopLevelClock();
}

void TrainCollisionHandler::CreateParticleOnCollision(const glm::vec3& position) {
    engine::GameObject& effect = _Particle.spawn(gameObject());
    effect.transform().setPosition(position);
}

void TrainCollisionHandler::failAfterCrash(float delay) {
    if (crashFailScheduled_) return;
    crashFailScheduled_ = true;
    runtime().scheduler().invoke(this, "lFailCall", delay, [this] {
        const eGAME_STATE state = GlobalVariables::mGameState;
        // The level ended some other way meanwhile (the clock, a break-up), or the train
        // had broken up before, which ends the level as completed: leave it.
        if (brokenUp_ || state == eGAME_STATE::LevelComplete || state == eGAME_STATE::LevelFailed) return;
        if (state == eGAME_STATE::GamePlay) {
            lFailCall();
            return;
        }
        // Play is only interrupted (a panel is up): fail once it goes on.
        crashFailScheduled_ = false;
        failAfterCrash(0.5f);
    });
}

void TrainCollisionHandler::lFailCall() {
    GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    LevelHooks* level = LevelHooks::Instance;
    if (!level) return;
    level->SetCrashed(true);
    level->EnableLevelFailedPopUp();
    level->OnLevelFailed();
}
