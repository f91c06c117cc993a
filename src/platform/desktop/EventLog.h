#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// The local event log: one JSON document a line, appended to "events.jsonl" in its
// folder. A line that would take the file past `maxBytes` first rotates it: the file
// becomes "events.1.jsonl", the older ones move up by one, and no more than
// `keepFiles` files (the current one included) are kept. Not thread-safe: one writer.
class EventLog {
public:
    static constexpr std::uintmax_t kMaxBytes = 1u << 20;
    static constexpr int kKeepFiles = 5;

    explicit EventLog(std::filesystem::path folder, std::uintmax_t maxBytes = kMaxBytes, int keepFiles = kKeepFiles);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Appends one line (a newline is added). False when it cannot be written; the
    // reason is logged once, and later lines try again.
    bool append(std::string_view line);

    std::filesystem::path current() const { return folder_ / "events.jsonl"; }
    // The n-th older file (1: the one rotated last).
    std::filesystem::path rotated(int n) const;

private:
    bool open();
    void rotate();
    void close();

    std::filesystem::path folder_;
    std::uintmax_t maxBytes_;
    int keepFiles_;
    std::FILE* file_ = nullptr;
    std::uintmax_t size_ = 0;
    bool complained_ = false;
};
