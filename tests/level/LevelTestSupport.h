/*
 * Builds a small playable level in code and steps it frame by frame for the tests. LevelOptions
 * describes the level, and the LevelWorld constructor resets the globals, seeds the preferences,
 * creates the scene objects, activates the controller last and runs one frame. Tests then drive
 * the level through play, click, tick and run, and read results from the borrowed component
 * pointers, the in-memory preferences and the two recorders. The recorders register themselves as
 * the current service and camera instances. Because much of the state is static, the destructor
 * clears it again for the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/ClickEventManager.h"
#include "level/GamePlayManager.h"
#include "level/GameTimerHandler.h"
#include "level/LevelCameraHook.h"
#include "level/LevelCompletePage.h"
#include "level/LevelEnabler.h"
#include "level/LevelServices.h"
#include "level/PassengerAnimation.h"
#include "simulation/TrackBuilder.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainEntry.h"
#include "simulation/TrainMovementScript.h"
#include "state/GlobalVariables.h"
#include "state/LevelData.h"

namespace engine {
class PhysicsWorld;
}

// The physics side of the fixture lives in its own file, so the fixtures above build
// without the physics headers.
struct PhysicsDeleter {
    void operator()(engine::PhysicsWorld* world) const;
};
std::unique_ptr<engine::PhysicsWorld, PhysicsDeleter> makeLevelPhysics(engine::Runtime& runtime);
void addTriggerBox(engine::GameObject& object);

// Records what level play asks of the service layer.
struct RecordingServices : LevelServices {
    // Registers on construction, so the level's calls to the service layer land in this object
    // without any further wiring.
    RecordingServices() { Instance = this; }
    ~RecordingServices() override {
        // Unregisters just itself: if a newer recorder has taken the slot, clearing it here would
        // cut that one off.
        if (Instance == this) Instance = nullptr;
    }
    std::vector<std::string> toasts, achievements;
    std::vector<int> scores, ratePrompts;
    std::vector<ExternalCall> calls;
    int interstitials = 0, storePages = 0;
    void RequestInterstitial() override { ++interstitials; }
    // The first argument is dropped; tests can compare the submitted values but not where they
    // were sent.
    void SubmitScore(const std::string&, int value) override { scores.push_back(value); }
    void UnlockAchievement(const std::string& id) override { achievements.push_back(id); }
    void ShowToast(const std::string& text) override { toasts.push_back(text); }
    void ShowRatePopUp(int n) override { ratePrompts.push_back(n); }
    void OpenStorePage() override { ++storePages; }
    void OnExternalCallFromGame(ExternalCall kind) override { calls.push_back(kind); }
};

struct RecordingCamera : LevelCameraHook {
    RecordingCamera() { Instance = this; }
    ~RecordingCamera() override {
        if (Instance == this) Instance = nullptr;
    }
    int retargets = 0, pins = 0, releases = 0, shakes = 0;
    // Holds the mode of the latest pin. It starts as InitialView, so check pins as well before
    // reading it as a recorded call.
    e_CAMERA_MODE pinnedMode = e_CAMERA_MODE::InitialView;
    void ShakeCamera() override { ++shakes; }
    void SetTargetForCameraToFollow() override { ++retargets; }
    void SetCameraToStatic(engine::Transform*, e_CAMERA_MODE mode) override {
        ++pins;
        pinnedMode = mode;
    }
    void ReleaseStaticCamera() override { ++releases; }
};

// The catalogue is loaded from the asset directory once, on first use, and shared by later worlds.
// A load error is reported as a test failure without stopping the test, which then goes on with
// whatever was loaded.
inline const TrainCatalogue& levelTestTrains() {
    static TrainCatalogue c = [] {
        TrainCatalogue out;
        std::string error;
        if (!out.load(engine::Resources(RAILWRIGHT_ASSET_DIR), error)) ADD_FAILURE() << error;
        return out;
    }();
    return c;
}

struct LevelOptions {
    int layouts = 3;
    int stops = 1;
    // Must not be empty: the fixture takes the front element as the clock's starting time.
    std::vector<int> timeInSec{60, 45, 30};
    int maxRewards = 1000;
    int maxXP = 20;
    int level = 5;
    bool withTrain = false;
    int stations = 2;
    // Runs on the clean state and store, before any object of the level exists.
    std::function<void(engine::Preferences&)> prepare;
};

// A level scene built in code: the named interface objects, the level data, the level
// layouts, the clock, the result page and the controller, stepped one frame so that
// every first frame has run. The game state and the click routing start clean.
struct LevelWorld {
    // The physics world is made in the initialiser list, before the globals are reset in the body,
    // and needs a runtime that is already constructed.
    explicit LevelWorld(LevelOptions o = {}) : physics(makeLevelPhysics(runtime)) {
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
        // Statics outlive a world, so values left by the previous test are cleared by hand.
        RunningSound::goingSlow = RunningSound::goingSpeed = RunningSound::crowdSnd = false;
        GamePlayManager::InPlayArea = false;
        GamePlayManager::indCount = 0;
        GamePlayManager::Trains = &levelTestTrains();
        runtime.setPreferences(&prefs);
        // Written before prepare runs, so a test can still overwrite it with its own value.
        prefs.setInt("FirstTimeHelp", 1);
        if (o.prepare) o.prepare(prefs);
        auto& scene = runtime.scene();

        auto& enablerObj = scene.createObject("LevelEnabler");
        // Kept inactive while the list of layouts is filled, so that the enabler has the complete
        // list when it is activated below. Adding the component to an active object could let it
        // choose from an empty list.
        enablerObj.setActive(false);
        enabler = &enablerObj.addComponent<LevelEnabler>();
        for (int i = 0; i < o.layouts; ++i)
            enabler->levels_all.push_back(&scene.createObject("Level" + std::to_string(i + 1)));
        enablerObj.setActive(true);

        accel = &scene.createObject("Accelerometer").addComponent<engine::Slider>();
        accel->setRange(0.0f, 3.0f);
        speedText = &scene.createObject("SpeedText").addComponent<engine::Text>();
        soundImage = &scene.createObject("Sound").addComponent<engine::Image>();
        pauseCanvas = &scene.createObject("PausePopUp").addComponent<engine::Canvas>();
        uiCanvas = &scene.createObject("GamePlayUICanvas").addComponent<engine::Canvas>();
        for (const char* n : {"Star1", "Star2", "Star3"}) {
            stars.push_back(&scene.createObject(n));
            stars.back()->setActive(false);  // the scene shows no star at the start
        }
        title = &scene.createObject("LF_Title").addComponent<engine::Text>();
        levelData = &scene.createObject("LevelData")
                         .addComponent<LevelData>(o.level, o.stops, o.timeInSec, o.maxRewards, o.maxXP);
        exitPanel = &scene.createObject("ExitPopUp");
        exitCanvas = &exitPanel->addComponent<engine::Canvas>();

        auto& clockObj = scene.createObject("GameTimer");
        clockText = &clockObj.addComponent<engine::Text>();
        clock = &clockObj.addComponent<GameTimerHandler>();
        clock->mf_LevelCompleteTimer = static_cast<float>(o.timeInSec.front());

        pageObj = &scene.createObject("LevelCompletePage");
        page = &pageObj->addComponent<LevelCompletePage>();
        page->TotalCoins = &pageObj->createChild("TotalCoins").addComponent<engine::Text>();

        if (o.withTrain) {
            // A straight of 300 from the origin, with the train's place at z = 150, halfway along,
            // which leaves track on both sides of it.
            TrackPath path(TrackRoute{{0, 0, 0}, 0.0f, {{TrackSegment::Kind::Straight, 300, 0, 0, false}}});
            TrackBuilder::buildRoute(scene, path, "Main", 0.0f);
            scene.createObject("TrainPos").transform().setPosition({0, 0, 150});
        }

        auto& gmObj = scene.createObject("GamePlayManager");
        // Same order as for the enabler: the stations, blockers, passengers and exit panel are
        // handed over first, and activation comes when the controller's lists are complete.
        gmObj.setActive(false);
        gm = &gmObj.addComponent<GamePlayManager>();
        gm->_ExitPopUp = exitPanel;
        for (int s = 0; s < o.stations; ++s) {
            auto& parent = scene.createObject("Station" + std::to_string(s + 1));
            auto& trigger = parent.createChild("StationTrigger");
            addTriggerBox(trigger);
            gm->_StationTrigger.push_back(&trigger);
            gm->_StationRoadBlocker.push_back(&scene.createObject("Blocker" + std::to_string(s + 1)));
            StationCharacters chars;
            for (int k = 0; k < 2; ++k) {
                auto& fig = scene.createObject("Passenger" + std::to_string(s) + std::to_string(k));
                // Two passengers per station, at z = 10 and z = 20, beside the track at x = -6.
                // Stations share these positions, since z depends on k and not on s.
                fig.transform().setPosition({-6.0f, 0.0f, 10.0f + 10.0f * k});
                fig.addComponent<PassengerAnimation>().isWave = true;
                chars._characterInStationLeftSide.push_back(&fig);
            }
            // push_back stores a copy, so the group has to be filled before this line; later
            // changes to chars would be lost.
            gm->_StationCharacters.push_back(chars);
        }
        gmObj.setActive(true);
        tick();
    }
    // This body runs before the members are destroyed, so the static catalogue pointer and the
    // click pages are cleared while the scene still exists.
    ~LevelWorld() {
        GamePlayManager::Trains = nullptr;
        ClickEventManager::ClearPages();
        GlobalVariables::ResetToInitialValues();
    }
    void tick(float dt = 0.02f) { runtime.tick(dt); }
    void run(float seconds, float dt = 0.02f) {
        // Adding 0.5 rounds to the nearest frame count. 1.1 / 0.02 may come out just under 55 in
        // float, and plain truncation would then run 54 frames.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) runtime.tick(dt);
    }
    void click(const std::string& name) { gm->OnButtonClick(name); }
    // Skips the opening camera phase by making the call that starts play directly.
    void play() { gm->StartGamePlayAfterInitialCameraPos(); }

    // Keep the runtime first. Members are built in this order and destroyed in reverse, so the
    // physics world gets a finished runtime and is gone before it. The recorders are also
    // registered before the constructor body creates any level object.
    engine::Runtime runtime;
    std::unique_ptr<engine::PhysicsWorld, PhysicsDeleter> physics;
    engine::MemoryPreferences prefs;
    RecordingServices services;
    RecordingCamera camera;
    // The pointers from here on are borrowed from scene objects; the fixture does not delete them.
    LevelEnabler* enabler = nullptr;
    engine::Slider* accel = nullptr;
    engine::Text* speedText = nullptr;
    engine::Image* soundImage = nullptr;
    engine::Canvas* pauseCanvas = nullptr;
    engine::Canvas* uiCanvas = nullptr;
    std::vector<engine::GameObject*> stars;
    engine::Text* title = nullptr;
    LevelData* levelData = nullptr;
    engine::GameObject* exitPanel = nullptr;
    engine::Canvas* exitCanvas = nullptr;
    engine::Text* clockText = nullptr;
    GameTimerHandler* clock = nullptr;
    engine::GameObject* pageObj = nullptr;
    LevelCompletePage* page = nullptr;
    GamePlayManager* gm = nullptr;
};
