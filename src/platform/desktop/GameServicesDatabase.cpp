/*
 * Stores a signed-in name, best scores and achievement progress in one SQLite file, and moves to a
 * fresh file or to memory when that file cannot be used. The public methods put their SQL into a
 * lambda for run(), which opens the database for writes, catches SQLite errors and retries once
 * after damage. Opening goes through open() to openFile(), and on failure to openFresh() or
 * openInMemory(). A failed query therefore shows in the log and in what a method returns, not as
 * an exception.
 */
#include "platform/desktop/GameServicesDatabase.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <system_error>

#include "engine/storage/SetAside.h"
#include "engine/storage/StoreError.h"
#include "engine/ui/text/Utf8.h"

namespace fs = std::filesystem;

namespace {

// Runs on each open, so it must leave existing tables alone. The CHECK on slot allows one profile
// row, and the primary key of scores one row for each player on each leaderboard.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS profile(slot INTEGER PRIMARY KEY CHECK(slot = 1), name TEXT NOT NULL,"
    " signed_in_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(leaderboard TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
    " at INTEGER NOT NULL, PRIMARY KEY(leaderboard, player));"
    "CREATE INDEX IF NOT EXISTS scores_best ON scores(leaderboard, score DESC);"
    "CREATE TABLE IF NOT EXISTS achievements(player TEXT NOT NULL, id TEXT NOT NULL, progress REAL NOT NULL,"
    " steps INTEGER NOT NULL, unlocked_at INTEGER, PRIMARY KEY(player, id));";

// A query over every column the game reads: it fails to prepare on a file whose
// tables are someone else's.
constexpr const char* kSchemaProbe[] = {
    "SELECT slot, name, signed_in_at FROM profile LIMIT 0",
    "SELECT leaderboard, player, score, at FROM scores LIMIT 0",
    "SELECT player, id, progress, steps, unlocked_at FROM achievements LIMIT 0",
};

constexpr int kBusyMilliseconds = 250;

// Whether a failure while working means the file is damaged (rather than, say, a full disk).
bool fileDamaged(const engine::SqliteError& e) {
    const int code = e.primaryCode();
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Whether a failure at open means the file cannot serve as ours: damaged, locked by
// another program, another schema (a probe that does not prepare), or a folder in
// its place. A file this user may not open is none of these: it is left alone.
bool fileUnusable(const engine::SqliteError& e, const fs::path& file) {
    const int code = e.primaryCode();
    std::error_code ec;
    if (code == SQLITE_CANTOPEN) return fs::is_directory(file, ec);
    return fileDamaged(e) || code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_SCHEMA ||
           code == SQLITE_ERROR;
}

}  // namespace

GameServicesDatabase::GameServicesDatabase(fs::path file) : file_(std::move(file)) {
    // A player who never signs in leaves no file behind: it is made at the first write.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file_, ec))) open();
}

// Cuts by characters rather than bytes, so a UTF-8 sequence is not split. Writes and lookups by
// player both pass through here; a lookup with the uncut name would miss the row.
std::string GameServicesDatabase::keptName(const std::string& name) {
    return name.substr(0, engine::prefixOfCharacters(name, kNameLimit));
}

void GameServicesDatabase::open() {
    try {
        openFile();
        return;
    } catch (const engine::SqliteError& e) {
        if (!fileUnusable(e, file_)) {
            spdlog::error("game services: {} cannot be opened ({}); scores and achievements are kept for this run only",
                          file_.string(), e.what());
            db_.reset();
            openInMemory();
            return;
        }
        openFresh(e.what());
    }
}

void GameServicesDatabase::openFile() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite may hand out a handle even when opening fails, and that handle has to be closed.
    // Owning it before the check covers the case where the check throws.
    db_.reset(raw);
    engine::checkSqlite(db_.get(), rc);
    sqlite3_busy_timeout(db_.get(), kBusyMilliseconds);
    createSchema();
}

void GameServicesDatabase::openInMemory() {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    try {
        engine::execSql(db_.get(), kSchema);
    } catch (const engine::SqliteError& e) {
        spdlog::error("game services: no database at all: {}", e.what());
        // Without a database reads return nothing, and the next write tries the file again through
        // open().
        db_.reset();
    }
}

