#pragma once

#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

// One "leveldata" entry of the level catalogue, checked and converted.
struct LevelCatalogueEntry {
    int numStop = 0;
    int maxrewards = 0;
    int xptoearn = 0;
    int themeNum = 0;
    std::vector<int> stationTimes;  // every value of "stationtime", at least numStop of them
};

struct LevelCatalogue {
    int totalLevels = 0;
    std::vector<LevelCatalogueEntry> levels;  // levels[0] is level 1
};

struct LevelCatalogueCheck {
    bool ok = false;
    LevelCatalogue catalogue;
    std::string error;  // the first problem found, naming the level and attribute
};

// Checks a whole catalogue document up front, so play never meets a half-valid one:
// root "tsleveldata" whose "totallevels" equals the number of "leveldata" entries;
// every entry with decimal integers "numStop" (at least 1), "maxrewards", "xptoearn"
// and "themeNum" (not negative; the two rewards at most kLargestReward) and
// "stationtime", positive seconds joined by "_", at least numStop of them. A
// catalogue of more than `mostLevels` levels (the game's own) is refused as well.
LevelCatalogueCheck checkLevelCatalogue(const pugi::xml_document& document, int mostLevels);

// The most coins or XP one level may pay: far above any real level, far enough below
// the largest int that a few thousand levels' worth still adds up without overflow.
constexpr int kLargestReward = 1000000;
