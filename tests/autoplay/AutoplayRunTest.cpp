#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunOutput {
    int status = -1;
    std::vector<nlohmann::json> lines;  // every stdout line, parsed
    std::string raw;
};

// Runs the built program headless with the autopilot on a data folder of its own
// (fresh for each run); stdout only, the log goes to /dev/null.
fs::path dataFolder(const std::string& tag) {
    return fs::temp_directory_path() / ("rw-autoplay-" + std::to_string(::getpid()) + "-" + tag);
}

// `prepare` may put files into the fresh folder before the run.
RunOutput autoplay(const std::string& levels, const std::string& tag, int seed = 1, bool keepFolder = false,
                   const std::function<void(const fs::path&)>& prepare = {}) {
    const fs::path dir = dataFolder(tag);
    fs::remove_all(dir);
    if (prepare) {
        fs::create_directories(dir);
        prepare(dir);
    }
    // Under the C locale the game starts in English, whatever the machine's language.
    const std::string command = "LC_ALL=C " + std::string(RAILWRIGHT_BINARY) + " --headless --autoplay --levels " +
                                levels + " --seed " + std::to_string(seed) + " --data-dir " + dir.string() +
                                " 2>/dev/null";
    RunOutput r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.raw.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(r.raw);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not a JSON line on stdout: " << line;
        r.lines.push_back(j);
    }
    if (!keepFolder) fs::remove_all(dir);
    return r;
}

// Every stored key and its value, as text, read straight from the saved file.
std::map<std::string, std::string> storedKeys(const fs::path& folder) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((folder / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + ":" +
                reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// The fields that must repeat for a seed (everything but the wall clock).
nlohmann::json withoutWallClock(nlohmann::json j) {
    j.erase("wall_ms");
    j.erase("speedup");
    return j;
}

TEST(AutoplayRun, TheFirstLevelIsCompletedTheSameWayForTheSameSeed) {
    const RunOutput a = autoplay("1-1", "first-a");
    ASSERT_EQ(a.lines.size(), 2u) << a.raw;
    EXPECT_EQ(a.status, 0) << a.raw;
    const auto& level = a.lines[0];
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["train"], 1);
    EXPECT_EQ(level["result"], "complete") << level.dump();
    EXPECT_GE(level["stops"].get<int>(), 1);
    EXPECT_GT(level["xp"].get<int>(), 0);
    EXPECT_GT(level["sim_s"].get<double>(), 0.0);
    for (const char* key : {"stars", "coins", "bonus", "wall_ms"}) EXPECT_TRUE(level.contains(key)) << key;
    const auto& summary = a.lines[1];
    EXPECT_EQ(summary["levels"], 1);
    EXPECT_EQ(summary["completed"], 1);
    EXPECT_DOUBLE_EQ(summary["sim_s"].get<double>(), level["sim_s"].get<double>());
    EXPECT_GT(summary["speedup"].get<double>(), 1.0) << "headless runs faster than real time";

    const RunOutput b = autoplay("1-1", "first-b");
    ASSERT_EQ(b.lines.size(), 2u) << b.raw;
    EXPECT_EQ(withoutWallClock(b.lines[0]), withoutWallClock(a.lines[0]));
    EXPECT_EQ(withoutWallClock(b.lines[1]), withoutWallClock(a.lines[1]));
}

// What a first level leaves in the saved progress of a fresh install, played from the
// start scene through the menu and the train page: the keys the train page and the
// level set-up create, the result page's counters and payout, the stars, and nothing
// else (the run writes no progress of its own).
TEST(AutoplayRun, AFirstLevelLeavesExactlyTheProgressKeysItShould) {
    const RunOutput run = autoplay("1-1", "keys", 1, true);
    ASSERT_EQ(run.lines.size(), 2u) << run.raw;
    ASSERT_EQ(run.lines[0]["result"], "complete") << run.raw;
    const int stars = run.lines[0]["stars"];
    const int coins = run.lines[0]["coins"];
    ASSERT_GE(stars, 1) << "the careful driver earns a star on the first level";
    const std::string c = "int:" + std::to_string(coins), s = "int:" + std::to_string(stars);
    const std::map<std::string, std::string> expected{
        {"levelsequence", "int:2"},       {"LevelIncrementing", "int:2"},   {"RateAndShareCount", "int:1"},
        {"leaderboardsScore", "int:1000"}, {"CoinsAvalaibleInGame", c},      {"GameScoreforLeaderboard", c},
        {"StarsGainedInEachLevel1", s},   {"TotalStarsGainedInAllLevels", s}, {"FirstTimeHelp", "int:1"},
        // The first level finished opens the second.
        {"UnloackedLevelsCount", "int:2"},
        // The train page, on the way in: the first train is the player's.
        {"t1", "int:1"},                   {"UnlockedTrainString", "string:1000000000"},
        // The start-up's daily reminders, none scheduled on this machine.
        {"NotificationIds", "string:"},
        // The first menu's sign-in has been asked for (and declined).
        {"GameOpenedForFirstTime", "string:PlayedAlready"},
        // The language of the first start: the C locale's, English, for both tables.
        {"selectedLanguage", "string:english"}, {"LanguageIndex", "int:0"},
    };
    EXPECT_EQ(storedKeys(dataFolder("keys")), expected);
    fs::remove_all(dataFolder("keys"));
}

// Two levels in a row: from the first result page through "NextLevel", the loading
// screen and the train selection into the second level.
TEST(AutoplayRun, TwoLevelsInARowRepeatForTheSameSeed) {
    const RunOutput a = autoplay("1-2", "two-a");
    ASSERT_EQ(a.lines.size(), 3u) << a.raw;
    EXPECT_EQ(a.status, 0) << a.raw;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a.lines[i]["level"], i + 1);
        EXPECT_EQ(a.lines[i]["result"], "complete") << a.lines[i].dump();
    }
    const auto& summary = a.lines[2];
    EXPECT_EQ(summary["levels"], 2);
    EXPECT_EQ(summary["completed"], 2);
    EXPECT_NEAR(summary["sim_s"].get<double>(), a.lines[0]["sim_s"].get<double>() + a.lines[1]["sim_s"].get<double>(),
                0.01);

    const RunOutput b = autoplay("1-2", "two-b");
    ASSERT_EQ(b.lines.size(), 3u) << b.raw;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(withoutWallClock(b.lines[i]), withoutWallClock(a.lines[i])) << i;
}

