#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/CollectorOutbox.h"

namespace engine::net {
class HttpClient;
struct HttpResult;
}  // namespace engine::net

// Sends the outbox's batches to the studio's collector, one request at a time, oldest
// first: POST of the batch document, answered with {"ack": "<batch id>"}. An
// acknowledged batch is removed and never sent again; the collector itself drops a
// batch it has seen before, so a batch whose answer was lost may go twice but counts
// once. A failure (no answer, a time-out, a 5xx, 408, 429) waits and tries again,
// twice as long each time up to `maxRetrySeconds`; after `attemptsPerRound` failures
// in a row it rests `restSeconds` before the next round. Any other refusal drops the
// batch. Nothing is sent while `consent` is off. Runs on one thread (the analytics
// writer's), which also receives the HTTP answers.
class EventCollector {
public:
    using Clock = std::chrono::steady_clock;
    struct Limits {
        CollectorOutbox::Limits outbox;
        double sealSeconds = 10.0;  // the longest an event waits for its batch to fill
        double firstRetrySeconds = 1.0;
        double maxRetrySeconds = 60.0;
        int attemptsPerRound = 6;
        double restSeconds = 300.0;
        double requestSeconds = 15.0;
    };
    struct Counts {
        std::size_t queued = 0, dropped = 0, acknowledged = 0, refused = 0, attempts = 0;
    };

    EventCollector(std::string url, std::filesystem::path folder, Limits limits,
                   std::unique_ptr<engine::net::HttpClient> client);
    ~EventCollector();

    void add(const std::string& eventJson, Clock::time_point now);
    void setConsent(bool given) { consent_ = given; }
    // Seals and sends what is due; returns when it next wants to be asked.
    Clock::time_point poll(Clock::time_point now);
    Counts counts() const;

private:
    void answered(const std::string& batchId, const engine::net::HttpResult& result, Clock::time_point now);
    void failed(Clock::time_point now, const std::string& why);

    std::string url_;
    Limits limits_;
    CollectorOutbox outbox_;
    std::unique_ptr<engine::net::HttpClient> client_;
    bool consent_ = false;
    bool inFlight_ = false;
    int failures_ = 0;
    Clock::time_point firstOpenAt_{};
    Clock::time_point nextAttemptAt_{};
    std::size_t acknowledged_ = 0, refused_ = 0, attempts_ = 0;
};
