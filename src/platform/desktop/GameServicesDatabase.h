#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/SqliteHandle.h"

// One player's best score on a leaderboard, and when it was set (seconds since 1970).
struct LeaderboardEntry {
    std::string player;
    std::int64_t score = 0;
    std::int64_t at = 0;
};

// How far a player has come with one achievement: progress in percent, the steps of
// an incremental one, and when it was unlocked (none while it is locked).
struct AchievementRecord {
    std::string id;
    double progress = 0.0;
    std::int64_t steps = 0;
    std::optional<std::int64_t> unlockedAt;
};

// What the desktop's game service keeps, in its own SQLite file in the data folder
// ("gameservices.sqlite", made at the first write): the signed-in player's profile, each player's best score
// per leaderboard with its time, and each player's achievement progress with the
// moment of unlocking. Values reach SQL only through bound parameters.
//
// A file that is damaged, not a database, of another schema, or locked by another
// program is renamed `<file>.corrupt-YYYYMMDD-HHMMSS` (never deleted) and a fresh one
// is made; `setAside()` then names the old file so the player can be told. A file
// that cannot be made at all leaves the service working from memory for the run.
class GameServicesDatabase {
public:
    static constexpr std::size_t kNameLimit = 64;  // characters kept of a player's name
    static constexpr int kBestScores = 10;

    explicit GameServicesDatabase(std::filesystem::path file);

    // The old file moved aside at open, if one was.
    const std::optional<std::filesystem::path>& setAside() const { return setAside_; }
    const std::filesystem::path& file() const { return file_; }

    std::optional<std::string> profileName();
    void saveProfile(const std::string& name, std::int64_t now);
    void forgetProfile();

    // Keeps `score` when it beats the player's best; true when it did.
    bool recordScore(const std::string& leaderboard, const std::string& player, std::int64_t score, std::int64_t now);
    // The best players of a leaderboard, best first (every leaderboard when empty).
    std::vector<LeaderboardEntry> bestScores(const std::string& leaderboard, int limit = kBestScores);

    // Raises the progress (never lowers it); 100 or more unlocks, stamped `now` once.
    void recordProgress(const std::string& player, const std::string& id, double progress, std::int64_t now);
    // Adds steps; with `stepsToUnlock` > 0 the progress follows them.
    void addSteps(const std::string& player, const std::string& id, std::int64_t steps, std::int64_t stepsToUnlock,
                  std::int64_t now);
    std::vector<AchievementRecord> achievements(const std::string& player);

    // A name as it is kept: at most kNameLimit characters, cut between characters.
    static std::string keptName(const std::string& name);

private:
    void open();
    void openFresh(const std::string& reason);
    // The database file with its schema; throws engine::SqliteError.
    void openFile();
    // The last resort: a database in memory, kept for this run only.
    void openInMemory();
    void createSchema();
    // Runs `work` on the connection (a write makes the file when there is none yet); a
    // failure is logged and, when the file turns out damaged, the file is set aside and
    // the work tried once on a fresh one.
    template <typename Work>
    bool run(const char* what, bool writes, Work&& work);

    std::filesystem::path file_;
    engine::SqliteHandle db_;
    std::optional<std::filesystem::path> setAside_;
};
