#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ClickEventManager.h"
#include "level/GamePlayManager.h"
#include "scenes/LevelScene.h"
#include "scenes/LoadingScene.h"
#include "state/GlobalVariables.h"

// The level scene as the game builds it ("GreenIland_theme" through its builder), on a
// runtime with physics, an interface of 1280 x 720 and a store that asks for `level`.
// Touches go through the interface the way a finger's do. `beforeLevel` runs on the
// runtime just before the level opens (to start the game's service layer first).
struct LevelSceneRun {
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr int kFinger = 7;

    // The store outlives the runtime: components may still write to it while the
    // runtime tears its scenes down.
    engine::MemoryPreferences prefs;
    engine::Runtime runtime{1};
    engine::PhysicsWorld physics{runtime};
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};

    explicit LevelSceneRun(int level = 1, const std::function<void(engine::Preferences&)>& prepare = {},
                           const std::function<void(engine::Runtime&)>& beforeLevel = {}) {
        engine::Resources::setSharedRoot(RAILWRIGHT_ASSET_DIR);
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
        GamePlayManager::InPlayArea = false;
        runtime.setPreferences(&prefs);
        prefs.setInt("levelsequence", level);
        if (prepare) prepare(prefs);
        registerLoadingScene(runtime.sceneRegistry());
        registerLevelScene(runtime.sceneRegistry());
        if (beforeLevel) beforeLevel(runtime);
        runtime.loadScene("GreenIland_theme");
    }
    ~LevelSceneRun() {
        ClickEventManager::ClearPages();
        GlobalVariables::ResetToInitialValues();
    }

    GamePlayManager& level() { return *GamePlayManager::Instance; }
    void tick() { runtime.tick(kFrame); }
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) tick();
    }
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            if (done()) return true;
            tick();
        }
        return done();
    }
    // Through the opening shots into play.
    bool playing() {
        return runUntil([] { return GlobalVariables::mGameState == eGAME_STATE::GamePlay; }, 30.0f);
    }
    // A finger on the middle of the shown object of that name, down and up.
    bool touch(const std::string& name) {
        engine::GameObject* o = shown(name);
        EXPECT_NE(o, nullptr) << "no \"" << name << "\" to touch";
        if (!o) return false;
        const engine::UiGeometry g = ui.geometryOf(*o);
        const glm::vec2 at = g.toScreenPoint(g.rect.center());
        ui.feedTouch({kFinger, engine::UiTouch::Phase::Began, at});
        tick();
        ui.feedTouch({kFinger, engine::UiTouch::Phase::Ended, at});
        tick();
        return true;
    }

    // The shown object of that name, if any (several panels have a "Home").
    engine::GameObject* shown(const std::string& name) {
        engine::GameObject* found = nullptr;
        runtime.scene().forEachObject([&](engine::GameObject& o) {
            if (!found && o.name() == name && ui.isSeen(o)) found = &o;
        });
        return found;
    }
    bool seen(const std::string& name) { return shown(name) != nullptr; }
    // What the shown object's text (or its label's) reads; empty when it is not seen.
    std::string text(const std::string& name) {
        engine::GameObject* o = shown(name);
        if (!o) return "";
        if (auto* t = o->getComponent<engine::Text>()) return t->text();
        if (engine::GameObject* label = o->findChild("Label"))
            if (auto* t = label->getComponent<engine::Text>()) return t->text();
        return "";
    }
};
