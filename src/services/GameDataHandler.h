#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "services/GameData.h"

// Keeps the studio's record (GameData) for the whole run: loads it from
// "GameData.dat" in the data folder on its first frame, hands it to the other studio
// parts by reference, and writes it back after every load, when the app is paused
// and when it quits. A file it cannot read is moved aside (renamed with a time stamp,
// never deleted) and a fresh record takes its place.
class GameDataHandler : public engine::Component {
public:
    static inline GameDataHandler* Instance = nullptr;

    // The file; empty: the runtime has no data folder and nothing is kept.
    std::filesystem::path LocalGameDataPath;
    // The record in memory; empty until the first load.
    std::optional<::GameData> GameData;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    // Loads the record from the file (a fresh one when there is none to read) and
    // writes it back.
    void NoInternetLoadGameData();
    // The text form of the record in `filepath`, or "" when there is none to read.
    std::string getLocalGameData(const std::filesystem::path& filepath);
    // Replaces the file with `gameData`; nothing while no record is loaded.
    void SetLocalData(const std::filesystem::path& filePath, const ::GameData& gameData);
    void InitGameData();
    void CheckInItSave();
    // The record taken from its text form (the cloud copy), then written to the file.
    bool LoadFromText(const std::string& text);

private:
    void save();
    // Set when the last read found a file that is there but unreadable.
    std::string unreadable_;
};
