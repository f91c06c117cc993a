#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "simulation/LevelHooks.h"
#include "simulation/TrainBuilder.h"
#include "simulation/TrainEntry.h"
#include "state/GlobalVariables.h"

// Stands in for the level controller: the test sets the driver's demand and brake and
// sees what the train reports.
class FakeLevel : public LevelHooks {
public:
    FakeLevel() { Instance = this; }
    ~FakeLevel() override {
        if (Instance == this) Instance = nullptr;
    }
    float demand = 0.0f;
    bool brake = false;
    bool leftSide = true;
    int direction = 1;
    int stationStops = 0;
    int levelsCompleted = 0;
    int shakes = 0;
    int explosionSounds = 0;
    int explosionEffects = 0;
    // The swipe the last switch window asked for (None once disarmed), and signals run.
    eDIRECTION_TO_CHANGE armed = eDIRECTION_TO_CHANGE::None;
    int signalsBroken = 0;

    float DiffInSpeed() const override { return demand; }
    bool IsBreak() const override { return brake; }
    bool IsStationLeftSide() const override { return leftSide; }
    int TrainDirection() const override { return direction; }
    void SpawnExplosionEffect(engine::GameObject&) override { ++explosionEffects; }
    void SpawnVehicleExplosionEffect(engine::GameObject&) override { ++explosionEffects; }
    void OnStationStop() override { ++stationStops; }
    void OnLevelCompleted() override { ++levelsCompleted; }
    void StartCameraShake() override { ++shakes; }
    void PlayExplosionSound() override { ++explosionSounds; }
    void ResetDirectionChangeValue(eDIRECTION_TO_CHANGE d) override { armed = d; }
    void OnSignalBroke() override { ++signalsBroken; }
};

// A runtime with physics and an in-memory store, the game state reset for each test.
struct TrainWorld {
    TrainWorld() : physics(runtime) {
        physics.setSolverIterations(TrainBuilder::kSolverIterations);
        GlobalVariables::ResetToInitialValues();
        runtime.setPreferences(&prefs);
    }
    ~TrainWorld() { GlobalVariables::ResetToInitialValues(); }
    void run(float seconds, float frameTime = 1.0f / 60.0f) {
        for (float t = 0; t < seconds; t += frameTime) runtime.tick(frameTime);
    }
    engine::Runtime runtime;
    engine::PhysicsWorld physics;
    engine::MemoryPreferences prefs;
};

// The ten shipped trains, read once.
inline const TrainCatalogue& shippedTrains() {
    static TrainCatalogue c = [] {
        TrainCatalogue out;
        std::string error;
        if (!out.load(engine::Resources(RAILWRIGHT_ASSET_DIR), error)) ADD_FAILURE() << error;
        return out;
    }();
    return c;
}
