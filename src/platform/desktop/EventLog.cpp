/*
 * Appends lines to a log file, opening it on the first append and flushing after each line.
 * append() opens, rotates when the line would not fit, opens again and writes; size_ mirrors the
 * file's length, so the disk is asked for it only on opening. A failed write closes the file,
 * which makes the next append start over with open().
 */
#include "platform/desktop/EventLog.h"

#include <spdlog/spdlog.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

EventLog::EventLog(fs::path folder, std::uintmax_t maxBytes, int keepFiles)
    : folder_(std::move(folder)), maxBytes_(maxBytes), keepFiles_(keepFiles < 1 ? 1 : keepFiles) {}

EventLog::~EventLog() { close(); }

fs::path EventLog::rotated(int n) const { return folder_ / ("events." + std::to_string(n) + ".jsonl"); }

void EventLog::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool EventLog::open() {
    if (file_) return true;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!fs::is_directory(folder_, ec)) {
        if (!complained_) spdlog::warn("event log: {} is not a folder; events are not logged", folder_.string());
        complained_ = true;
        return false;
    }
    const fs::path path = current();
    if (fs::exists(fs::symlink_status(path, ec)) && !fs::is_regular_file(fs::symlink_status(path, ec))) {
        // Something else stands where the log goes: moved out of the way rather than written through.
        fs::rename(path, folder_ / "events.jsonl.not-a-file", ec);
    }
    file_ = std::fopen(path.c_str(), "ae");
    if (!file_) {
        if (!complained_) spdlog::warn("event log: cannot write {}: {}", path.string(), std::strerror(errno));
        complained_ = true;
        return false;
    }
    // Appending carries on a file from an earlier run, so its bytes count towards the limit.
    const auto size = fs::file_size(path, ec);
    size_ = ec ? 0 : size;
    return true;
}

void EventLog::rotate() {
    close();
    std::error_code ec;
    if (keepFiles_ == 1) {
        fs::remove(current(), ec);
        return;
    }
    // Oldest first, so no file lands on one still to be moved: keeping 5, events.4 is removed, 3
    // becomes 4, 2 becomes 3, 1 becomes 2, then the current file becomes 1.
    fs::remove(rotated(keepFiles_ - 1), ec);
    for (int n = keepFiles_ - 2; n >= 1; --n) fs::rename(rotated(n), rotated(n + 1), ec);
    fs::rename(current(), rotated(1), ec);
}

bool EventLog::append(std::string_view line) {
    if (!open()) return false;
    const std::uintmax_t bytes = line.size() + 1;
    // An empty file takes a line longer than maxBytes_ as it is, since rotating would not make it
    // fit.
    if (size_ > 0 && size_ + bytes > maxBytes_) {
        rotate();
        if (!open()) return false;
    }
    std::string text(line);
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        if (!complained_) spdlog::warn("event log: writing {} failed: {}", current().string(), std::strerror(errno));
        complained_ = true;
        close();
        return false;
    }
    size_ += bytes;
    complained_ = false;  // the next trouble is news again
    return true;
}
