#pragma once

#include <filesystem>
#include <string>

#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/SqliteHandle.h"

namespace engine {

// The one table of the preferences file. A file whose schema differs is not ours.
inline constexpr const char* kPreferencesSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT "
    "NULL)";

// Opens (creating if missing) the preferences file and loads every valid row into
// `into`. A file that is not a database, is damaged or has another schema is
// renamed to `<file>.corrupt-YYYYMMDD-HHMMSS` (with its -wal and -shm files), logged,
// and replaced by a fresh one; it is never deleted. Rows with an unknown type or a
// value that does not fit it are skipped with a warning. The returned connection is
// in WAL mode with synchronous FULL; when the disk has no room for the WAL's shared
// index, the file is opened in exclusive locking mode (index in memory) so the game
// still starts on what it saved and retries its writes. `vfs` selects a SQLite VFS by name (empty:
// the default). Throws StoreError when the file cannot be used for another reason
// (busy, unreadable, cannot be moved aside).
SqliteHandle openPreferencesDatabase(const std::filesystem::path& file, MemoryPreferences& into,
                                     const std::string& vfs = {});

}  // namespace engine
