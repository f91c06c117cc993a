#pragma once

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "frontend/ClickEventManager.h"
#include "frontend/LoadingPage.h"
#include "platform/StudioPlatform.h"
#include "scenes/LevelScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuScene.h"
#include "scenes/StartScene.h"
#include "scenes/TrainSelectionScene.h"
#include "state/GlobalVariables.h"

// The game's own scenes from the start scene on, on a runtime with physics and an
// empty store; the outside world is the do-nothing platform and what `start` names.
// The train page is the shipped one, or one that goes straight on to the level with
// the first train.
struct ShippedGame {
    enum class TrainPage { Shipped, StraightToTheLevel };
    static constexpr float kFrame = 1.0f / 30.0f;

    NullStudioPlatform platform;
    engine::MemoryPreferences prefs;  // outlives the runtime's teardown
    engine::Runtime runtime;
    engine::PhysicsWorld physics{runtime};

    explicit ShippedGame(TrainPage trainPage = TrainPage::StraightToTheLevel, StudioStart start = {}) {
        engine::Resources::setSharedRoot(RAILWRIGHT_ASSET_DIR);
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
        LoadingPage::FactNum = 0;
        LoadingPage::factShowingtime = 0;
        runtime.setPreferences(&prefs);
        auto& scenes = runtime.sceneRegistry();
        registerStartScene(scenes, platform, start);
        registerBaseScene(scenes);
        registerLoadingScene(scenes);
        registerMenuScene(scenes);
        if (trainPage == TrainPage::Shipped)
            registerTrainSelectionScene(scenes);
        else
            registerDirectTrainSelection(scenes, 0);
        registerLevelScene(scenes);
    }
    ~ShippedGame() { ClickEventManager::ClearPages(); }

    // Frames of kFrame until `done` or `seconds` of game time have passed.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            if (done()) return true;
            runtime.tick(kFrame);
        }
        return done();
    }
    void run(float seconds) {
        runUntil([] { return false; }, seconds);
    }
    bool reach(const std::string& scene, float seconds) {
        return runUntil([&] { return runtime.scene().name() == scene; }, seconds);
    }
    // The menu after its fly-in, taking buttons.
    bool menuReady() {
        runtime.tick(kFrame);  // the menu's first frame marks the fly-in
        return runUntil([] { return GlobalVariables::mMenuState == eMENU_STATE::Menu; }, 6.0f);
    }
};
