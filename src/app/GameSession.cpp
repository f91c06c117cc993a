/*
 * Opens the data folder and the preferences store of a run, then builds the runtime, physics,
 * sound and language tables on top of them. The open function deals with the folder and store
 * failures, turning them into a message and exit status 1, so the constructor starts from a folder
 * that exists and a store that is held.
 */
#include "app/GameSession.h"

#include <spdlog/spdlog.h>

#include "engine/audio/OpenAudioDevice.h"
#include "engine/storage/Resources.h"
#include "localisation/LanguageHub.h"
#include "localisation/languageSetup.h"
#include "simulation/TrainBuilder.h"
#include "state/AllLevelsData.h"

std::unique_ptr<GameSession> GameSession::open(const AppOptions& options, std::string& error, int& exitCode) {
    engine::DataFolder folder(options.dataDir);
    if (!folder.create(&error)) {
        exitCode = 1;
        error += "\nChoose another folder with --data-dir DIR.";
        return nullptr;
    }
    std::unique_ptr<engine::SqlitePreferences> prefs;
    try {
        prefs = std::make_unique<engine::SqlitePreferences>(folder.path());
    } catch (const engine::StoreLockedError& e) {
        // A locked store gets its own advice, with the folder's path and the option that avoids
        // the clash; other store errors pass on their own text unchanged.
        exitCode = 1;
        error = std::string(e.what()) + " (" + folder.path().string() +
                "). Close the other copy, or give this one its own folder with --data-dir DIR.";
        return nullptr;
    } catch (const engine::StoreError& e) {
        exitCode = 1;
        error = e.what();
        return nullptr;
    }
    // Written with new because std::make_unique cannot reach the private constructor.
    return std::unique_ptr<GameSession>(new GameSession(options, std::move(folder), std::move(prefs)));
}

// Members are built in the order the class declares them, so preferences_ already owns the store
// when storage_ is given *preferences_. The pointer must not be null here.
GameSession::GameSession(const AppOptions& options, engine::DataFolder folder,
                         std::unique_ptr<engine::SqlitePreferences> prefs)
    : folder_(std::move(folder)), preferences_(std::move(prefs)), storage_(*preferences_), runtime_(options.seed) {
    runtime_.setPreferences(preferences_.get());
    runtime_.addSystem(storage_);
    physics_ = std::make_unique<engine::PhysicsWorld>(runtime_);
    physics_->setSolverIterations(TrainBuilder::kSolverIterations);
    const bool speakers = options.mode == AppOptions::Mode::Window;
    audio_ = std::make_unique<engine::AudioSystem>(
        runtime_, engine::openAudioDevice(speakers ? engine::AudioOutput::Speakers : engine::AudioOutput::Silent));
    AllLevelsData::SetPersistentDataFolder(folder_.path());
    AllLevelsData::SetResources(&engine::Resources::shared());
    // Both language tables and the player's language, for every scene of the run.
    languageSetup::RunLanguage = options.language;
    createLanguageHub(runtime_);
    spdlog::debug("data folder {}", folder_.path().string());
}

// The body runs before any member is destroyed, so the quit still finds the store, sound and
// physics alive. After an explicit quit() this is a second call to runtime_.quit().
GameSession::~GameSession() { quit(); }

void GameSession::quit() { runtime_.quit(); }
