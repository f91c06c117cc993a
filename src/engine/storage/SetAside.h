#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where a file of the data folder that the game cannot use is kept instead of being
// deleted: `<file>.corrupt-YYYYMMDD-HHMMSS`, with "-N" added when that name (or its
// -wal/-shm companion) is already taken by an earlier set-aside.
std::filesystem::path setAsideName(const std::filesystem::path& file);

// Renames `file` (a file, a folder or a link) to setAsideName(file) and logs one line
// naming both and `reason` (what is wrong with it). Returns the new path; throws
// StoreError when the rename fails.
std::filesystem::path moveAside(const std::filesystem::path& file, const std::string& reason);

}  // namespace engine
