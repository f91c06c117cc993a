// The level catalogue: any bytes as the catalogue document. A document that passes the
// check must hold what the check promises, and the game must then take it as the
// data-folder override and select every one of its levels.
#include <spdlog/spdlog.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

#include "FuzzCheck.h"
#include "state/AllLevelsData.h"
#include "state/GlobalVariables.h"
#include "state/LevelCatalogue.h"

namespace {

const std::filesystem::path& dataFolder() {
    // Built on the first call and kept for the whole process, so every input reuses one folder.
    static const std::filesystem::path folder = [] {
        spdlog::set_level(spdlog::level::off);  // one line per level selected would drown the fuzzer's own output
        std::string pattern = (std::filesystem::temp_directory_path() / "railwright-fuzz-XXXXXX").string();
        // mkdtemp replaces the X characters inside pattern itself, so the path may only be made
        // from it afterwards.
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Expects bytes that already passed the catalogue check, with catalogue as the result of that
// check to compare the game's state against.
void checkSelection(const LevelCatalogue& catalogue, const std::uint8_t* data, std::size_t size) {
    {
        // The inner scope closes the stream, and so flushes it, before the game loads the
        // document. Truncating drops the tail of a longer earlier input.
        std::ofstream file(dataFolder() / "LevelData.xml", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        FUZZ_CHECK(file.good());
    }
    AllLevelsData::SetPersistentDataFolder(dataFolder());
    // Static state from the previous input would still say ready, so it is cleared to prove that
    // this load set it.
    AllLevelsData::GameIsReadyToplay = false;
    AllLevelsData::loadXmlData();
    FUZZ_CHECK(AllLevelsData::GameIsReadyToplay);
    FUZZ_CHECK(AllLevelsData::TrainTotalLevels == catalogue.totalLevels);
    // Levels are numbered from 1 while the entries are indexed from 0.
    for (int level = 1; level <= catalogue.totalLevels; ++level) {
        const LevelCatalogueEntry& entry = catalogue.levels[static_cast<std::size_t>(level - 1)];
        FUZZ_CHECK(AllLevelsData::GetMyLeveldata(level));
        FUZZ_CHECK(AllLevelsData::LevelStops == entry.numStop);
        // An entry may list more station times than it has stops; the selected level holds exactly
        // one per stop.
        FUZZ_CHECK(AllLevelsData::StopTimes.size() == static_cast<std::size_t>(entry.numStop));
        long long total = 0;
        for (int t : AllLevelsData::StopTimes) total += t;
        FUZZ_CHECK(total == AllLevelsData::TotalMyLevelTime);
    }
    // The numbers just outside both ends of the range must be refused.
    FUZZ_CHECK(!AllLevelsData::GetMyLeveldata(0));
    FUZZ_CHECK(!AllLevelsData::GetMyLeveldata(catalogue.totalLevels + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    // The game's own level count is passed as the upper limit for the catalogue's total.
    const LevelCatalogueCheck check = checkLevelCatalogue(document, GlobalVariables::iTotalLevels);
    FUZZ_CHECK(check.ok == check.error.empty());
    if (!check.ok) return 0;

    const LevelCatalogue& catalogue = check.catalogue;
    FUZZ_CHECK(catalogue.totalLevels >= 1 && catalogue.totalLevels <= GlobalVariables::iTotalLevels);
    FUZZ_CHECK(catalogue.levels.size() == static_cast<std::size_t>(catalogue.totalLevels));
    for (const LevelCatalogueEntry& entry : catalogue.levels) {
        FUZZ_CHECK(entry.numStop >= 1 && entry.themeNum >= 0);
        FUZZ_CHECK(entry.maxrewards >= 0 && entry.maxrewards <= kLargestReward);
        FUZZ_CHECK(entry.xptoearn >= 0 && entry.xptoearn <= kLargestReward);
        FUZZ_CHECK(entry.stationTimes.size() >= static_cast<std::size_t>(entry.numStop));
        long long clock = 0;
        for (std::size_t i = 0; i < entry.stationTimes.size(); ++i) {
            FUZZ_CHECK(entry.stationTimes[i] >= 1);
            // Only the first numStop times count towards the level's clock: with 2 stops and times
            // 30, 40 and 50 it is 70. The sum is kept in a long long so that it can exceed INT_MAX
            // and be caught below instead of overflowing.
            if (i < static_cast<std::size_t>(entry.numStop)) clock += entry.stationTimes[i];
        }
        FUZZ_CHECK(clock <= INT_MAX);
    }
    checkSelection(catalogue, data, size);
    return 0;
}
