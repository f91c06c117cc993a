// Break-up and jump places along the track, traffic starts, and the crash bonus.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tweens.h"
#include "simulation/LevelHooks.h"
#include "simulation/TrainAIEnableOnTrigger.h"
#include "simulation/TrainCollisionHandler.h"
#include "simulation/TrainMovementScript.h"
#include "state/GlobalVariables.h"

namespace {
constexpr int kBreakUpBonus = 500;
}

void TrainCollisionHandler::enterTaggedVolume(engine::GameObject& volume) {
    if (volume.compareTag("DestroyJoints")) {
        breakUp();
        // The tag is the only latch: the volume stays active, but the next entry no longer
        // matches.
        volume.setTag("Untagged");  // fires once
        countUpBonus(kBreakUpBonus);
        if (LevelHooks::Instance) LevelHooks::Instance->PlayExplosionSound();
        createCoinsParticleEffect();
    }
    // This tag is kept, so the constraints are loosened again on a further entry.
    if (volume.compareTag("DisableJoints"))
        if (auto* t = train()) t->DisableSomeConstraintsForJump();
}

void TrainCollisionHandler::startTraffic(engine::GameObject& volume) {
    if (auto* start = volume.getComponent<TrainAIEnableOnTrigger>()) start->OnTriggerToEnableAIMovement();
}

// The total is raised at once and only the display takes a second to follow. From 1000, a bonus of
// 500 stores 1500 immediately; another 250 during the count then runs from 1500 to 1750, so
// nothing is lost.
void TrainCollisionHandler::countUpBonus(int amount) {
    const int from = GlobalVariables::bonusCash;
    runtime()
        .tweens()
        .value(&gameObject(), from, from + amount, 1.0f, [this](int v) { tweenOnUpdateCallBack(v); })
        .ease(engine::Ease::OutQuad);
    GlobalVariables::bonusCash = from + amount;
}

// The shower is spawned on the camera, so its position and angles are in the camera's space and it
// stays in view. Without a gameplay camera only the money image reacts.
void TrainCollisionHandler::createCoinsParticleEffect() {
    LevelHooks* level = LevelHooks::Instance;
    if (!level) return;
    if (engine::GameObject* camera = level->GameplayCamera()) {
        engine::GameObject& shower = coinsParticle.spawn(*camera);
        shower.transform().setLocalPosition({2.4f, 0.4f, 21.2f});
        shower.transform().setLocalEulerAngles({-25.644f, 134.954f, -61.175f});
    }
    level->scaleMoneyImg();
}

void TrainCollisionHandler::tweenOnUpdateCallBack(int newValue) {
    if (LevelHooks::Instance) LevelHooks::Instance->ShowBonusCash(newValue);
}
