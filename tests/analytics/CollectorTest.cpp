/*
 * Runs the desktop analytics sinks against a local test server and checks what arrives, in which
 * order and how often. Events go from record() into the log and, with consent and an address, into
 * an outbox on disk, from which batches are posted in the background. Tests therefore poll with
 * waitFor() for what should happen and use pause() to give unwanted posts time to appear.
 * Reopening the sinks on the same folder stands for the next run of the game.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "StudioServer.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool waitFor(const std::function<bool()>& done, double seconds = 10.0) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The condition is asked once more after the loop, so one that came true during the last sleep
    // still counts.
    return done();
}

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

TrackedEvent event(int n) {
    TrackedEvent e;
    e.service = "appsflyer";
    e.name = "e" + std::to_string(n);
    e.parameters["level"] = static_cast<long long>(n);
    return e;
}

// The events' names in the order the collector kept them.
std::vector<std::string> names(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (const auto& text : events) out.push_back(nlohmann::json::parse(text).at("event").get<std::string>());
    return out;
}

// The upper end is left out, as in record(): from 7 to 8 gives only "e7".
std::vector<std::string> expectedNames(int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n < to; ++n) out.push_back("e" + std::to_string(n));
    return out;
}

// A collector with small, quick bounds: batches of 5, at most 20 events kept, a batch
// sealed after 0.1 s, retries from 0.05 s, three tries a round and a one-second rest,
// half a second for an answer.
struct Collector : ::testing::Test {
    // Members are destroyed in reverse order, so the sinks go first, while the consent flag, the
    // folder and the server they use still exist.
    StudioServer server{RAILWRIGHT_STUDIO_SITE};
    test_support::TempFolder folder{"collector"};
    std::atomic<bool> agreed{true};
    std::unique_ptr<DesktopAnalytics> sinks;

    void SetUp() override { ASSERT_GT(server.start(), 0); }

    DesktopAnalytics::Setup setup(const std::string& url) {
        DesktopAnalytics::Setup s;
        s.logFolder = folder.path() / "analytics";
        s.outbox = folder.path() / "analytics" / "outbox";
        s.collectorUrl = url;
        // Consent is read through the fixture at each call, so a test can change its mind while
        // the sinks are open. The flag is atomic because that call may come from another thread.
        s.consent = [this] { return agreed.load(); };
        s.collector.outbox = {5, 20};
        s.collector.sealSeconds = 0.1;
        s.collector.firstRetrySeconds = 0.05;
        s.collector.maxRetrySeconds = 0.2;
        s.collector.attemptsPerRound = 3;
        s.collector.restSeconds = 1.0;
        s.collector.requestSeconds = 0.5;
        s.http.connectSeconds = 0.5;
        s.http.documentSeconds = 0.5;
        s.http.lowSpeedSeconds = 1;
        return s;
    }
    void open(const std::string& url) {
        // The old sinks must be gone before the new ones are built; a plain assignment would
        // construct the second set while the first still had the same folder open.
        sinks.reset();
        sinks = std::make_unique<DesktopAnalytics>(setup(url));
    }
    void open() { open(server.baseUrl() + "/collect"); }
    void record(int from, int to) {
        for (int n = from; n < to; ++n) sinks->record(event(n));
    }
    bool collected(std::size_t n, double seconds = 10.0) {
        return waitFor([&] { return server.collectedEvents().size() >= n; }, seconds);
    }
    bool outboxEmpty() {
        // A queue of zero alone would also be true before anything was sent, so at least one
        // acknowledged event is required as well.
        return waitFor([&] { return sinks->collectorCounts().queued == 0 && sinks->collectorCounts().acknowledged > 0; });
    }
};

TEST_F(Collector, EventsArriveInOrderOnceAndLeaveTheOutboxWhenAcknowledged) {
    open();
    record(0, 12);
    ASSERT_TRUE(collected(12));
    ASSERT_TRUE(outboxEmpty());
    EXPECT_EQ(names(server.collectedEvents()), expectedNames(0, 12));
    // Twelve events in batches of five make 5, 5 and 2; the last two leave when the seal time runs
    // out.
    EXPECT_EQ(server.collectorPosts(), 3) << "two full batches and one sealed by time";
    // Acknowledged batches are gone: a later run has nothing to send again.
    open();
    // With flush() and three times the seal time, a batch wrongly left in the outbox would have
    // been posted again by the check.
    sinks->flush();
    pause(0.3);
    EXPECT_EQ(server.collectorPosts(), 3);
    EXPECT_EQ(server.collectedEvents().size(), 12u);
}

TEST_F(Collector, TheLogAndTheCollectorGetTheSameLines) {
    open();
    record(0, 4);
    ASSERT_TRUE(collected(4));
    // The sinks are closed before the log file is read, so that no line is still on its way to it.
    sinks.reset();
    std::vector<std::string> logged;
    std::ifstream in(folder.path() / "analytics" / "events.jsonl");
    // Parsing and dumping brings each line to one key order and spacing, so the comparison is
    // about content.
    for (std::string line; std::getline(in, line);) logged.push_back(nlohmann::json::parse(line).dump());
    EXPECT_EQ(logged, server.collectedEvents());
}

TEST_F(Collector, NothingLeavesBeforeThePlayerAgreesNorLaterForWhatCameBefore) {
    agreed = false;
    open();
    record(0, 7);
    sinks->flush();
    // Four seal times pass, enough for a batch to go out if the events had been queued despite the
    // missing consent.
    pause(0.4);
    EXPECT_EQ(server.collectorPosts(), 0);
    EXPECT_FALSE(fs::exists(folder.path() / "analytics" / "outbox")) << "nothing kept for sending either";
    agreed = true;
    record(7, 8);
    ASSERT_TRUE(collected(1));
    pause(0.3);
    // Only e7 may arrive; e0 to e6 were recorded before consent and must not be caught up on.
    EXPECT_EQ(names(server.collectedEvents()), expectedNames(7, 8));
}

TEST_F(Collector, WithoutAnAddressNothingIsSentButTheLogIsKept) {
    open("");
    record(0, 3);
    sinks->flush();
    pause(0.3);
    // Counts requests of all kinds, not just posts to the collector.
    EXPECT_EQ(server.requests(), 0);
    sinks.reset();
    EXPECT_TRUE(fs::exists(folder.path() / "analytics" / "events.jsonl"));
    EXPECT_FALSE(fs::exists(folder.path() / "analytics" / "outbox"));
}

TEST_F(Collector, ServerErrorsAreRetriedABoundedNumberOfTimesAndLoseNothing) {
    server.setFault(StudioServer::Fault::ServerError);
    open();
    record(0, 7);
    ASSERT_TRUE(waitFor([&] { return server.collectorPosts() >= 3; }));
    // Has to stay shorter than the one-second rest, or the next round's first try would be counted
    // too.
    pause(0.5);
    // Three tries, then the rest: no fourth before it is over.
    EXPECT_EQ(server.collectorPosts(), 3);
    EXPECT_TRUE(server.collectedEvents().empty());
    // The count is in events, not batches: one full batch of five and two more.
    EXPECT_EQ(sinks->collectorCounts().queued, 7u);
    server.setFault(StudioServer::Fault::None);
    ASSERT_TRUE(collected(7));
    ASSERT_TRUE(outboxEmpty());
    EXPECT_EQ(names(server.collectedEvents()), expectedNames(0, 7));
}

TEST_F(Collector, AnAnswerTooSlowOrNeverGivenIsTriedAgainAndTheBatchCountsOnce) {
    for (auto fault : {StudioServer::Fault::Slow, StudioServer::Fault::Silent}) {
        StudioServer late(RAILWRIGHT_STUDIO_SITE);
        ASSERT_GT(late.start(), 0);
        late.setFault(fault);
        late.slowSeconds = 0.8;  // longer than the half second the collector waits
        open(late.baseUrl() + "/collect");
        record(0, 5);
        // A second post shows that the collector gave up on the first answer and sent again. The
        // server may thus hold the same batch twice, and the names below prove it is kept once.
        ASSERT_TRUE(waitFor([&] { return late.collectorPosts() >= 2; })) << static_cast<int>(fault);
        EXPECT_EQ(sinks->collectorCounts().acknowledged, 0u);
        late.setFault(StudioServer::Fault::None);
        ASSERT_TRUE(outboxEmpty());
        pause(1.0);  // every slow answer the server still owed has been given
        EXPECT_EQ(names(late.collectedEvents()), expectedNames(0, 5)) << static_cast<int>(fault);
        // The sinks must close before their folder is removed and before this round's server goes
        // away; the next round then starts with an empty outbox.
        sinks.reset();
        fs::remove_all(folder.path() / "analytics");
    }
}

TEST_F(Collector, WhileTheServerIsDownTheOutboxKeepsTheNewestEventsOnDiskForTheNextRun) {
    // The address is taken while the server is up, then the server stops, so the posts go to a
    // place where nobody answers.
    const std::string down = server.baseUrl() + "/collect";
    server.stop();
    open(down);
    record(0, 30);
    sinks->flush();
    // Thirty events against a bound of twenty: e0 to e9 are dropped and e10 to e29 stay.
    ASSERT_TRUE(waitFor([&] { return sinks->collectorCounts().dropped == 10; }));
    EXPECT_EQ(sinks->collectorCounts().queued, 20u);
    sinks.reset();  // the game closes with its outbox on disk

    StudioServer up(RAILWRIGHT_STUDIO_SITE);
    ASSERT_GT(up.start(), 0);
    open(up.baseUrl() + "/collect");
    ASSERT_TRUE(waitFor([&] { return up.collectedEvents().size() >= 20; }));
    pause(0.3);
    EXPECT_EQ(names(up.collectedEvents()), expectedNames(10, 30)) << "oldest dropped first, none twice";
    sinks.reset();  // its connection closed before the server stops
}

TEST_F(Collector, DamagedOutboxFilesAreDroppedAndTheRestIsSent) {
    const fs::path outbox = folder.path() / "analytics" / "outbox";
    fs::create_directories(outbox);
    // The files have to be in place before open(), which picks up what an earlier run left. The
    // first batch is unreadable, the second is valid, and the open file has one good line and one
    // bad.
    std::ofstream(outbox / "batch-0000000000000001.json") << "\x01garbage{";
    std::ofstream(outbox / "batch-0000000000000002.json")
        << R"({"batch":"b2","events":[{"event":"kept","service":"appsflyer","parameters":{}}]})";
    std::ofstream(outbox / "open.jsonl") << "{\"event\":\"open\"}\nnot json\n";
    open();
    ASSERT_TRUE(collected(2));
    pause(0.3);
    // The sealed batch goes before the events of the open file, and the bad line does not take its
    // good neighbour with it.
    EXPECT_EQ(names(server.collectedEvents()), (std::vector<std::string>{"kept", "open"}));
}

}  // namespace
