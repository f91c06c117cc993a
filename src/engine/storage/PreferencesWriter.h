#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/PreferenceChanges.h"
#include "engine/storage/SqliteHandle.h"

namespace engine {

// The storage thread. It owns the SQLite connection and writes each submitted
// batch in one transaction. Batches are immutable once submitted. When writes
// fail, the failed changes stay in a backlog (one entry per key, later batches
// overwrite it) that is retried with the next submission.
class PreferencesWriter {
public:
    using Opener = std::function<SqliteHandle()>;
    // `reopen`, when given, opens the file afresh after it was deleted under the game.
    PreferencesWriter(SqliteHandle db, std::filesystem::path file, Opener reopen = {});
    // Without a connection yet (a first start on a full disk has no file): the storage
    // thread calls `open` before a write, and again before each later one while it fails.
    PreferencesWriter(Opener open, std::filesystem::path file);
    // Writes everything submitted, then stops the thread.
    ~PreferencesWriter();
    PreferencesWriter(const PreferencesWriter&) = delete;
    PreferencesWriter& operator=(const PreferencesWriter&) = delete;

    // Never waits on the disk. A null batch asks for a retry of the backlog only.
    void submit(std::shared_ptr<const PreferenceChanges> changes);
    // Blocks until every submitted batch has been tried. True when nothing is left unsaved.
    bool wait();
    // True from a failed write until a later one succeeds.
    bool failing() const { return failing_.load(std::memory_order_acquire); }
    // SQLite write commits made on this connection (diagnostics).
    std::uint64_t sqliteCommits() const { return commits_.load(std::memory_order_relaxed); }

private:
    void attach();
    bool connect();
    void run();
    void process(std::vector<std::shared_ptr<const PreferenceChanges>>& batches);
    void recovered();
    void failed();
    void addToBacklog(const PreferenceChanges& changes);
    PreferenceChanges backlogBatch() const;
    bool write(const PreferenceChanges& changes);
    bool writeOnce(const PreferenceChanges& changes);
    void recreateIfDeleted();

    SqliteHandle db_;
    Opener open_;
    std::filesystem::path file_;
    std::unique_ptr<Statement> upsert_;
    std::unique_ptr<Statement> erase_;
    // Storage thread only.
    std::unordered_map<std::string, std::optional<PreferenceValue>> backlog_;  // nullopt: delete
    std::string lastError_;
    int lastErrorCode_ = SQLITE_OK;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<std::shared_ptr<const PreferenceChanges>> queue_;
    bool busy_ = false;
    bool stop_ = false;

    std::atomic<bool> failing_{false};
    std::atomic<std::uint64_t> commits_{0};
    std::thread thread_;
};

}  // namespace engine
