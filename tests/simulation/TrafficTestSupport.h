#pragma once

#include <string>
#include <vector>

#include "TrainTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "simulation/TrainCollisionHandler.h"
#include "simulation/TrainMovementScript.h"

// The level as crashes see it: what was asked of it, and a camera for the coin shower.
class CrashLevel : public FakeLevel {
public:
    int crashSounds = 0;
    int moneyPulses = 0;
    int failTitles = 0;
    int failures = 0;
    int clockStops = 0;
    int crashViews = 0;
    bool crashed = false;
    std::vector<int> bonusShown;
    engine::GameObject* camera = nullptr;

    engine::GameObject* GameplayCamera() override { return camera; }
    void ShowBonusCash(int amount) override { bonusShown.push_back(amount); }
    void scaleMoneyImg() override { ++moneyPulses; }
    void PlayCrashSound() override { ++crashSounds; }
    void SetCrashed(bool c) override { crashed = c; }
    void EnableLevelFailedPopUp() override { ++failTitles; }
    void OnLevelFailed() override { ++failures; }
    void StopLevelClock() override { ++clockStops; }
    void ShowCrashView() override { ++crashViews; }
};

// A one-body train (an engine with its contact handler, no gravity, no track) that the
// test sends into props it places ahead of it along +Z.
struct CrashScene : TrainWorld {
    explicit CrashScene(eGAME_STATE state = eGAME_STATE::GamePlay) {
        level.camera = &runtime.scene().createObject("GameplayCamera");
        auto& root = runtime.scene().createObject("Train");
        train = &root.addComponent<TrainMovementScript>();
        engineObj = &root.createChild("Engine");
        engineBody = &engineObj->addComponent<engine::Rigidbody>();
        engineBody->setMass(1000.0f);
        engineBody->setUseGravity(false);
        engineObj->addComponent<engine::BoxCollider>().setSize({2.6f, 2.4f, 8.0f});
        handler = &engineObj->addComponent<TrainCollisionHandler>();
        handler->IsEngine = true;
        handler->MyTrain = &root;
        train->MyEngine = engineObj;
        train->_EngineRigidBody = engineBody;
        runtime.tick(0.02f);
        GlobalVariables::mGameState = state;
    }

    // A box prop of `size` whose near face is `gap` ahead of the engine's front.
    engine::GameObject& prop(const std::string& name, const std::string& tag, float gap, bool withBody,
                             glm::vec3 size = glm::vec3(2.0f)) {
        auto& o = runtime.scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition({0.0f, 0.0f, 4.0f + gap + size.z * 0.5f});
        o.addComponent<engine::BoxCollider>().setSize(size);
        if (withBody) {
            auto& body = o.addComponent<engine::Rigidbody>();
            body.setMass(50.0f);
            body.setUseGravity(false);
        }
        return o;
    }

    void driveAt(float speed) { engineBody->setVelocity({0.0f, 0.0f, speed}); }
    int childrenNamed(const engine::GameObject& parent, const std::string& name) const {
        int n = 0;
        for (const auto& c : parent.children()) n += c->name() == name;
        return n;
    }

    CrashLevel level;
    TrainMovementScript* train = nullptr;
    engine::GameObject* engineObj = nullptr;
    engine::Rigidbody* engineBody = nullptr;
    TrainCollisionHandler* handler = nullptr;
};
