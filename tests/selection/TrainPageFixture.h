/*
 * Runs the train selection scene for tests, with a fresh store and a service layer that writes
 * down each request instead of carrying it out. Construction resets the global state, fills the
 * store, registers the scenes and loads the page; a test then presses objects by name and reads
 * the page, the store or the recorded requests. The handler, the services and the click pages are
 * reached through static state, so one page at a time should be alive.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ClickEventManager.h"
#include "level/LevelServices.h"
#include "scenes/TrainSelectionScene.h"
#include "selection/TrainSelectionHandler.h"
#include "state/GlobalVariables.h"

// What the page asks of the service layer.
struct RecordingServices : LevelServices {
    RecordingServices() { Instance = this; }
    ~RecordingServices() override {
        // Clears the slot only while it still points here, so services registered later stay in
        // place.
        if (Instance == this) Instance = nullptr;
    }
    std::vector<RewardKind> videos;
    std::vector<ShareKind> shares;
    std::vector<std::string> toasts, achievements;
    void ShowRewardedVideo(RewardKind kind) override { videos.push_back(kind); }
    void NativeShare(ShareKind kind) override { shares.push_back(kind); }
    void ShowToast(const std::string& text) override { toasts.push_back(text); }
    void UnlockAchievement(const std::string& id) override { achievements.push_back(id); }
};

// The real train page on a 1280 x 720 screen, stepped until it takes buttons. The
// loading page and the menu are stand-ins that only say they were reached.
struct TrainPage {
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    RecordingServices services;

    explicit TrainPage(const std::function<void(engine::Preferences&)>& prepare = {}, bool settle = true) {
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
        engine::Resources::shared().setRoot(RAILWRIGHT_ASSET_DIR);
        runtime.setPreferences(&prefs);
        // Runs before the scene is loaded, so the page starts from the values a test has put in
        // the store.
        if (prepare) prepare(prefs);
        auto& registry = runtime.sceneRegistry();
        registerTrainSelectionScene(registry);
        registry.add("LoadingScene", [](engine::SceneBuild& b) { b.scene().createObject("LoadingPage"); });
        runtime.loadScene("TrainSelection");
        // About 72 frames at 60 a second; without settle no frame is run here and the test steps
        // the page itself.
        if (settle) run(1.2f);
    }
    ~TrainPage() { ClickEventManager::ClearPages(); }

    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) runtime.tick(1.0f / 60.0f);
    }
    // A finger on the object's centre, as the player would press it; then the page settles.
    void press(const std::string& name) {
        const auto tap = ui.clickObject(name);
        // A failed assertion leaves only this function: the settling is skipped, but the calling
        // test goes on.
        ASSERT_TRUE(tap.ok) << tap.message;
        run(1.2f);
    }
    // Needs a live handler, as the pointer is followed without a check.
    TrainSelectionHandler& page() const { return *TrainSelectionHandler::Instance; }
    engine::GameObject* object(const std::string& name) const { return runtime.find(name); }
    bool shown(const std::string& name) const { return object(name) != nullptr; }
    bool pressable(const std::string& name) const {
        auto* o = object(name);
        // An object can be found and still not count as pressable, when it sits on the invisible
        // layer.
        return o && o->layer() != GlobalVariables::iInvisibleLayer;
    }
    std::string text(engine::Text* t) const { return t ? t->text() : "<none>"; }
    std::string scene() { return runtime.scene().name(); }
};
