/*
 * Opens a data folder's preferences database with SQLite, runs its integrity check, then copies
 * the key and value rows into a plain struct. Early returns leave `opened` false with a reason in
 * `error`. Once the file is open, a failed query still lets the rest run, so a caller looks at
 * `opened`, `integrity` and `error` before relying on the values.
 */
#include "SavedProgress.h"

#include <sqlite3.h>

namespace reliability {

int SavedProgress::intValue(const std::string& key, int fallback) const {
    const auto it = values.find(key);
    // A stored text that does not start with a number makes std::stoi throw; the fallback covers
    // an absent key only.
    return it == values.end() ? fallback : std::stoi(it->second);
}

SavedProgress readSavedProgress(const std::filesystem::path& dataFolder) {
    SavedProgress out;
    sqlite3* db = nullptr;
    const auto file = dataFolder / "prefs.sqlite";
    if (!std::filesystem::exists(file)) {
        out.error = "no preferences file";
        return out;
    }
    // Without SQLITE_OPEN_CREATE a missing file is not created by looking at it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out.error = db ? sqlite3_errmsg(db) : "out of memory";
        // SQLite usually hands back a handle even when opening fails, so it is closed here too;
        // closing null does nothing.
        sqlite3_close(db);
        return out;
    }
    out.opened = true;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (!out.integrity.empty()) out.integrity += "; ";
            out.integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
    } else {
        out.error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* key = sqlite3_column_text(st, 0);
            const auto* value = sqlite3_column_text(st, 1);
            // Rows with a NULL key or value are left out.
            if (key && value) out.values[reinterpret_cast<const char*>(key)] = reinterpret_cast<const char*>(value);
        }
    } else if (out.error.empty() && sqlite3_table_column_metadata(db, nullptr, "prefs", nullptr, nullptr, nullptr,
                                                                  nullptr, nullptr, nullptr) == SQLITE_OK) {
        out.error = sqlite3_errmsg(db);
    }
    // A file without the table yet (the game was stopped while creating it) holds no
    // progress, which is what `values` says.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

int setAsideCount(const std::filesystem::path& folder) {
    int n = 0;
    std::error_code ec;
    // With `ec` given, a folder that cannot be opened yields no entries and so a count of 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
    }
    return n;
}

}  // namespace reliability
