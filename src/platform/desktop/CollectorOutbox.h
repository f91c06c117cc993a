#pragma once

#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The collector's queue on disk, so that events wait out a network that is away and
// a game that is closed. Events arrive one by one into "open.jsonl"; every
// `batchEvents` of them (or when the sender asks) they are sealed into one batch file
// with an id of its own, "batch-<order>.json", holding {"batch": id, "events": [...]}.
// Past `maxEvents` the oldest batches are dropped first. What an earlier run left is
// read back by load(); a damaged batch file is dropped, damaged lines are skipped.
// Not thread-safe: one owner.
class CollectorOutbox {
public:
    struct Limits {
        std::size_t batchEvents = 50;
        std::size_t maxEvents = 5000;
    };
    struct Batch {
        std::string id;
        std::string body;
        std::size_t events = 0;
    };

    CollectorOutbox(std::filesystem::path folder, Limits limits);
    ~CollectorOutbox();
    CollectorOutbox(const CollectorOutbox&) = delete;
    CollectorOutbox& operator=(const CollectorOutbox&) = delete;

    void load();
    // One event, a JSON document of its own.
    void add(const std::string& eventJson);
    // The open events into a batch; false when there were none or it cannot be written.
    bool seal();
    // The oldest batch, read from its file; none when the queue holds no sealed batch.
    std::optional<Batch> oldest();
    // Forgets the batch (acknowledged or refused); nothing when it is gone already.
    void remove(const std::string& id);

    std::size_t openEvents() const { return open_.size(); }
    std::size_t queuedEvents() const;
    std::size_t batches() const { return sealed_.size(); }
    std::size_t dropped() const { return dropped_; }

private:
    struct Sealed {
        std::string id;
        std::filesystem::path file;
        std::size_t events;
    };
    std::filesystem::path openFile() const { return folder_ / "open.jsonl"; }
    bool ready();
    void appendOpen(const std::string& line);
    void dropPastBound();

    std::filesystem::path folder_;
    Limits limits_;
    std::deque<Sealed> sealed_;
    std::vector<std::string> open_;
    std::FILE* openStream_ = nullptr;
    unsigned long long nextOrder_ = 1;
    std::size_t dropped_ = 0;
    bool complained_ = false;
};
