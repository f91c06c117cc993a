#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace reliability {

// The saved progress of a data folder as another program finds it: the preferences
// file opened with SQLite itself (which also recovers its write-ahead log), checked,
// and every row read.
struct SavedProgress {
    bool opened = false;
    std::string integrity;                      // what PRAGMA integrity_check answered ("ok" when sound)
    std::string error;                          // why it could not be opened or read
    std::map<std::string, std::string> values;  // key -> stored value as text

    // An int key, or `fallback` when it is absent.
    int intValue(const std::string& key, int fallback = 0) const;
    bool has(const std::string& key) const { return values.count(key) != 0; }
};

SavedProgress readSavedProgress(const std::filesystem::path& dataFolder);

// How many files directly in `folder` were set aside as unusable ("*.corrupt-*").
int setAsideCount(const std::filesystem::path& folder);

}  // namespace reliability
