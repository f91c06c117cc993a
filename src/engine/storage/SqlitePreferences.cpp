#include "engine/storage/SqlitePreferences.h"

#include <spdlog/spdlog.h>

#include <system_error>

#include "engine/storage/PreferencesDatabase.h"

namespace engine {

namespace {

std::filesystem::path preparedFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw StoreError("cannot create the data folder " + folder.string() + ": " + ec.message());
    return folder;
}

}  // namespace

SqlitePreferences::SqlitePreferences(const std::filesystem::path& folder, const Options& options)
    : file_(preparedFolder(folder) / kFileName), lock_(std::make_unique<SingleInstanceLock>(folder / kLockFileName)) {
    // How the storage thread opens the file when it has none, or when the file went
    // away under the game. What such a file holds is not read back into this session;
    // the session's own changes are written over it, key by key.
    PreferencesWriter::Opener reopen = [file = file_, vfs = options.vfs] {
        MemoryPreferences unused;
        return openPreferencesDatabase(file, unused, vfs);
    };
    try {
        writer_ = std::make_unique<PreferencesWriter>(openPreferencesDatabase(file_, values_, options.vfs), file_,
                                                      std::move(reopen));
    } catch (const StoreAccessError&) {
        throw;
    } catch (const StoreError& e) {
        // Nothing could be opened or made (a first start on a full disk): play on from
        // memory and let the storage thread make the file at the first write that works.
        spdlog::error("{}; playing on from memory, saving will be retried", e.what());
        writer_ = std::make_unique<PreferencesWriter>(std::move(reopen), file_);
    }
}

SqlitePreferences::~SqlitePreferences() {
    flush();
    writer_.reset();
}

void SqlitePreferences::set(const std::string& key, PreferenceValue value) {
    // Storing what is already there is no change, so it costs no disk write.
    if (values_.update(key, value)) pending_.set(key, value);
}

void SqlitePreferences::deleteKey(const std::string& key) {
    if (!values_.hasKey(key)) return;
    values_.deleteKey(key);
    pending_.erase(key);
}

void SqlitePreferences::commit() {
    if (pending_.empty()) return;
    const std::size_t changes = pending_.size();
    const std::size_t bytes = pending_.textBytes();
    writer_->submit(std::make_shared<const PreferenceChanges>(std::move(pending_)));
    pending_ = PreferenceChanges();
    pending_.reserve(changes, bytes);  // the next frame is likely alike
}

void SqlitePreferences::retryFailedWrites() {
    if (writer_->failing()) writer_->submit(nullptr);
}

bool SqlitePreferences::flush() {
    commit();
    retryFailedWrites();
    return writer_->wait();
}

}  // namespace engine