void GameServicesDatabase::createSchema() {
    // The page size has to come before the tables: SQLite applies it while the database is still
    // empty, and an existing file keeps its own here.
    sqlite3* db = db_.get();
    // Small pages and a rollback journal: a few writes a level need no log kept beside
    // the file, and a full disk has the least to find room for.
    engine::execSql(db, "PRAGMA page_size=1024");
    engine::execSql(db, "PRAGMA journal_mode=DELETE");
    engine::Statement check(db, "PRAGMA quick_check");
    const std::string verdict = check.step() ? check.columnText(0) : std::string("no answer");
    // Thrown as corruption so that open() treats it like damage SQLite reports itself and starts a
    // fresh file.
    if (verdict != "ok") throw engine::SqliteError(SQLITE_CORRUPT, "integrity check: " + verdict);
    engine::execSql(db, kSchema);
    // Needed because IF NOT EXISTS accepts a table of the same name with other columns. Preparing
    // is enough; no row is read.
    for (const char* probe : kSchemaProbe) engine::Statement(db, probe);
}

void GameServicesDatabase::openFresh(const std::string& reason) {
    db_.reset();
    try {
        const fs::path aside = engine::moveAside(file_, reason);
        // A leftover log could be taken as part of the new file, and the file set aside may need
        // it to be read in full.
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ec;
            const fs::path companion = file_.string() + suffix;
            if (fs::exists(fs::symlink_status(companion, ec))) fs::rename(companion, aside.string() + suffix, ec);
        }
        setAside_ = aside;
    } catch (const engine::StoreError& e) {
        spdlog::error("game services: {}", e.what());
        openInMemory();
        return;
    }
    try {
        // Calls openFile() rather than open(), so a second failure ends in memory instead of
        // setting files aside again and again.
        openFile();
    } catch (const engine::SqliteError& e) {
        spdlog::error("game services: a fresh {} cannot be made ({}); this run keeps scores in memory", file_.string(),
                      e.what());
        db_.reset();
        openInMemory();
    }
}

// Runs work up to twice. Damage found on the first try puts a fresh file in place, and work runs
// again there; other errors, such as a full disk, give up at once. Work must therefore be
// repeatable, which is why the list readers clear their rows first. The writes flag says whether a
// missing database is worth creating.
template <typename Work>
bool GameServicesDatabase::run(const char* what, bool writes, Work&& work) {
    if (!db_) {
        if (!writes) return false;
        open();
    }
    for (int attempt = 0; attempt < 2 && db_; ++attempt) {
        try {
            work(db_.get());
            return true;
        } catch (const engine::SqliteError& e) {
            spdlog::warn("game services: {} failed: {}", what, e.what());
            if (attempt > 0 || !fileDamaged(e)) return false;
            openFresh(e.what());
        }
    }
    return false;
}

std::optional<std::string> GameServicesDatabase::profileName() {
    std::optional<std::string> name;
    run("reading the profile", false, [&](sqlite3* db) {
        engine::Statement s(db, "SELECT name FROM profile WHERE slot = 1");
        if (s.step()) name = s.columnText(0);
    });
    return name;
}

void GameServicesDatabase::saveProfile(const std::string& name, std::int64_t now) {
    run("saving the profile", true, [&](sqlite3* db) {
        engine::Statement s(db, "INSERT OR REPLACE INTO profile(slot, name, signed_in_at) VALUES(1, ?1, ?2)");
        s.bind(1, keptName(name));
        s.bind(2, now);
        s.step();
    });
}

void GameServicesDatabase::forgetProfile() {
    // Passed as no write, because with no database there is nothing to forget and no file should
    // be made for it.
    run("forgetting the profile", false, [&](sqlite3* db) { engine::Statement(db, "DELETE FROM profile").step(); });
}

bool GameServicesDatabase::recordScore(const std::string& leaderboard, const std::string& player, std::int64_t score,
                                       std::int64_t now) {
    bool better = false;
    run("keeping a score", true, [&](sqlite3* db) {
        engine::Statement s(db,
                            "INSERT INTO scores(leaderboard, player, score, at) VALUES(?1, ?2, ?3, ?4)"
                            " ON CONFLICT(leaderboard, player) DO UPDATE SET score = excluded.score, at = excluded.at"
                            " WHERE excluded.score > scores.score");
        s.bind(1, leaderboard);
        s.bind(2, keptName(player));
        s.bind(3, score);
        s.bind(4, now);
        s.step();
        // The update's WHERE skips scores that are not higher, and a skipped row counts as no
        // change: with 500 kept, 500 or 400 gives false and 501 gives true.
        better = sqlite3_changes(db) > 0;
    });
    return better;
}

