#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SqlitePreferences.h"
#include "engine/storage/StorageSystem.h"

// One run of the game: the data folder, the preferences store held for this run
// (no second copy of the game may write to the same folder), the runtime with the
// storage commit plugged into its frame, the physics, the sound output (silent
// without a window),
// and the data sources the game reads.
// Every mode opens one before it plays.
class GameSession {
public:
    // Null on failure, with `error` saying what went wrong and what to do, and
    // `exitCode` the status the process should return.
    static std::unique_ptr<GameSession> open(const AppOptions& options, std::string& error, int& exitCode);
    ~GameSession();

    engine::Runtime& runtime() { return runtime_; }
    engine::SqlitePreferences& preferences() { return *preferences_; }
    const engine::DataFolder& dataFolder() const { return folder_; }

    // The quit moment: components hear it and the last changes reach the disk.
    void quit();

    // Runs without a window against a studio server wait for its answers (HeadlessLoop).
    std::function<bool()> networkBusy;

private:
    GameSession(const AppOptions& options, engine::DataFolder folder, std::unique_ptr<engine::SqlitePreferences> prefs);

    engine::DataFolder folder_;
    // Declared before the runtime: components may still write preferences while
    // the runtime tears its scenes down.
    std::unique_ptr<engine::SqlitePreferences> preferences_;
    engine::StorageSystem storage_;
    engine::Runtime runtime_;
    // Go before the runtime: sound stops and the physics world lets go of its bodies
    // before the scenes are torn down.
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
};
