/*
 * Runs the desktop client's browser login, Graph requests and picture download against an HTTP
 * server inside the test process. The client receives that server's addresses in SetUp, and
 * opening a page only records its address. A test plays the player by taking the state from the
 * opened page and leaving an answer for it, which the client finds by polling. Network answers and
 * timers queue up and run only while a test drains them with runUntil, so callbacks arrive on the
 * test's own thread.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "platform/desktop/DesktopFacebookClient.h"

namespace {

using Clock = std::chrono::steady_clock;

struct NoSink : AnalyticsSink {
    void record(const TrackedEvent&) override {}
};

// The studio's token endpoint and the Graph API as a registered app meets them: the
// endpoint knows a token for a state once the test lets the player finish the login
// page; the Graph answers only with that token in the Authorization header.
struct SocialServer {
    httplib::Server server;
    std::thread thread;
    int port = -1;
    // Guards answers and authorizations, which the server's handlers and the test reach from
    // different threads. polls is atomic because tests read it without the lock.
    std::mutex mutex;
    std::map<std::string, std::string> answers;  // state -> body once the player is done
    std::atomic<int> polls{0};
    std::vector<std::string> authorizations;

    SocialServer() {
        server.Get("/token", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // Counts polls that find nothing too, so a test can wait until the client has asked
            // several times.
            ++polls;
            auto it = answers.find(req.get_param_value("state"));
            if (it == answers.end()) {
                // An unknown state means that the player is not done; the client has to go on
                // polling after this.
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/json");
        });
        server.Get("/graph/me", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // Recorded before the check, so refused requests are listed as well.
            authorizations.push_back(req.get_header_value("Authorization"));
            if (req.get_header_value("Authorization") != "Bearer secret-token") {
                res.status = 401;
                res.set_content(R"({"error": {"message": "Invalid OAuth access token."}})", "application/json");
                return;
            }
            res.set_content(R"({"name": "Ada Lovelace", "id": "7"})", "application/json");
        });
        server.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            // Read as binary so that the image bytes arrive unchanged. If the file cannot be
            // opened the body is empty.
            std::ifstream in(std::string(RAILWRIGHT_STUDIO_SITE) + "/files/metro-mover-icon.png", std::ios::binary);
            res.set_content(std::string(std::istreambuf_iterator<char>(in), {}), "image/png");
        });
        // The system picks a free port. Binding before the thread starts means that port is known
        // by the time base() builds an address from it.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SocialServer() {
        // Stopping makes the listening call return; without it the join would wait forever.
        server.stop();
        thread.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Returns a copy made under the lock, so the caller can compare it while the server keeps
    // running.
    std::vector<std::string> authorizationsSeen() {
        std::lock_guard lock(mutex);
        return authorizations;
    }
    void finish(const std::string& state, const std::string& body) {
        std::lock_guard lock(mutex);
        answers[state] = body;
    }
};

// The main thread of a test: network answers and timed calls wait here until drained.
struct MainThread {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
    std::vector<std::pair<Clock::time_point, std::function<void()>>> timers;

    // May be called from any thread; the call itself runs later, in runUntil.
    void post(std::function<void()> call) {
        std::lock_guard lock(mutex);
        work.push_back(std::move(call));
    }
    // Runs queued calls and due timers until done() holds or the time is up. The condition is
    // asked once more at the end, so false means that it still did not hold.
    bool runUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && Clock::now() < until) {
            std::vector<std::function<void()>> now;
            {
                std::lock_guard lock(mutex);
                // The work is taken out under the lock and run after it is released. A call may
                // post more work or set a timer, which locks the same mutex and would deadlock.
                now.swap(work);
                for (auto it = timers.begin(); it != timers.end();) {
                    if (it->first <= Clock::now()) {
                        // The call is moved out before its entry is erased; erase then gives the
                        // next entry to look at.
                        now.push_back(std::move(it->second));
                        it = timers.erase(it);
                    } else {
                        ++it;
                    }
                }
            }
            for (auto& call : now) call();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
};

struct RegisteredApp : ::testing::Test {
    SocialServer social;
    // Declared before http, whose callback posts into it, so it is destroyed after http. The
    // client comes last and goes first, while its sink and http still exist.
    MainThread main;
    engine::net::HttpClient http{engine::net::HttpLimits{},
                                 [this](std::function<void()> call) { main.post(std::move(call)); }};
    NoSink sink;
    std::vector<std::string> opened;
    std::unique_ptr<DesktopFacebookClient> client;

    void SetUp() override {
        DesktopFacebookClient::Online online;
        online.appId = "1234";
        online.tokenEndpoint = social.base() + "/token";
        online.graphUrl = social.base() + "/graph";
        online.loginDialog = social.base() + "/dialog";
        online.http = &http;
        // Timers go on the test's queue instead of a thread, so they fire only during runUntil.
        // The cast is needed because fractional seconds do not convert to the clock's own unit by
        // themselves.
        online.after = [this](double seconds, std::function<void()> call) {
            std::lock_guard lock(main.mutex);
            main.timers.emplace_back(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(seconds)),
                                     std::move(call));
        };
        // Polling every 0.05 s within a limit of 1 s leaves room for about twenty polls and keeps
        // the timeout test short.
        online.pollSeconds = 0.05;
        online.loginSeconds = 1.0;
        client = std::make_unique<DesktopFacebookClient>(sink, "", [this](const std::string& url) {
            opened.push_back(url);
            return true;
        }, online);
    }
    // Reads the 32 characters after "&state=", which is 7 long. It looks at the first page opened,
    // so it does not serve a second login in the same test, and it throws if no page was opened.
    std::string stateOfOpenedPage() const {
        const auto at = opened.at(0).find("&state=");
        return opened.at(0).substr(at + 7, 32);
    }
};

TEST_F(RegisteredApp, TheBrowserLoginEndsWithATokenThatOnlyTheGraphRequestsCarry) {
    std::optional<FacebookClient::LoginResult> result;
    client->logInWithReadPermissions({"public_profile", "email"}, [&](auto r) { result = r; });
    ASSERT_EQ(opened.size(), 1u);
    // rfind from position 0 asks whether the address starts with this text. The text stops at the
    // encoded colon because the port that follows is not known in advance.
    EXPECT_EQ(opened[0].rfind(social.base() + "/dialog?client_id=1234&redirect_uri=http%3A%2F%2F127.0.0.1%3A", 0), 0u)
        << opened[0];
    EXPECT_NE(opened[0].find("&scope=public_profile%2Cemail&response_type=code"), std::string::npos) << opened[0];
    // Three polls without an answer show that a 404 does not end the login.
    ASSERT_TRUE(main.runUntil([&] { return social.polls >= 3; }));
    EXPECT_FALSE(result.has_value()) << "waits while the player is on the login page";
    social.finish(stateOfOpenedPage(), R"({"access_token": "secret-token"})");
    ASSERT_TRUE(main.runUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->error.empty() && !result->cancelled);
    EXPECT_TRUE(client->isLoggedIn());
    // The token must not leak into an address handed to the browser.
    for (const auto& url : opened) EXPECT_EQ(url.find("secret-token"), std::string::npos);

    std::optional<FacebookClient::GraphResult> graph;
    // The leading slash is given here and left out after the logout; the server only knows
    // "/graph/me", so the client must not double it.
    client->graphGet("/me", [&](auto g) { graph = g; });
    ASSERT_TRUE(main.runUntil([&] { return graph.has_value(); }));
    EXPECT_EQ(graph->error, "");
    EXPECT_NE(graph->rawResult.find("Ada Lovelace"), std::string::npos);
    EXPECT_EQ(social.authorizationsSeen(), std::vector<std::string>{"Bearer secret-token"});

    std::optional<FacebookClient::PictureResult> picture;
    client->downloadPicture(social.base() + "/picture.png", [&](auto p) { picture = p; });
    ASSERT_TRUE(main.runUntil([&] { return picture.has_value(); }));
    EXPECT_EQ(picture->error, "");
    EXPECT_GT(picture->width, 0);
    // Four bytes for each pixel.
    EXPECT_EQ(picture->rgba.size(), static_cast<std::size_t>(picture->width) * picture->height * 4);

    client->logOut();
    EXPECT_FALSE(client->isLoggedIn());
    // Cleared so that the earlier answer cannot pass for the new one.
    graph.reset();
    client->graphGet("me", [&](auto g) { graph = g; });
    // No draining in between: without a login the refusal comes back within the call, and no
    // request is sent.
    ASSERT_TRUE(graph.has_value());
    EXPECT_EQ(graph->error, "not logged in");
}

TEST_F(RegisteredApp, APlayerWhoSaysNoOrNeverFinishesEndsTheLoginWithoutAToken) {
    std::optional<FacebookClient::LoginResult> result;
    client->logInWithReadPermissions({"public_profile"}, [&](auto r) { result = r; });
    social.finish(stateOfOpenedPage(), R"({"error": "access_denied"})");
    ASSERT_TRUE(main.runUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->cancelled);
    EXPECT_FALSE(client->isLoggedIn());

    // A result left over from the refusal would end the next wait at once.
    result.reset();
    client->logInWithReadPermissions({"public_profile"}, [&](auto r) { result = r; });
    // The wait is longer than the client's own limit of 1 s, so it is the client that gives up.
    ASSERT_TRUE(main.runUntil([&] { return result.has_value(); }, 5.0));
    // Running out of time counts as cancelled too, but with an error text that tells it from a
    // refusal.
    EXPECT_TRUE(result->cancelled);
    EXPECT_EQ(result->error, "the login was not finished in time");
    EXPECT_FALSE(client->isLoggedIn());
}

TEST_F(RegisteredApp, AGraphAnswerWithAnErrorPassesItsMessageOn) {
    std::optional<FacebookClient::LoginResult> result;
    client->logInWithReadPermissions({}, [&](auto r) { result = r; });
    // The login takes whatever token it is given; only the Graph request reveals that it is not
    // accepted.
    social.finish(stateOfOpenedPage(), R"({"access_token": "expired-token"})");
    ASSERT_TRUE(main.runUntil([&] { return result.has_value(); }));
    std::optional<FacebookClient::GraphResult> graph;
    client->graphGet("me", [&](auto g) { graph = g; });
    ASSERT_TRUE(main.runUntil([&] { return graph.has_value(); }));
    // The text comes from error.message in the body of the 401 answer.
    EXPECT_EQ(graph->error, "Invalid OAuth access token.");
}

}  // namespace
