#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesWriter.h"
#include "engine/storage/SingleInstanceLock.h"
#include "engine/storage/StoreError.h"

namespace engine {

// The game's preferences, kept in `prefs.sqlite` in the data folder.
//
// Every value is loaded at open; reads are served from memory. Writes change
// memory at once and are remembered until commit() hands them, as one immutable
// batch, to the storage thread, which writes the batch in one transaction. The
// main thread never waits on the disk except in flush() and the destructor.
// A failed write is logged once and retried with later commits; the values stay
// in memory meanwhile.
//
// Only one store may use a data folder at a time (see SingleInstanceLock); all
// calls come from the main thread.
class SqlitePreferences final : public Preferences {
public:
    static constexpr const char* kFileName = "prefs.sqlite";
    static constexpr const char* kLockFileName = "prefs.lock";

    struct Options {
        std::string vfs;  // SQLite VFS name; empty for the default
    };

    // Creates the folder if missing. Throws StoreLockedError when another copy
    // of the game holds the folder, StoreError when the store cannot be opened.
    explicit SqlitePreferences(const std::filesystem::path& folder) : SqlitePreferences(folder, Options{}) {}
    SqlitePreferences(const std::filesystem::path& folder, const Options& options);
    // Commits what is left and waits until it is written (or has failed).
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override {
        return values_.getInt(key, fallback);
    }
    float getFloat(const std::string& key, float fallback = 0.0f) const override {
        return values_.getFloat(key, fallback);
    }
    std::string getString(const std::string& key, const std::string& fallback = "") const override {
        return values_.getString(key, fallback);
    }
    bool hasKey(const std::string& key) const override { return values_.hasKey(key); }
    void setInt(const std::string& key, std::int32_t value) override { set(key, value); }
    void setFloat(const std::string& key, float value) override { set(key, value); }
    void setString(const std::string& key, const std::string& value) override { set(key, value); }
    void deleteKey(const std::string& key) override;

    // Hands the changes made since the last commit to the storage thread (does
    // nothing when there are none). Never waits on the disk.
    void commit();
    // Asks the storage thread to try the failed changes again now, rather than
    // with the next commit that carries changes. Never waits on the disk.
    void retryFailedWrites();
    // Waits until the storage thread has tried everything handed to it; true when
    // everything is saved.
    bool waitForWriter() { return writer_->wait(); }
    // commit(), retryFailedWrites(), then waitForWriter().
    bool flush();

    bool hasUncommittedChanges() const { return !pending_.empty(); }
    // True from a failed write until a later one succeeds.
    bool writesFailing() const { return writer_->failing(); }
    // SQLite write commits made so far (diagnostics).
    std::uint64_t sqliteCommits() const { return writer_->sqliteCommits(); }
    const std::filesystem::path& file() const { return file_; }

private:
    void set(const std::string& key, PreferenceValue value);

    std::filesystem::path file_;
    // Declared first: taken before the file is touched, released after it is closed.
    std::unique_ptr<SingleInstanceLock> lock_;
    MemoryPreferences values_;
    PreferenceChanges pending_;
    std::unique_ptr<PreferencesWriter> writer_;
};

}  // namespace engine
