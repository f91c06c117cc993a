#include "engine/storage/SqlitePreferences.h"

#include <cstring>
#include <system_error>

#include "engine/storage/PreferencesDatabase.h"

namespace engine {

namespace {

// Floats compare by bits: storing -0.0 over 0.0 (or one NaN over another) is a change.
bool sameValue(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

std::filesystem::path preparedFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw StoreError("cannot create the data folder " + folder.string() + ": " + ec.message());
    return folder;
}

}  // namespace

SqlitePreferences::SqlitePreferences(const std::filesystem::path& folder, const Options& options)
    : file_(preparedFolder(folder) / kFileName), lock_(std::make_unique<SingleInstanceLock>(folder / kLockFileName)) {
    writer_ = std::make_unique<PreferencesWriter>(openPreferencesDatabase(file_, values_, options.vfs), file_);
}

SqlitePreferences::~SqlitePreferences() {
    flush();
    writer_.reset();
}

void SqlitePreferences::set(const std::string& key, PreferenceValue value) {
    // Storing what is already there is no change, so it costs no disk write.
    if (const auto* current = values_.find(key); current && sameValue(*current, value)) return;
    pending_.insert_or_assign(key, value);
    values_.set(key, std::move(value));
}

void SqlitePreferences::deleteKey(const std::string& key) {
    if (!values_.hasKey(key)) return;
    values_.deleteKey(key);
    pending_.insert_or_assign(key, std::nullopt);
}

void SqlitePreferences::commit() {
    if (pending_.empty()) return;
    auto batch = std::make_shared<const PreferenceChanges>(std::move(pending_));
    pending_ = PreferenceChanges();
    writer_->submit(std::move(batch));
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
