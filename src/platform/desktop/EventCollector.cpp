/*
 * Gathers events in an outbox and posts its sealed batches one at a time. add() fills the open
 * batch, and poll() seals it once it is old enough, then sends the oldest sealed batch if consent,
 * the retry time and inFlight_ allow. The answer comes back through answered(), which removes the
 * batch or lets failed() push nextAttemptAt_ back. An answer sends nothing itself, so poll() has
 * to be called again for the next batch.
 */
#include "platform/desktop/EventCollector.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/net/HttpClient.h"

namespace {

std::chrono::steady_clock::duration seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

bool worthRetrying(long status) { return status >= 500 || status == 408 || status == 429; }

}  // namespace

EventCollector::EventCollector(std::string url, std::filesystem::path folder, Limits limits,
                               std::unique_ptr<engine::net::HttpClient> client)
    : url_(std::move(url)), limits_(limits), outbox_(std::move(folder), limits.outbox), client_(std::move(client)) {
    outbox_.load();
}

EventCollector::~EventCollector() {
    // Unanswered requests never call back; their batches stay for the next run.
    client_.reset();
}

void EventCollector::add(const std::string& eventJson, Clock::time_point now) {
    // Only the first event of an open batch starts the sealing clock; later ones do not put it
    // off.
    if (outbox_.openEvents() == 0) firstOpenAt_ = now;
    outbox_.add(eventJson);
}

EventCollector::Counts EventCollector::counts() const {
    return {outbox_.queuedEvents(), outbox_.dropped(), acknowledged_, refused_, attempts_};
}

EventCollector::Clock::time_point EventCollector::poll(Clock::time_point now) {
    const auto never = now + std::chrono::hours(24);
    auto wake = never;
    if (outbox_.openEvents() > 0) {
        // Sealing comes before the consent check, so batches are closed on time even while nothing
        // may be sent. With sealSeconds 10 and a first event at 100 s, a poll at 104 returns 110
        // at the latest, and one at 110 seals.
        const auto sealAt = firstOpenAt_ + seconds(limits_.sealSeconds);
        if (now >= sealAt)
            outbox_.seal();
        else
            wake = std::min(wake, sealAt);
    }
    if (!consent_ || inFlight_ || outbox_.batches() == 0) return wake;
    if (now < nextAttemptAt_) return std::min(wake, nextAttemptAt_);
    auto batch = outbox_.oldest();
    if (!batch) return wake;
    // Set before post(), so an answer delivered during the call would still leave it cleared.
    inFlight_ = true;
    ++attempts_;
    client_->post(
        url_, std::move(batch->body), "application/json",
        [this, id = batch->id](engine::net::HttpResult result) { answered(id, result, Clock::now()); },
        limits_.requestSeconds);
    return wake;
}

void EventCollector::answered(const std::string& batchId, const engine::net::HttpResult& result,
                              Clock::time_point now) {
    inFlight_ = false;
    if (!result.delivered) {
        failed(now, result.error);
        return;
    }
    if (result.ok()) {
        // With exceptions off, a body that is not JSON parses to a discarded value, which is no
        // object and so counts as a failure.
        const auto json = nlohmann::json::parse(result.body, nullptr, false);
        const auto ack = json.is_object() ? json.find("ack") : json.end();
        if (json.is_object() && ack != json.end() && ack->is_string() && *ack == batchId) {
            outbox_.remove(batchId);
            ++acknowledged_;
            failures_ = 0;
            nextAttemptAt_ = now;
            return;
        }
        failed(now, "the answer does not acknowledge the batch");
        return;
    }
    if (worthRetrying(result.status)) {
        failed(now, "the collector answered " + std::to_string(result.status));
        return;
    }
    spdlog::warn("collector: batch {} refused with {}; it is dropped", batchId, result.status);
    outbox_.remove(batchId);
    ++refused_;
    failures_ = 0;
    nextAttemptAt_ = now;
}

void EventCollector::failed(Clock::time_point now, const std::string& why) {
    ++failures_;
    if (failures_ >= limits_.attemptsPerRound) {
        spdlog::info("collector: {} tries failed ({}); resting {} s", failures_, why, limits_.restSeconds);
        failures_ = 0;
        nextAttemptAt_ = now + seconds(limits_.restSeconds);
        return;
    }
    // With the default limits the waits are 1, 2, 4, 8 and 16 s; the sixth failure in a row rests
    // 300 s instead.
    const double wait = std::min(limits_.maxRetrySeconds, limits_.firstRetrySeconds * std::pow(2.0, failures_ - 1));
    spdlog::debug("collector: sending failed ({}); again in {} s", why, wait);
    nextAttemptAt_ = now + seconds(wait);
}
