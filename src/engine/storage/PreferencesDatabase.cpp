#include "engine/storage/PreferencesDatabase.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/storage/SetAside.h"
#include "engine/storage/StoreError.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Why a file cannot serve as the preferences file; it gets moved aside.
struct Unusable {
    std::string reason;
};

constexpr int kMaxRowWarnings = 10;
// The first four bytes of a SQLite write-ahead log, for either checksum order.
constexpr std::uint32_t kWalMagicBigEndian = 0x377f0683;
constexpr std::uint32_t kWalMagicLittleEndian = 0x377f0682;
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kWalAutocheckpointPragma = "PRAGMA wal_autocheckpoint=16";
constexpr const char* kJournalSizeLimitPragma = "PRAGMA journal_size_limit=65536";

bool isFileFault(int primaryCode) {
    return primaryCode == SQLITE_NOTADB || primaryCode == SQLITE_CORRUPT || primaryCode == SQLITE_CANTOPEN;
}

bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string shorten(std::string text) {
    constexpr std::size_t kMax = 200;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// The check also reports rows that break the table's constraints (an unknown
// type, a NULL). Those are single bad rows, skipped while loading, not damage.
bool isRowProblem(const std::string& line) {
    if (line == "CHECK constraint failed in prefs") return true;
    const auto at = line.find(" value in prefs.");
    return at != std::string::npos && line.find(' ') == at;
}

enum class Layout { Empty, Prefs };

Layout checkLayout(sqlite3* db) {
    {
        Statement check(db, "PRAGMA quick_check");
        std::string first;
        int damage = 0;
        while (check.step()) {
            std::string line = check.columnText(0);
            if (line == "ok" || isRowProblem(line)) continue;
            if (damage++ == 0) first = std::move(line);
        }
        if (damage > 0) throw Unusable{"is damaged (integrity check: " + shorten(first) + ")"};
    }
    Statement schema(db, "SELECT type, name, sql FROM sqlite_master");
    int objects = 0;
    bool table = false;
    bool index = false;
    while (schema.step()) {
        ++objects;
        const std::string type = schema.columnText(0);
        const std::string name = schema.columnText(1);
        if (type == "table" && name == "prefs" && schema.columnText(2) == kPreferencesSchema) table = true;
        if (type == "index" && name == "sqlite_autoindex_prefs_1" && schema.columnType(2) == SQLITE_NULL) index = true;
    }
    if (objects == 0) return Layout::Empty;
    if (objects != 2 || !table || !index) throw Unusable{"does not hold the preferences table"};
    return Layout::Prefs;
}

std::optional<PreferenceValue> decode(const std::string& type, const Statement& row, int column, std::string& why) {
    const int stored = row.columnType(column);
    if (type == "int") {
        if (stored != SQLITE_INTEGER) {
            why = "its value is not an integer";
            return std::nullopt;
        }
        const std::int64_t v = row.columnInt(column);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            why = "its value does not fit a 32-bit integer";
            return std::nullopt;
        }
        return static_cast<std::int32_t>(v);
    }
    if (type == "float") {
        if (stored == SQLITE_INTEGER) return static_cast<float>(row.columnInt(column));
        if (stored == SQLITE_TEXT && row.columnText(column) == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (stored != SQLITE_FLOAT) {
            why = "its value is not a number";
            return std::nullopt;
        }
        const double v = row.columnDouble(column);
        if (!std::isinf(v) && (v < -FLT_MAX || v > FLT_MAX)) {
            why = "its value does not fit a 32-bit float";
            return std::nullopt;
        }
        return static_cast<float>(v);
    }
    if (type == "string") {
        if (stored != SQLITE_TEXT) {
            why = "its value is not text";
            return std::nullopt;
        }
        return row.columnText(column);
    }
    why = "its type '" + shorten(type) + "' is unknown";
    return std::nullopt;
}

void loadRows(sqlite3* db, const fs::path& file, MemoryPreferences& into) {
    Statement rows(db, "SELECT key, type, value FROM prefs");
    int skipped = 0;
    while (rows.step()) {
        std::string why;
        std::string key;
        if (rows.columnType(0) != SQLITE_TEXT) {
            why = "its key is not text";
        } else {
            key = rows.columnText(0);
            const std::string type = rows.columnType(1) == SQLITE_TEXT ? rows.columnText(1) : std::string();
            if (auto value = decode(type, rows, 2, why)) into.set(key, std::move(*value));
        }
        if (!why.empty() && ++skipped <= kMaxRowWarnings) {
            spdlog::warn("Preferences file {}: skipped the entry '{}' because {}", file.string(), shorten(key), why);
        }
    }
    if (skipped > kMaxRowWarnings) {
        spdlog::warn("Preferences file {}: skipped {} more unreadable entries", file.string(),
                     skipped - kMaxRowWarnings);
    }
}

// The disk refused a write or a file (the WAL index needs room to exist): no sign of
// damage, and the file may well be readable without the shared index.
bool isDiskTrouble(int primaryCode) { return primaryCode == SQLITE_IOERR || primaryCode == SQLITE_FULL; }

// `exclusive`: keep the WAL index in this process's memory instead of the -shm file,
// for when that file cannot be made (a full disk). Other programs then cannot read
// the file while the game runs; the single-instance lock keeps other games out anyway.
SqliteHandle openAndLoad(const fs::path& file, MemoryPreferences& into, const std::string& vfs, bool exclusive) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   vfs.empty() ? nullptr : vfs.c_str());
    SqliteHandle db(raw);
    if (rc != SQLITE_OK) {
        const std::string message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        if (isFileFault(rc & 0xff) && pathExists(file)) throw Unusable{"could not be opened (" + message + ")"};
        throw SqliteError(rc, message);
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Until the file has passed its checks, closing must not fold a WAL into it:
    // a file we set aside stays exactly as we found it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    try {
        if (exclusive) execSql(db.get(), "PRAGMA locking_mode=EXCLUSIVE");
        const Layout layout = checkLayout(db.get());
        {
            Statement mode(db.get(), "PRAGMA journal_mode=WAL");
            if (mode.step() && mode.columnText(0) != "wal") {
                spdlog::warn("Preferences file {}: WAL journal not available, using '{}'", file.string(),
                             mode.columnText(0));
            }
        }
        execSql(db.get(), "PRAGMA synchronous=FULL");
        // A store of a few hundred keys: fold the log back every few dozen pages and
        // keep its file small afterwards, so a small disk is not filled by the log.
        execSql(db.get(), kWalAutocheckpointPragma);
        execSql(db.get(), kJournalSizeLimitPragma);
        // A store of a few hundred keys: fold the log back every few dozen pages and
        // keep its file small afterwards, so a small disk is not filled by the log.
        execSql(db.get(), kWalAutocheckpointPragma);
        execSql(db.get(), kJournalSizeLimitPragma);
        if (layout == Layout::Empty) execSql(db.get(), kPreferencesSchema);
        loadRows(db.get(), file, into);
    } catch (const SqliteError& e) {
        if (isFileFault(e.primaryCode())) throw Unusable{"is not a usable database (" + std::string(e.what()) + ")"};
        throw;
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return db;
}

