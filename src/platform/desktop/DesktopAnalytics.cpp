/*
 * Turns events into JSON lines on the calling thread and leaves the rest to one writer thread that
 * runs queued closures. The mutex guards the queue, the stop flag and the figures; the log and the
 * collector are made, used and destroyed on the writer, so they need no lock. Consent is asked on
 * the calling thread and travels with the work as a plain bool.
 */
#include "platform/desktop/DesktopAnalytics.h"

#include <nlohmann/json.hpp>

#include <ctime>

#include "engine/net/HttpClient.h"

namespace {

// strftime has no fractions of a second, so the milliseconds are appended: 1500 ms after the epoch
// gives 1970-01-01T00:00:01.500Z.
std::string utcText(std::chrono::system_clock::time_point when) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms % 1000));
    return text;
}

}  // namespace

// Dumped without indentation, and line breaks inside texts are escaped, so an event is exactly one
// line, as the outbox's open.jsonl needs. A zero valueToSum is left out.
std::string DesktopAnalytics::toJson(const TrackedEvent& event) {
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& parameter : event.parameters)
        std::visit([&](const auto& v) { parameters[parameter.first] = v; }, parameter.second);
    nlohmann::json line = {{"time", utcText(event.time)}, {"service", event.service}, {"event", event.name}};
    if (event.valueToSum != 0.0) line["valueToSum"] = event.valueToSum;
    line["parameters"] = std::move(parameters);
    // Text from outside the game may hold anything; the line stays valid UTF-8 JSON.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

DesktopAnalytics::DesktopAnalytics(Setup setup) : setup_(std::move(setup)) {
    // Started in the body, when the members the thread uses have been built.
    writer_ = std::thread([this] { run(); });
    // What an earlier run left in the outbox goes once the player's agreement stands.
    consentChanged();
}

void DesktopAnalytics::consentChanged() {
    const bool agreed = setup_.consent && setup_.consent();
    post([this, agreed] {
        if (collector_) collector_->setConsent(agreed);
    });
}

DesktopAnalytics::~DesktopAnalytics() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for run() to work off the queue; post() refuses new work from the moment the flag is
    // set.
    writer_.join();
}

void DesktopAnalytics::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        work_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void DesktopAnalytics::record(const TrackedEvent& event) {
    const bool agreed = setup_.consent && setup_.consent();
    {
        // A writer that cannot keep up (a disk that hangs) costs events, not memory.
        std::lock_guard lock(mutex_);
        // The bound holds for events alone; consent changes and collector answers are queued
        // regardless. The lock ends before post(), which takes the same mutex.
        if (work_.size() >= kMaxWaiting) {
            ++lost_;
            return;
        }
    }
    post([this, line = toJson(event), agreed] {
        log_->append(line);
        if (!collector_) return;
        collector_->setConsent(agreed);
        // Only what happened after the player agreed may leave the machine.
        if (agreed) collector_->add(line, EventCollector::Clock::now());
    });
}

// Must not be called on the writer thread, which would wait for itself. The closure may refer to
// these locals because the call does not return until it has run.
void DesktopAnalytics::flush() {
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        work_.push_back([&] {
            std::lock_guard doneLock(doneMutex);
            done = true;
            doneSignal.notify_all();
        });
    }
    wake_.notify_one();
    std::unique_lock doneLock(doneMutex);
    doneSignal.wait(doneLock, [&] { return done; });
}

std::size_t DesktopAnalytics::lost() const {
    std::lock_guard lock(mutex_);
    return lost_;
}

EventCollector::Counts DesktopAnalytics::collectorCounts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

void DesktopAnalytics::run() {
    log_ = std::make_unique<EventLog>(setup_.logFolder, setup_.logBytes, setup_.logFiles);
    if (!setup_.collectorUrl.empty()) {
        // The collector's answers come back to this thread's queue.
        auto client = std::make_unique<engine::net::HttpClient>(
            setup_.http, [this](std::function<void()> answer) { post(std::move(answer)); });
        collector_ = std::make_unique<EventCollector>(setup_.collectorUrl, setup_.outbox, setup_.collector,
                                                      std::move(client));
    }
    auto wakeAt = EventCollector::Clock::now() + std::chrono::hours(24);
    for (;;) {
        std::deque<std::function<void()>> now;
        {
            std::unique_lock lock(mutex_);
            wake_.wait_until(lock, wakeAt, [this] { return stopping_ || !work_.empty(); });
            if (stopping_) break;
            // Takes the whole queue at once and runs it unlocked, so record() does not wait for
            // the disk and work may itself call post().
            now.swap(work_);
        }
        for (auto& work : now) work();
        if (collector_) {
            // poll() says when it wants its next turn; new work wakes the thread earlier.
            wakeAt = collector_->poll(EventCollector::Clock::now());
            std::lock_guard lock(mutex_);
            counts_ = collector_->counts();
        }
    }
    // What is still queued reaches the log; the collector's outbox keeps the rest for the next run.
    std::deque<std::function<void()>> rest;
    {
        std::lock_guard lock(mutex_);
        rest.swap(work_);
    }
    // Includes the signal of a flush() that was queued before the stop, so its caller is released.
    for (auto& work : rest) work();
    // Answers that arrive while the collector goes down are turned away by post(), as stopping_ is
    // set.
    collector_.reset();
    log_.reset();
}
