/*
 * Saves batches of preference changes to SQLite from a background thread. submit() queues a batch
 * under mutex_ and wakes run(), which swaps out the whole queue and hands it to process(). That
 * writes a lone batch directly, or merges several with the changes left from failed writes,
 * through write() and writeOnce(). The connection, the statements and the backlog need no lock,
 * because only the storage thread uses them between its start and the join in the destructor.
 * Other threads read the outcome through the atomics failing_ and commits_.
 */
#include "engine/storage/PreferencesWriter.h"

#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>

namespace engine {

namespace {

// SQLite calls this inside the commit; a nonzero result would turn the commit into a rollback.
int countCommit(void* counter) {
    static_cast<std::atomic<std::uint64_t>*>(counter)->fetch_add(1, std::memory_order_relaxed);
    return 0;  // let the commit go ahead
}

// Fills parameters 2 and 3. writeOnce() has already bound the key to 1 and does not pass a Delete,
// so the default branch is there for strings.
void bindValue(Statement& upsert, const PreferenceChanges::Change& change) {
    switch (change.kind) {
        case PreferenceChanges::Kind::Int:
            upsert.bind(2, std::string_view("int"));
            upsert.bind(3, static_cast<std::int64_t>(change.intValue));
            break;
        case PreferenceChanges::Kind::Float:
            upsert.bind(2, std::string_view("float"));
            // SQLite turns a NaN into NULL, which the table refuses; it is kept as text.
            if (std::isnan(change.floatValue)) {
                upsert.bind(3, std::string_view("NaN"));
            } else {
                upsert.bind(3, static_cast<double>(change.floatValue));
            }
            break;
        default:
            upsert.bind(2, std::string_view("string"));
            upsert.bind(3, change.text);
            break;
    }
}

}  // namespace

// The statements are prepared before the thread starts, so a failure there throws to the caller
// with no thread left to join.
PreferencesWriter::PreferencesWriter(SqliteHandle db, std::filesystem::path file, Opener reopen)
    : db_(std::move(db)), open_(std::move(reopen)), file_(std::move(file)) {
    attach();
    thread_ = std::thread([this] { run(); });
}

PreferencesWriter::PreferencesWriter(Opener open, std::filesystem::path file)
    : open_(std::move(open)), file_(std::move(file)) {
    thread_ = std::thread([this] { run(); });
}

void PreferencesWriter::attach() {
    upsert_ =
        std::make_unique<Statement>(db_.get(),
                                    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    erase_ = std::make_unique<Statement>(db_.get(), "DELETE FROM prefs WHERE key = ?1");
    sqlite3_commit_hook(db_.get(), &countCommit, &commits_);
}

// A failure leaves db_ and both statements empty, so a later write() sees that there is no
// connection and calls this again. The statements are dropped before the connection they were
// prepared on.
bool PreferencesWriter::connect() {
    try {
        db_ = open_();
        attach();
        return true;
    } catch (const std::exception& e) {
        lastError_ = e.what();
        upsert_.reset();
        erase_.reset();
        db_.reset();
        return false;
    }
}

// stop_ is set under the mutex so that run() cannot miss it between testing its condition and
// going to sleep. The commit hook is removed because it points at commits_, which is destroyed
// before db_.
PreferencesWriter::~PreferencesWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    if (!backlog_.empty()) {
        spdlog::error("{} preference changes could not be saved to {}: {}", backlog_.size(), file_.string(),
                      lastError_);
    }
    if (db_) sqlite3_commit_hook(db_.get(), nullptr, nullptr);
    upsert_.reset();
    erase_.reset();
}

void PreferencesWriter::submit(std::shared_ptr<const PreferenceChanges> changes) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(changes));
    }
    wake_.notify_one();
}

// failing_ is settled inside process(), before busy_ is cleared, so the result covers the batches
// waited for.
bool PreferencesWriter::wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    return !failing();
}

void PreferencesWriter::run() {
    for (;;) {
        std::vector<std::shared_ptr<const PreferenceChanges>> batches;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) break;  // stopping, and everything is written
            batches.swap(queue_);
            // Raised in the same locked section that empties the queue; otherwise wait() could
            // find the queue empty and return while the batches are still unwritten.
            busy_ = true;
        }
        process(batches);
        batches.clear();  // the batches are freed here, not on the main thread
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

