#pragma once

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "state/LevelCatalogue.h"

namespace engine {
class Resources;
}

// The level catalogue: loads the catalogue document on its first frame and selects
// one level at a time into the static fields below.
//
// The shipped text resource "LevelData" can be overridden by a file LevelData.xml in
// the persistent data folder. The override is checked as a whole before use; one that
// is unreadable, not well-formed or fails the checks of checkLevelCatalogue() is
// ignored with one logged reason, and the shipped catalogue is used instead.
class AllLevelsData : public engine::Component {
public:
    void start() override;

    // Loads the catalogue into xmlDoc and sets GameIsReadyToplay and TrainTotalLevels.
    // When neither the override nor the shipped catalogue is usable the previous
    // catalogue (if any) stays in place and the failure is logged.
    static void loadXmlData();

    // Selects level `levelNumber` (1-based) into LevelStops, MaxRewards, MaxXp,
    // themeNum, StopTimes and TotalMyLevelTime. A number outside the loaded catalogue
    // leaves the previous selection untouched, logs an error and returns false.
    static bool GetMyLeveldata(int levelNumber);

    // Points APP_PERSISTENT_PATH at LevelData.xml inside `dataFolder`. The app calls
    // this before the catalogue loads.
    static void SetPersistentDataFolder(const std::filesystem::path& dataFolder);
    // Where the shipped "LevelData" resource is read from; null means the
    // process-wide engine::Resources::shared().
    static void SetResources(const engine::Resources* resources);

    // Forgets the loaded catalogue and the selection and restores the default paths.
    // For tests: the game loads once per start and keeps the result.
    static void ResetToInitialValues();

private:
    static std::string defaultPersistentPath();

public:
    static inline std::string APP_PERSISTENT_PATH = defaultPersistentPath();
    static inline pugi::xml_document xmlDoc;
    static inline bool GameIsReadyToplay = false;
    static inline int TrainTotalLevels = 0;
    static inline int LevelStops = 0;
    static inline int MaxRewards = 0;
    static inline int MaxXp = 0;
    static inline int themeNum = 0;
    static inline int TotalMyLevelTime = 0;
    static inline std::vector<int> StopTimes;

private:
    static inline LevelCatalogue catalogue_;
    static inline const engine::Resources* resources_ = nullptr;
};