struct Companions {
    bool wal = false;
    bool shm = false;
};

Companions companionsOf(const fs::path& file) {
    return {pathExists(file.string() + "-wal"), pathExists(file.string() + "-shm")};
}

std::string ownerOf(const struct stat& info) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(info.st_mode & 0777));
    return "it belongs to user " + std::to_string(info.st_uid) + " with mode " + mode + "; the game runs as user " +
           std::to_string(::geteuid());
}

// A file of the store this user may not open: said with the path and what to do,
// and the file stays as it is.
void refuseIfNotPermitted(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if (::access(file.c_str(), R_OK | W_OK) == 0 || errno != EACCES) return;
    throw StoreAccessError("cannot open the preferences file " + file.string() + ": permission denied (" +
                           ownerOf(info) + "). Give it back to this user (chown, chmod u+rw) or start the game " +
                           "as its owner; the file is left as it is");
}

// What stands where the preferences file should be when it is not a file (a link to
// /dev/null, a FIFO, a device): named for what it is, since SQLite would only call it
// a disk I/O error.
std::string specialFileProblem(const fs::path& file) {
    std::error_code ec;
    const auto linkStatus = fs::symlink_status(file, ec);
    if (ec || !fs::exists(linkStatus)) return {};
    const auto status = fs::status(file, ec);
    const std::string via =
        fs::is_symlink(linkStatus) ? " (through a link to " + fs::read_symlink(file, ec).string() + ")" : "";
    switch (status.type()) {
        case fs::file_type::regular:
        case fs::file_type::not_found:  // a dangling link: SQLite makes the file it names
            return {};
        case fs::file_type::directory:
            return "is a folder" + via + ", not a file";
        case fs::file_type::fifo:
            return "is a FIFO" + via + ", not a file";
        case fs::file_type::character:
            return "is a character device" + via + ", not a file";
        case fs::file_type::block:
            return "is a block device" + via + ", not a file";
        case fs::file_type::socket:
            return "is a socket" + via + ", not a file";
        default:
            return "is not a regular file" + via;
    }
}