std::vector<LeaderboardEntry> GameServicesDatabase::bestScores(const std::string& leaderboard, int limit) {
    std::vector<LeaderboardEntry> rows;
    run("reading the leaderboard", false, [&](sqlite3* db) {
        rows.clear();
        // With a lone MAX, SQLite takes the plain column at from the row that holds the maximum,
        // so it is the time of the best score. Equal scores rank by the earlier time.
        engine::Statement s(db,
                            "SELECT player, MAX(score), at FROM scores WHERE ?1 = '' OR leaderboard = ?1"
                            " GROUP BY player ORDER BY MAX(score) DESC, at ASC LIMIT ?2");
        s.bind(1, leaderboard);
        s.bind(2, static_cast<std::int64_t>(limit));
        while (s.step()) rows.push_back({s.columnText(0), s.columnInt(1), s.columnInt(2)});
    });
    return rows;
}

void GameServicesDatabase::recordProgress(const std::string& player, const std::string& id, double progress,
                                          std::int64_t now) {
    progress = std::clamp(progress, 0.0, 100.0);
    run("keeping achievement progress", true, [&](sqlite3* db) {
        // Progress only rises: 40 followed by 25 stays 40. The first 100 stamps the time, and
        // COALESCE keeps that stamp when 100 comes again. Below 100 the CASE gives NULL.
        engine::Statement s(db,
                            "INSERT INTO achievements(player, id, progress, steps, unlocked_at)"
                            " VALUES(?1, ?2, ?3, 0, CASE WHEN ?3 >= 100 THEN ?4 END)"
                            " ON CONFLICT(player, id) DO UPDATE SET"
                            " progress = MAX(progress, excluded.progress),"
                            " unlocked_at = COALESCE(unlocked_at, excluded.unlocked_at)");
        s.bind(1, keptName(player));
        s.bind(2, id);
        s.bind(3, progress);
        s.bind(4, now);
        s.step();
    });
}

void GameServicesDatabase::addSteps(const std::string& player, const std::string& id, std::int64_t steps,
                                    std::int64_t stepsToUnlock, std::int64_t now) {
    run("counting achievement steps", true, [&](sqlite3* db) {
        engine::Statement s(
            db,
            "INSERT INTO achievements(player, id, progress, steps, unlocked_at) VALUES(?1, ?2, 0, 0, NULL)"
            " ON CONFLICT(player, id) DO NOTHING");
        s.bind(1, keptName(player));
        s.bind(2, id);
        s.step();
        // The right-hand sides see the old steps: with 3 kept, 2 added and 10 needed, steps
        // becomes 5 and progress 50. A goal of 0 or less counts the steps and leaves progress
        // alone, which also avoids a division by zero.
        engine::Statement add(db,
                              "UPDATE achievements SET steps = steps + ?3,"
                              " progress = CASE WHEN ?4 > 0 THEN MAX(progress, MIN(100.0, 100.0 * (steps + ?3) / ?4))"
                              " ELSE progress END"
                              " WHERE player = ?1 AND id = ?2");
        add.bind(1, keptName(player));
        add.bind(2, id);
        // Negative steps count as none, so the total cannot fall.
        add.bind(3, std::max<std::int64_t>(steps, 0));
        add.bind(4, stepsToUnlock);
        add.step();
        // A statement of its own, since it has to see the new progress. The NULL test keeps the
        // first unlock time.
        engine::Statement stamp(db,
                                "UPDATE achievements SET unlocked_at = ?3"
                                " WHERE player = ?1 AND id = ?2 AND progress >= 100 AND unlocked_at IS NULL");
        stamp.bind(1, keptName(player));
        stamp.bind(2, id);
        stamp.bind(3, now);
        stamp.step();
    });
}

std::vector<AchievementRecord> GameServicesDatabase::achievements(const std::string& player) {
    std::vector<AchievementRecord> rows;
    run("reading achievements", false, [&](sqlite3* db) {
        rows.clear();
        engine::Statement s(db, "SELECT id, progress, steps, unlocked_at FROM achievements WHERE player = ?1");
        s.bind(1, keptName(player));
        while (s.step()) {
            AchievementRecord r{s.columnText(0), s.columnDouble(1), s.columnInt(2), std::nullopt};
            // SQLite reads NULL as 0 when asked for an integer, so the type is checked to tell a
            // locked achievement from one unlocked at 0.
            if (s.columnType(3) != SQLITE_NULL) r.unlockedAt = s.columnInt(3);
            rows.push_back(std::move(r));
        }
    });
    return rows;
}
