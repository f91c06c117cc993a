/*
 * Loads the level catalogue and copies one chosen level into static fields. loadXmlData() tries
 * the override file first and the shipped resource second; both go through accept(), which parses
 * nothing itself but turns a parse result into a checked catalogue or a reason. The folder and
 * resources must be set before start() runs, because the load reads them then. GetMyLeveldata()
 * works on the stored catalogue, so before a successful load it refuses every number.
 */
#include "state/AllLevelsData.h"

#include <spdlog/spdlog.h>

#include <system_error>

#include "engine/core/BoundedFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Resources.h"
#include "state/GlobalVariables.h"

namespace {

constexpr const char* kOverrideFileName = "LevelData.xml";
constexpr const char* kShippedResource = "LevelData";
// The shipped catalogue is under 10 KB; an override a hundred times that is no catalogue.
constexpr std::size_t kLargestOverride = 1u << 20;

// The document and the catalogue read from it travel together, so both are published or neither
// is.
struct LoadedCatalogue {
    pugi::xml_document document;
    LevelCatalogue catalogue;
};

std::string parseError(const pugi::xml_parse_result& result) {
    return std::string("not well-formed XML (") + result.description() + " at byte " + std::to_string(result.offset) +
           ")";
}

// Parses and checks one candidate; on failure `error` says why.
bool accept(const pugi::xml_parse_result& parsed, LoadedCatalogue& into, std::string& error) {
    if (!parsed) {
        error = parseError(parsed);
        return false;
    }
    // The level cap is read at load time from the shared game state, so iTotalLevels must hold its
    // value before the catalogue loads.
    LevelCatalogueCheck check = checkLevelCatalogue(into.document, GlobalVariables::iTotalLevels);
    if (!check.ok) {
        error = check.error;
        return false;
    }
    into.catalogue = std::move(check.catalogue);
    return true;
}

bool loadOverride(const std::string& path, LoadedCatalogue& into, std::string& error) {
    std::error_code ec;
    // exists() is also true for a folder named LevelData.xml, so it's turned away here. The
    // error_code overload reports failure as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "it is not a regular file";
        return false;
    }
    engine::BoundedFileRead file = engine::readBoundedFile(path, kLargestOverride, "the file");
    if (!file.ok) {
        error = file.error;
        return false;
    }
    // load_buffer() runs while the arguments are evaluated, so into.document is already filled
    // when accept() checks it. It parses a copy, so the bytes may go away afterwards.
    return accept(into.document.load_buffer(file.bytes.data(), file.bytes.size()), into, error);
}

bool loadShipped(const engine::Resources& resources, LoadedCatalogue& into, std::string& error) {
    engine::ResourceText text = resources.loadText(kShippedResource);
    if (!text.ok) {
        error = text.error;
        return false;
    }
    return accept(into.document.load_buffer(text.text.data(), text.text.size()), into, error);
}

}  // namespace

std::string AllLevelsData::defaultPersistentPath() {
    return (engine::DataFolder::resolve() / kOverrideFileName).string();
}

void AllLevelsData::SetPersistentDataFolder(const std::filesystem::path& dataFolder) {
    APP_PERSISTENT_PATH = (dataFolder / kOverrideFileName).string();
}

void AllLevelsData::SetResources(const engine::Resources* resources) { resources_ = resources; }

void AllLevelsData::ResetToInitialValues() {
    APP_PERSISTENT_PATH = defaultPersistentPath();
    xmlDoc.reset();
    GameIsReadyToplay = false;
    TrainTotalLevels = 0;
    LevelStops = 0;
    MaxRewards = 0;
    MaxXp = 0;
    themeNum = 0;
    TotalMyLevelTime = 0;
    StopTimes.clear();
    catalogue_ = LevelCatalogue{};
    resources_ = nullptr;
}

void AllLevelsData::start() { loadXmlData(); }

void AllLevelsData::loadXmlData() {
    // Work goes into a local, so a failed load leaves the static fields as they were.
    LoadedCatalogue loaded;
    std::string error;
    bool ok = false;
    std::error_code ec;
    if (!APP_PERSISTENT_PATH.empty() && std::filesystem::exists(APP_PERSISTENT_PATH, ec)) {
        ok = loadOverride(APP_PERSISTENT_PATH, loaded, error);
        if (!ok) {
            spdlog::warn("level catalogue override {} ignored: {}; using the shipped catalogue", APP_PERSISTENT_PATH,
                         error);
        }
    }
    if (!ok) {
        // Reusing `loaded` after a refused override works because load_buffer() discards the old
        // document and accept() sets the catalogue only on success.
        ok = loadShipped(resources_ ? *resources_ : engine::Resources::shared(), loaded, error);
        if (!ok) {
            spdlog::error("the shipped level catalogue cannot be used: {}", error);
            return;
        }
    }

    xmlDoc.reset(loaded.document);
    catalogue_ = std::move(loaded.catalogue);
    GameIsReadyToplay = true;
    spdlog::info("xml ready ...");
    TrainTotalLevels = catalogue_.totalLevels;
    spdlog::info("xml ready ...  {}", TrainTotalLevels);
}

bool AllLevelsData::GetMyLeveldata(int levelNumber) {
    const int available = static_cast<int>(catalogue_.levels.size());
    if (levelNumber < 1 || levelNumber > available) {
        spdlog::error("level {} is not in the level catalogue (it holds {} levels); keeping the current selection",
                      levelNumber, available);
        return false;
    }
    // Level numbers start at 1 and the vector at 0, so level 1 is levels[0].
    const LevelCatalogueEntry& entry = catalogue_.levels[levelNumber - 1];
    StopTimes.clear();
    TotalMyLevelTime = 0;
    LevelStops = entry.numStop;
    MaxRewards = entry.maxrewards;
    MaxXp = entry.xptoearn;
    themeNum = entry.themeNum;
    // The list may hold more times than stops, and the extra ones are ignored: 2 stops with 30, 45
    // and 60 give StopTimes 30 and 45 and a total of 75. The catalogue check has already ruled out
    // too few times and a total beyond int.
    for (int i = 0; i < LevelStops; ++i) {
        StopTimes.push_back(entry.stationTimes[i]);
        TotalMyLevelTime += entry.stationTimes[i];
    }
    spdlog::info("{} : {} : {} : {}", LevelStops, MaxRewards, MaxXp, TotalMyLevelTime);
    return true;
}
