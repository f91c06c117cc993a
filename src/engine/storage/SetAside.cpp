/*
 * Renames an unusable file so that a fresh one can take its place. moveAside() asks setAsideName()
 * for a free name in the same folder, renames, then logs. taken() guards that choice because a
 * rename would silently replace an existing file. The -wal and -shm companions are checked for but
 * not moved here.
 */
#include "engine/storage/SetAside.h"

#include <spdlog/spdlog.h>

#include <ctime>
#include <system_error>

#include "engine/storage/StoreError.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

bool taken(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // symlink_status() does not follow links, so a link whose target is missing still counts
        // as taken.
        if (fs::exists(fs::symlink_status(path + suffix, ec))) return true;
    }
    return false;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

fs::path setAsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + timeStamp();
    std::string target = base;
    // Two set-asides within a second must not overwrite the first one.
    for (int n = 1; taken(target); ++n) target = base + "-" + std::to_string(n);
    return target;
}

fs::path moveAside(const fs::path& file, const std::string& reason) {
    const fs::path target = setAsideName(file);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) throw StoreError("cannot move " + file.string() + " aside (it " + reason + "): " + ec.message());
    spdlog::error("{} {}; it was moved aside to {}", file.string(), reason, target.string());
    return target;
}

}  // namespace engine