// Renames the file and the WAL companions it came with; returns the new name of
// the file. Companions that only our own check created hold nothing and go.
fs::path setAside(const fs::path& file, Companions found) {
    const std::string target = setAsideName(file).string();
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        throw StoreError("cannot move the unusable preferences file " + file.string() + " aside: " + ec.message());
    }
    for (const auto& [suffix, existed] : {std::pair{"-wal", found.wal}, std::pair{"-shm", found.shm}}) {
        const fs::path companion = file.string() + suffix;
        if (!pathExists(companion)) continue;
        if (!existed) {
            fs::remove(companion, ec);
            continue;
        }
        fs::rename(companion, target + suffix, ec);
        if (ec) spdlog::warn("Could not move {} aside: {}", companion.string(), ec.message());
    }
    return target;
}

// Why a -wal or -shm file next to the preferences file cannot serve as one; empty
// when it can. SQLite would otherwise fail on the whole store (and the intact main
// file would be set aside) or quietly drop a log that is not one.
std::string companionProblem(const fs::path& companion, bool isLog) {
    std::error_code ec;
    const auto status = fs::symlink_status(companion, ec);
    if (ec || !fs::exists(status)) return {};
    if (!fs::is_regular_file(status)) return "is not a regular file";
    const int fd = ::open(companion.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        refuseIfNotPermitted(companion);
        return std::string("cannot be opened (") + std::strerror(EACCES) + ")";
    }
    if (fd < 0) return std::string("cannot be opened (") + std::strerror(errno) + ")";
    std::string problem;
    unsigned char magic[4];
    if (isLog && ::pread(fd, magic, sizeof magic, 0) == static_cast<ssize_t>(sizeof magic)) {
        const std::uint32_t value = (std::uint32_t{magic[0]} << 24) | (std::uint32_t{magic[1]} << 16) |
                                    (std::uint32_t{magic[2]} << 8) | std::uint32_t{magic[3]};
        if (value != kWalMagicBigEndian && value != kWalMagicLittleEndian) problem = "is not a write-ahead log";
    }
    ::close(fd);
    return problem;
}

// A companion that cannot serve goes aside on its own: the main file keeps what it
// holds. (The log's last frames are lost with it; the index holds no data.)
void setAsideUnusableCompanions(const fs::path& file) {
    for (const auto& [suffix, isLog] : {std::pair{"-wal", true}, std::pair{"-shm", false}}) {
        const fs::path companion = file.string() + suffix;
        const std::string problem = companionProblem(companion, isLog);
        if (!problem.empty()) moveAside(companion, problem);
    }
}

}  // namespace

SqliteHandle openPreferencesDatabase(const fs::path& file, MemoryPreferences& into, const std::string& vfs) {
    bool exclusive = false;
    bool setAsideOnce = false;
    refuseIfNotPermitted(file);
    setAsideUnusableCompanions(file);
    for (;;) {
        std::string reason = specialFileProblem(file);
        const Companions found = companionsOf(file);
        try {
            if (!reason.empty()) throw Unusable{reason};
            return openAndLoad(file, into, vfs, exclusive);
        } catch (const Unusable& unusable) {
            reason = unusable.reason;
        } catch (const SqliteError& e) {
            if (exclusive || !isDiskTrouble(e.primaryCode()) || !pathExists(file))
                throw StoreError("cannot open the preferences file " + file.string() + ": " + e.what());
            spdlog::warn("Preferences file {}: {} (is the disk full?); it is opened for this game alone", file.string(),
                         e.what());
            into.clear();
            exclusive = true;
            continue;
        }
        into.clear();
        if (setAsideOnce) throw StoreError("cannot create a fresh preferences file " + file.string() + ": " + reason);
        if (!pathExists(file)) throw StoreError("cannot open the preferences file " + file.string() + ": " + reason);
        const fs::path aside = setAside(file, found);
        setAsideOnce = true;
        spdlog::error("Preferences file {} {}; it was moved aside to {} and the game starts with fresh preferences",
                      file.string(), reason, aside.string());
    }
}

}  // namespace engine