void PreferencesWriter::process(std::vector<std::shared_ptr<const PreferenceChanges>>& batches) {
    // Usual case: one frame's batch and nothing left over, written as it stands.
    // Otherwise the frames join the backlog in order (last value wins).
    if (backlog_.empty() && batches.size() == 1 && batches.front()) {
        const PreferenceChanges& batch = *batches.front();
        if (batch.empty() || write(batch)) return recovered();
        addToBacklog(batch);
        return failed();
    }
    // Example: one batch sets a key to 5 and the next deletes it. The backlog then holds that key
    // once, as nullopt, and a single DELETE is written.
    for (const auto& batch : batches) {
        if (batch) addToBacklog(*batch);
    }
    if (backlog_.empty()) return;
    if (!write(backlogBatch())) return failed();
    backlog_.clear();
    recovered();
}

// exchange() returns the previous state, so the message appears on the change from failing to
// working and not after each write.
void PreferencesWriter::recovered() {
    if (failing_.exchange(false, std::memory_order_acq_rel)) {
        spdlog::info("Saving preferences to {} works again; the pending changes are saved", file_.string());
    }
}

void PreferencesWriter::failed() {
    if (!failing_.exchange(true, std::memory_order_acq_rel)) {
        spdlog::error("Could not save preferences to {}: {}. The changes are kept in memory and saving will be retried",
                      file_.string(), lastError_);
    }
}

void PreferencesWriter::addToBacklog(const PreferenceChanges& changes) {
    changes.forEach([this](const PreferenceChanges::Change& change) {
        std::optional<PreferenceValue> value;
        switch (change.kind) {
            case PreferenceChanges::Kind::Int:
                value = change.intValue;
                break;
            case PreferenceChanges::Kind::Float:
                value = change.floatValue;
                break;
            case PreferenceChanges::Kind::String:
                value = std::string(change.text);
                break;
            case PreferenceChanges::Kind::Delete:
                break;
        }
        backlog_.insert_or_assign(std::string(change.key), std::move(value));
    });
}

PreferenceChanges PreferencesWriter::backlogBatch() const {
    PreferenceChanges batch;
    for (const auto& [key, value] : backlog_) {
        if (value) {
            batch.set(key, *value);
        } else {
            batch.erase(key);
        }
    }
    return batch;
}

// The data folder (or the file) deleted while the game runs: the connection still
// writes to the deleted file, and every change would vanish at the exit. Everything
// the connection holds is copied to a new file where the old one was.
void PreferencesWriter::recreateIfDeleted() {
    struct stat info {};
    // Only ENOENT counts as deleted; after another stat error, such as a denied folder, the open
    // connection stays in use.
    if (!db_ || !open_ || ::stat(file_.c_str(), &info) == 0 || errno != ENOENT) return;
    spdlog::warn(
        "The preferences file {} was deleted while the game ran (with its folder?); it is made again "
        "with everything saved so far",
        file_.string());
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    try {
        // VACUUM INTO writes a complete copy through the old connection, which can still read the
        // deleted file. The statement goes out of scope with the try block, before db_ is closed.
        Statement copy(db_.get(), "VACUUM INTO ?1");
        copy.bind(1, file_.string());
        copy.step();
    } catch (const SqliteError& e) {
        spdlog::error("Could not copy the saved progress to {}: {}; only later changes are saved", file_.string(),
                      e.what());
    }
    sqlite3_commit_hook(db_.get(), nullptr, nullptr);
    upsert_.reset();
    erase_.reset();
    db_.reset();
    // The result can be ignored: on failure db_ stays empty and write() tries to connect once
    // more.
    connect();
}

bool PreferencesWriter::write(const PreferenceChanges& changes) {
    recreateIfDeleted();
    if (!db_ && !connect()) return false;
    if (writeOnce(changes)) return true;
    // A full disk is often full of our own log: fold it back into the file, cut it
    // to nothing and try once more before the changes wait in the backlog.
    if (lastErrorCode_ != SQLITE_FULL) return false;
    // writeOnce() has already ended its transaction, which the checkpoint needs. The checkpoint's
    // own result is not checked, as the second try shows whether room was gained.
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return writeOnce(changes);
}

bool PreferencesWriter::writeOnce(const PreferenceChanges& changes) {
    sqlite3* db = db_.get();
    try {
        execSql(db, "BEGIN IMMEDIATE");
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const PreferenceChanges::Change change = changes[i];
            const bool erase = change.kind == PreferenceChanges::Kind::Delete;
            Statement& statement = erase ? *erase_ : *upsert_;
            statement.bind(1, change.key);
            if (!erase) bindValue(statement, change);
            statement.step();
            statement.reset();
        }
        execSql(db, "COMMIT");
        return true;
    } catch (const SqliteError& e) {
        lastError_ = e.what();
        lastErrorCode_ = e.primaryCode();
        upsert_->reset();
        erase_->reset();
        // SQLite rolls back by itself on some errors, such as a full disk; autocommit is then on
        // again and a ROLLBACK would only fail.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
}

}  // namespace engine
