/*
 * Holds the game data record in memory and moves it between a binary file and a JSON text. Even a
 * load from the file goes through text: getLocalGameData decodes the bytes and returns JSON, which
 * LoadFromText parses again, so a file and a text from elsewhere enter the record by the same
 * checks. unreadable_ carries the reason from a failed read to the load that asked for it.
 */
#include "services/GameDataHandler.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/SetAside.h"
#include "engine/storage/StoreError.h"

namespace fs = std::filesystem;

void GameDataHandler::awake() {
    if (!Instance) Instance = this;
}

void GameDataHandler::start() {
    // A record that LoadFromText put in before the first frame is kept, and a second handler reads
    // nothing here, since awake() left Instance with the first.
    if (Instance == this && !GameData) NoInternetLoadGameData();
}

void GameDataHandler::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameDataHandler::onApplicationPause(bool paused) {
    if (paused) save();
}

void GameDataHandler::onApplicationQuit() { save(); }

std::string GameDataHandler::getLocalGameData(const fs::path& filepath) {
    // Cleared on each read: after an empty return, a reason here tells the caller there is a file
    // to move aside.
    unreadable_.clear();
    std::error_code ec;
    if (filepath.empty() || !fs::exists(fs::symlink_status(filepath, ec))) return {};
    // symlink_status does not follow links, so a link is refused even when it points to a regular
    // file.
    if (!fs::is_regular_file(fs::symlink_status(filepath, ec))) {
        unreadable_ = "is not a file";
        return {};
    }
    const auto size = fs::file_size(filepath, ec);
    if (ec || size > gamedata::kMaxFileBytes) {
        unreadable_ = ec ? "cannot be read" : "is larger than any game data";
        return {};
    }
    std::ifstream in(filepath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        unreadable_ = "cannot be read";
        return {};
    }
    std::string error;
    auto record = gamedata::readBinary(bytes, error);
    if (!record) {
        unreadable_ = "is not a game data record: it " + error;
        return {};
    }
    return gamedata::toJson(*record);
}

void GameDataHandler::NoInternetLoadGameData() {
    const std::string text = getLocalGameData(LocalGameDataPath);
    if (text.empty()) {
        if (!unreadable_.empty()) {
            try {
                engine::moveAside(LocalGameDataPath, unreadable_);
            } catch (const engine::StoreError& e) {
                spdlog::error("{}", e.what());
            }
        }
        InitGameData();
        save();
        return;
    }
    if (!LoadFromText(text)) InitGameData(), save();
}

bool GameDataHandler::LoadFromText(const std::string& text) {
    std::string error;
    auto record = gamedata::fromJson(text, error);
    if (!record) {
        spdlog::warn("game data text not taken: {}", error);
        return false;
    }
    // Reached only with a complete record, so a refused text leaves the one in memory as it was.
    GameData = std::move(*record);
    CheckInItSave();
    return true;
}

void GameDataHandler::InitGameData() { GameData = ::GameData{}; }

void GameDataHandler::CheckInItSave() { save(); }

void GameDataHandler::save() {
    if (GameData) SetLocalData(LocalGameDataPath, *GameData);
}

void GameDataHandler::SetLocalData(const fs::path& filePath, const ::GameData& gameData) {
    if (!GameData || filePath.empty()) return;
    std::string error;
    if (!engine::writeFileAtomically(filePath, gamedata::writeBinary(gameData), error))
        spdlog::error("game data not saved: {}", error);
}
