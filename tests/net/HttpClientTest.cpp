/*
 * Runs the HTTP client against local servers and checks what reaches the caller: status, body,
 * file, texture or error. A request's answer is posted as a closure to a queue, and its callback
 * runs only when the test drains that queue, which stands for the main thread. Most tests share a
 * fixture with a studio server that can be told to misbehave, while the redirect test sets up its
 * own server. Short limits keep the failing cases quick.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "StudioServer.h"
#include "engine/net/HttpClient.h"
#include "support/TempFolder.h"

namespace {

using engine::net::BodyKind;
using engine::net::HttpClient;
using engine::net::HttpLimits;
using engine::net::HttpResult;
using Clock = std::chrono::steady_clock;

// The main thread's queue of a test: answers wait here until the test drains them.
struct MainThread {
    // Guards work, which may be filled from another thread while the test drains it.
    std::mutex mutex;
    std::vector<std::function<void()>> work;

    // The returned function captures this object, so the object must outlive every client that
    // posts through it.
    HttpClient::Post poster() {
        return [this](std::function<void()> call) {
            std::lock_guard lock(mutex);
            work.push_back(std::move(call));
        };
    }
    // Runs what arrived until `done` holds or `seconds` of wall time have passed.
    bool runUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && Clock::now() < until) {
            // The queue is swapped out under the lock and run after the lock is released. A
            // callback that leads to another post would otherwise deadlock, since the mutex is not
            // recursive. Work posted meanwhile waits for the next pass.
            std::vector<std::function<void()>> now;
            {
                std::lock_guard lock(mutex);
                now.swap(work);
            }
            for (auto& call : now) call();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more after the loop, so an answer run in the last pass before the deadline
        // still counts.
        return done();
    }
};

// Small enough for a test to exceed on purpose: one second per request and 64 * 1024 = 65536 bytes
// per body, the number expected in the error text for an oversized answer.
HttpLimits quickLimits() {
    HttpLimits l;
    l.connectSeconds = 1.0;
    l.documentSeconds = 1.0;
    l.imageSeconds = 1.0;
    l.lowSpeedSeconds = 1;
    l.maxDocumentBytes = 64 * 1024;
    l.maxImageBytes = 64 * 1024;
    return l;
}

// Member order matters: the client is destroyed first, then the queue it posts to, then the
// server.
struct Net : ::testing::Test {
    StudioServer server{RAILWRIGHT_STUDIO_SITE};
    MainThread main;
    HttpClient client{quickLimits(), main.poster()};
    std::string base;

    void SetUp() override {
        // A fatal failure here keeps the test body from running without a server.
        ASSERT_GT(server.start(), 0);
        base = server.baseUrl();
    }
    // Turns the asynchronous call into a blocking one by draining the queue until the callback has
    // stored its result. On a timeout it records a failure and returns a default result, so the
    // caller's own checks can still run.
    HttpResult get(const std::string& url, BodyKind kind = BodyKind::Document) {
        std::optional<HttpResult> result;
        client.get(url, kind, [&](HttpResult r) { result = std::move(r); });
        EXPECT_TRUE(main.runUntil([&] { return result.has_value(); })) << url;
        return result.value_or(HttpResult{});
    }
};

TEST_F(Net, AnswersArriveOnTheThreadThatDrainsTheQueueWithTheirStatus) {
    // The callback's thread is compared with this one to show that it runs inside runUntil.
    const auto self = std::this_thread::get_id();
    std::thread::id calledOn;
    std::optional<HttpResult> result;
    client.get(base + "/config/CommonData.json", BodyKind::Document, [&](HttpResult r) {
        calledOn = std::this_thread::get_id();
        result = std::move(r);
    });
    ASSERT_TRUE(main.runUntil([&] { return result.has_value(); }));
    EXPECT_EQ(calledOn, self);
    EXPECT_TRUE(result->ok());
    EXPECT_NE(result->body.find(base + "/files/harbour-shunter-landscape.png"), std::string::npos);
    const HttpResult missing = get(base + "/config/nothing-here.json");
    // A 404 still counts as delivered, since the server did answer; only ok() separates success
    // from an error status.
    EXPECT_TRUE(missing.delivered);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(client.pending(), 0u);
}

// Each misbehaving answer ends within its bounds as a transport failure that says why;
// an error page is an answer like any other.
TEST_F(Net, EveryRequestEndsWithinItsBounds) {
    struct Case {
        StudioServer::Fault fault;
        bool delivered;
        const char* says;
    };
    // Both values lie well past the client's limits: 5 seconds against 1, and 204800 bytes against
    // 65536. Finishing in under 3 seconds therefore shows that the client gave up by itself
    // instead of waiting for the slow answer.
    server.slowSeconds = 5.0;
    server.hugeBytes = 200 * 1024;
    for (const Case& c : {Case{StudioServer::Fault::Slow, false, "in time"},
                          Case{StudioServer::Fault::Huge, false, "larger than 65536 bytes"},
                          Case{StudioServer::Fault::CutOff, false, ""},
                          Case{StudioServer::Fault::ServerError, true, ""}}) {
        server.setFault(c.fault);
        const auto started = Clock::now();
        const HttpResult r = get(base + "/config/CommonData.json");
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - started).count(), 3.0);
        EXPECT_EQ(r.delivered, c.delivered) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        // An error text is present exactly when nothing was delivered; the server error arrives
        // with status 500 and no error text.
        EXPECT_EQ(r.error.empty(), c.delivered) << r.error;
        EXPECT_EQ(r.status, c.delivered ? 500 : 0);
    }
}

TEST_F(Net, OnlyHttpAndHttpsAddressesAreFetched) {
    // Besides foreign schemes, the list has an http address without a host and a bare path without
    // a scheme; all get the same refusal.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1:70/", "http://", "/config"}) {
        const HttpResult r = get(url);
        EXPECT_FALSE(r.delivered) << url;
        EXPECT_NE(r.error.find("not an http or https address"), std::string::npos) << r.error;
    }
}

// A redirect may lead on to another http page, but never to another scheme, and only
// a few times.
TEST(NetRedirects, AreFollowedAFewTimesAndNeverToOtherSchemes) {
    httplib::Server redirects;
    redirects.Get("/file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    redirects.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    redirects.Get("/on", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/end"); });
    redirects.Get("/end", [](const httplib::Request&, httplib::Response& res) { res.set_content("here", "text/plain"); });
    // Binding before the serving thread starts makes the port known for building the addresses.
    const int port = redirects.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { redirects.listen_after_bind(); });
    MainThread main;
    {
        // The inner scope ends the client before the server is stopped and its thread joined.
        HttpClient client(quickLimits(), main.poster());
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        std::map<std::string, HttpResult> results;
        // The three requests run side by side and may finish in any order, so results are keyed by
        // path. The map needs no lock because the callbacks run on this thread.
        for (const char* path : {"/file", "/loop", "/on"})
            client.get(base + path, BodyKind::Document, [&results, path](HttpResult r) { results[path] = r; });
        ASSERT_TRUE(main.runUntil([&] { return results.size() == 3; }));
        EXPECT_FALSE(results["/file"].delivered);
        EXPECT_FALSE(results["/loop"].delivered);
        EXPECT_TRUE(results["/on"].ok());
        EXPECT_EQ(results["/on"].body, "here");
    }
    redirects.stop();
    serving.join();
}

TEST_F(Net, ADownloadAppearsOnlyWhenWholeAndLeavesNothingBehindOtherwise) {
    test_support::TempFolder folder("download");
    const auto target = folder / "korvane_ad.png";
    std::optional<HttpResult> result;
    client.download(base + "/files/harbour-shunter-landscape.png", target, BodyKind::Image,
                    [&](HttpResult r) { result = std::move(r); });
    ASSERT_TRUE(main.runUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok()) << result->error;
    EXPECT_EQ(result->file, target);
    EXPECT_EQ(std::filesystem::file_size(target),
              std::filesystem::file_size(std::filesystem::path(RAILWRIGHT_STUDIO_SITE) / "files/harbour-shunter-landscape.png"));

    for (auto fault : {StudioServer::Fault::CutOff, StudioServer::Fault::ServerError}) {
        server.setFault(fault);
        // Without this the previous answer would satisfy the wait at once and be checked again.
        result.reset();
        client.download(base + "/files/harbour-shunter-portrait.png", folder / "korvane_gif_ad.mp4", BodyKind::Video,
                        [&](HttpResult r) { result = std::move(r); });
        ASSERT_TRUE(main.runUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(result->ok());
        EXPECT_TRUE(result->file.empty());
    }
    // Both failed downloads aimed at a second name in the same folder, so the first picture must
    // be the sole entry left.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"korvane_ad.png"}) << "no partial or temporary file";
}

TEST_F(Net, APictureBecomesATextureAndAnythingElseIsRefused) {
    std::map<std::string, std::pair<engine::TexturePtr, std::string>> got;
    for (const char* path : {"/files/harbour-shunter-portrait.png", "/config/CommonData.json"})
        client.getImage(base + path, [&got, path](engine::TexturePtr t, std::string e) { got[path] = {t, e}; });
    ASSERT_TRUE(main.runUntil([&] { return got.size() == 2; }));
    // The second half of the pair is the error text, shown if no texture came.
    const auto& [picture, none] = got["/files/harbour-shunter-portrait.png"];
    ASSERT_TRUE(picture) << none;
    EXPECT_EQ(picture->width(), 270);
    EXPECT_EQ(picture->height(), 480);
    // The JSON document is served normally, so the refusal comes from its content and not from the
    // transfer.
    EXPECT_FALSE(got["/config/CommonData.json"].first);
    EXPECT_EQ(got["/config/CommonData.json"].second, "the answer is not a picture");
}

TEST_F(Net, ACancelledRequestOrOneStillRunningWhenTheClientGoesNeverCallsBack) {
    server.setFault(StudioServer::Fault::Slow);
    server.slowSeconds = 0.3;
    int calls = 0;
    const auto id = client.get(base + "/time.php", BodyKind::Document, [&](HttpResult) { ++calls; });
    client.cancel(id);
    EXPECT_EQ(client.pending(), 0u);
    {
        // This client is destroyed with its request still unanswered, since the server holds the
        // answer back for 0.3 seconds.
        HttpClient brief(quickLimits(), main.poster());
        brief.get(base + "/time.php", BodyKind::Document, [&](HttpResult) { ++calls; });
    }
    // The condition never holds, so the queue is drained for the full 0.8 seconds, long enough for
    // either late answer to show up as a call.
    main.runUntil([] { return false; }, 0.8);
    EXPECT_EQ(calls, 0);
}

// A request waits on the network until its answer is posted to the main thread; from
// then on it is still pending (not yet delivered) but no longer awaited from the network.
TEST_F(Net, ARequestIsAwaitedFromTheNetworkOnlyUntilItsAnswerIsPosted) {
    server.setFault(StudioServer::Fault::Slow);
    server.slowSeconds = 0.2;
    bool answered = false;
    client.get(base + "/time.php", BodyKind::Document, [&](HttpResult) { answered = true; });
    EXPECT_EQ(client.awaitingNetwork(), 1u);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls without draining the queue, so the posted answer stays there. That makes the state
    // between posting and delivery visible: 0 awaited, 1 pending.
    while (client.awaitingNetwork() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(client.awaitingNetwork(), 0u);
    EXPECT_EQ(client.pending(), 1u) << "posted, not yet run on the main thread";
    EXPECT_FALSE(answered);
    ASSERT_TRUE(main.runUntil([&] { return answered; }));
    EXPECT_EQ(client.pending(), 0u);
}

}  // namespace
