#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/HttpLimits.h"
#include "platform/AnalyticsSink.h"
#include "platform/desktop/EventCollector.h"
#include "platform/desktop/EventLog.h"

// The analytics sinks of a PC, both fed by every event: the local event log in the
// data folder and, when an address is set and the player has agreed, the studio's
// collector. The main thread only turns an event into its JSON line and queues it;
// a writer thread of its own appends the log, keeps the collector's outbox and sends
// it, so no frame waits on the disk or the network.
class DesktopAnalytics : public AnalyticsSink {
public:
    // Events waiting for the writer at most; more are dropped and counted.
    static constexpr std::size_t kMaxWaiting = 10000;

    struct Setup {
        std::filesystem::path logFolder;  // the data folder
        std::filesystem::path outbox;     // the collector's queue, "collector-outbox" in the data folder
        std::string collectorUrl;         // empty: no collector
        SendingConsent consent;        // none: never agreed
        EventCollector::Limits collector;
        engine::net::HttpLimits http;
        std::uintmax_t logBytes = EventLog::kMaxBytes;
        int logFiles = EventLog::kKeepFiles;
    };

    explicit DesktopAnalytics(Setup setup);
    ~DesktopAnalytics() override;
    DesktopAnalytics(const DesktopAnalytics&) = delete;
    DesktopAnalytics& operator=(const DesktopAnalytics&) = delete;

    void record(const TrackedEvent& event) override;
    // Asks the consent again (on the main thread): the collector sends, or stops
    // sending, from the writer's next turn. Every recorded event asks it too.
    void consentChanged();

    // Blocks until the writer has handled everything queued before the call.
    void flush();
    // The collector's figures, as of the writer's last turn (zeros without a collector).
    EventCollector::Counts collectorCounts() const;
    // Events dropped because the writer was that far behind.
    std::size_t lost() const;

    // The event's line in the log and in the collector's batches.
    static std::string toJson(const TrackedEvent& event);

private:
    void run();
    void post(std::function<void()> work);

    Setup setup_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    bool stopping_ = false;
    std::size_t lost_ = 0;
    EventCollector::Counts counts_;
    // Used on the writer thread only.
    std::unique_ptr<EventLog> log_;
    std::unique_ptr<EventCollector> collector_;
    std::thread writer_;
};