// A fresh data folder has its progress at the first level: the levels before the first
// asked for are played first, without lines of their own, as a player would have to.
TEST(AutoplayRun, ALaterFirstLevelIsReachedByPlayingTheOnesBefore) {
    const RunOutput r = autoplay("4-4", "later");
    ASSERT_EQ(r.lines.size(), 2u) << r.raw;
    EXPECT_EQ(r.lines[0]["level"], 4);
    EXPECT_EQ(r.lines[0]["result"], "complete") << r.lines[0].dump();
    EXPECT_GE(r.lines[0]["stops"].get<int>(), 2);
    EXPECT_EQ(r.lines[1]["levels"], 1);
}

// A level whose layout disagrees with the catalogue (here a catalogue override in
// the data folder that gives level 1 a second stop) is refused with the file, the
// field and the reason; the game goes no further, so neither does the run.
TEST(AutoplayRun, ARefusedLevelIsReportedAsAnErrorAndEndsTheRun) {
    const RunOutput run = autoplay("1-2", "refused", 1, false, [](const fs::path& dir) {
        std::ifstream in(fs::path(RAILWRIGHT_ASSET_DIR) / "LevelData.xml");
        std::stringstream text;
        text << in.rdbuf();
        std::string xml = text.str();
        const std::string first = "<leveldata numStop=\"1\" ";
        const auto at = xml.find(first);
        ASSERT_NE(at, std::string::npos);
        xml.replace(at, first.size(), "<leveldata numStop=\"2\" ");
        const std::string times = "stationtime=\"";
        xml.insert(xml.find(times, at) + times.size(), "60_");
        std::ofstream(dir / "LevelData.xml") << xml;
    });
    ASSERT_EQ(run.lines.size(), 2u) << run.raw;
    EXPECT_NE(run.status, 0);
    const auto& refused = run.lines[0];
    EXPECT_EQ(refused["level"], 1);
    EXPECT_EQ(refused["result"], "error") << refused.dump();
    const std::string message = refused.value("message", "");
    EXPECT_NE(message.find("level01.json"), std::string::npos) << message;
    EXPECT_NE(message.find("field 'stations' holds 1 stations"), std::string::npos) << message;
    EXPECT_EQ(run.lines[1]["completed"], 0);
}

// A train the player has not won is bought on the train page when the coins allow,
// else refused with the reason; --unlock-all, a testing aid, lets it be driven.
TEST(AutoplayRun, ALockedTrainIsRefusedUnlessUnlockAllIsGiven) {
    const fs::path dir = dataFolder("locked");
    fs::remove_all(dir);
    const std::string base = std::string(RAILWRIGHT_BINARY) + " --headless --autoplay --levels 1-1 --train 3 --data-dir " +
                             dir.string();
    std::string err;
    FILE* pipe = popen((base + " 2>&1 >/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) err.append(buffer.data(), n);
    const int status = pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << err;
    EXPECT_NE(err.find("train 3 (Bullet Breeze) is locked: it costs 25000 coins and this data folder holds 0"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("--unlock-all"), std::string::npos) << err;
    fs::remove_all(dir);

    pipe = popen((base + " --unlock-all 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    EXPECT_EQ(pclose(pipe), 0) << out;
    const auto line = nlohmann::json::parse(out.substr(0, out.find('\n')), nullptr, false);
    EXPECT_EQ(line.value("train", 0), 3) << out;
    EXPECT_EQ(line.value("result", ""), "complete") << out;
    fs::remove_all(dir);
}

}  // namespace
