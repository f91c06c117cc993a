/*
 * Drives the Facebook handler with a client that records each request and lets the test fire the
 * answers by hand, so the order of events is fixed. A login answer raises the authenticated and
 * share notices and then asks the Graph for the picture and the name, in that order; the picture's
 * answer leads to a download. Tests answer by index, so they depend on this order. The last test
 * puts the desktop client in place of the recording one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "facebook/FacebookHandler_Korvane.h"
#include "platform/desktop/DesktopFacebookClient.h"
#include "support/RecordingAnalyticsClients.h"

namespace {

using test_support::RecordingFacebookClient;

// What the handler's notices told their listener, in order.
struct Heard {
    std::vector<std::string> notices;
    std::optional<ProfilePicture> picture;

    // The notices are static and outlive this object. Each lambda holds this, so every
    // subscription made here needs its match in the destructor, or a later test would call into a
    // destroyed listener.
    Heard() {
        FacebookHandler_Korvane::FacebookAuthenticated.subscribe(this, [this](int type) {
            notices.push_back("authenticated " + std::to_string(type));
        });
        FacebookHandler_Korvane::FacebookAuthenticateFailed.subscribe(this, [this] { notices.push_back("failed"); });
        FacebookHandler_Korvane::FacebookShare.subscribe(this, [this] { notices.push_back("share"); });
        FacebookHandler_Korvane::FacebookLoadName.subscribe(this, [this](const std::string& name) {
            notices.push_back("name " + name);
        });
        FacebookHandler_Korvane::FacebookLoadPicture.subscribe(this, [this](const ProfilePicture& p) {
            picture = p;
            notices.push_back("picture");
        });
    }
    ~Heard() {
        FacebookHandler_Korvane::FacebookAuthenticated.unsubscribe(this);
        FacebookHandler_Korvane::FacebookAuthenticateFailed.unsubscribe(this);
        FacebookHandler_Korvane::FacebookShare.unsubscribe(this);
        FacebookHandler_Korvane::FacebookLoadName.unsubscribe(this);
        FacebookHandler_Korvane::FacebookLoadPicture.unsubscribe(this);
    }
};

struct Facebook : ::testing::Test {
    engine::Runtime runtime;
    RecordingFacebookClient client;
    // The hub's functions read this and shareLink when they are called, so a test can change
    // either one after the handler has been made.
    bool online = true;
    std::vector<std::string> toasts;
    std::optional<std::string> shareLink;
    Heard heard;
    // Owned by the runtime's scene; the pointer is stale once the object has been destroyed.
    FacebookHandler_Korvane* handler = nullptr;

    void SetUp() override { handler = &make(client); }
    // Separate from SetUp so that a test can build a handler around a different client.
    FacebookHandler_Korvane& make(FacebookClient& c) {
        FacebookHandler_Korvane::Hub hub;
        hub.isInternetAvailable = [this] { return online; };
        hub.showToast = [this](const std::string& text) { toasts.push_back(text); };
        hub.facebookShareLink = [this] { return shareLink; };
        return runtime.scene().createObject("PluginManager").addComponent<FacebookHandler_Korvane>(c, hub);
    }
    // Logs in and lets the client report a logged-in player.
    void logIn() {
        handler->Login();
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_EQ(client.logins.size(), 1u);
        // Set before the answer, so that the handler finds a logged-in player when the result
        // reaches it.
        client.loggedIn = true;
        // An empty result means neither cancelled nor failed.
        client.logins[0]({});
    }
};

TEST_F(Facebook, OfflineALoginShowsTheToastAndAsksNothing) {
    online = false;
    handler->Login();
    EXPECT_EQ(toasts, std::vector<std::string>{"Internet Not Available"});
    EXPECT_TRUE(client.logins.empty());
    EXPECT_TRUE(heard.notices.empty());
}

TEST_F(Facebook, ALoginAsksForTheReadPermissionsThenLoadsThePictureAndTheName) {
    logIn();
    EXPECT_EQ(client.loginPermissions[0], (std::vector<std::string>{"public_profile", "email"}));
    // Both notices come before either Graph answer has arrived.
    EXPECT_EQ(heard.notices, (std::vector<std::string>{"authenticated 1", "share"}));
    ASSERT_EQ(client.graphPaths,
              (std::vector<std::string>{"/me/picture?g&width=128&height=128&redirect=false", "me?fields=name"}));
    client.graphAnswers[0]({{}, R"({"data": {"url": "https://pictures.example/me.png", "height": 2}})"});
    ASSERT_EQ(client.downloads, std::vector<std::string>{"https://pictures.example/me.png"});
    // Two pixels in one row, red and then blue. The check of blue at (1, 0) shows that size and
    // pixel order survive on the way into the texture.
    client.downloadAnswers[0]({{}, 2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
    client.graphAnswers[1]({{}, R"({"name": "Ada Lovelace", "id": "7"})"});
    EXPECT_EQ(heard.notices, (std::vector<std::string>{"authenticated 1", "share", "picture", "name Ada Lovelace"}));
    EXPECT_EQ(handler->userName, "Ada Lovelace");
    ASSERT_TRUE(heard.picture && heard.picture->texture);
    EXPECT_EQ(heard.picture->texture->width(), 2);
    EXPECT_EQ(heard.picture->texture->image().at(1, 0).b, 255);
    EXPECT_EQ(heard.picture->pivotX, 0.0f);
    EXPECT_EQ(heard.picture->pivotY, 0.0f);
}

TEST_F(Facebook, ASecondLoginWhileLoggedInShowsNoDialogAndReloadsEverything) {
    logIn();
    handler->Login();
    EXPECT_EQ(client.loginPermissions.size(), 1u) << "no second dialog";
    EXPECT_EQ(heard.notices, (std::vector<std::string>{"authenticated 1", "share", "authenticated 1", "share"}));
    // Two requests for each login, the second time without asking the player.
    EXPECT_EQ(client.graphPaths.size(), 4u);
}

TEST_F(Facebook, ALoginThatEndsWithoutAPlayerFails) {
    // One result is cancelled without an error, the other has an error without being cancelled.
    // Either alone must fail the login.
    for (FacebookClient::LoginResult result :
         {FacebookClient::LoginResult{true, {}}, FacebookClient::LoginResult{false, "denied"}}) {
        // Cleared for each pass so that index 0 and the notices belong to this login.
        client.logins.clear();
        heard.notices.clear();
        handler->Login();
        ASSERT_EQ(client.logins.size(), 1u);
        client.logins[0](result);
        EXPECT_EQ(heard.notices, std::vector<std::string>{"failed"});
    }
    EXPECT_TRUE(client.graphPaths.empty());
}

TEST_F(Facebook, WithTheNetworkGoneAtTheResultNeitherPictureNorNameIsAskedFor) {
    handler->Login();
    // The network goes after the dialog has opened. The login still counts, but the connection is
    // looked at again before the Graph is asked.
    online = false;
    client.loggedIn = true;
    client.logins.at(0)({});
    EXPECT_EQ(heard.notices, (std::vector<std::string>{"authenticated 1", "share"}));
    EXPECT_TRUE(client.graphPaths.empty());
}

TEST_F(Facebook, GraphAndDownloadFailuresRaiseNothingAndKeepWhatWasThere) {
    // A name from before, to show that a failed load does not wipe it.
    handler->userName = "Earlier";
    logIn();
    // A picture answer without data.url downloads an empty address, which fails.
    client.graphAnswers.at(0)({{}, R"({"data": {}})"});
    ASSERT_EQ(client.downloads, std::vector<std::string>{""});
    client.downloadAnswers.at(0)({"no address", 0, 0, {}});
    client.graphAnswers.at(1)({"(#4) rate limited", {}});
    // Already logged in, so Login opens no dialog but asks for picture and name again; requests 2
    // and 3 are that second pair.
    logIn();
    client.graphAnswers.at(2)({"timed out", {}});
    // An answer that is not JSON must be ignored, not thrown out of the callback.
    client.graphAnswers.at(3)({{}, "not a document"});
    EXPECT_EQ(client.downloads.size(), 1u);
    EXPECT_FALSE(heard.picture.has_value());
    EXPECT_EQ(handler->userName, "Earlier");
    for (const auto& notice : heard.notices) EXPECT_TRUE(notice == "authenticated 1" || notice == "share") << notice;
}

TEST_F(Facebook, AnswersArrivingAfterTheHandlerIsGoneAreDropped) {
    logIn();
    runtime.destroy(*handler);
    // destroy takes effect during the tick; until then the handler still exists.
    runtime.tick(0.02f);
    // The client still holds the callbacks, which must notice that their handler is gone. The name
    // would otherwise be written into a destroyed component, and the picture's address would start
    // a download.
    client.graphAnswers.at(1)({{}, R"({"name": "Late"})"});
    client.graphAnswers.at(0)({{}, R"({"data": {"url": "https://x"}})"});
    EXPECT_TRUE(client.downloads.empty());
    EXPECT_EQ(heard.notices, (std::vector<std::string>{"authenticated 1", "share"}));
    EXPECT_EQ(FacebookHandler_Korvane::Instance, nullptr);
}

TEST_F(Facebook, AppEventsWaitForTheClientAndCarryTheirLevel) {
    handler->LogEvent("LC_page");
    EXPECT_TRUE(client.events.empty()) << "dropped before the client is initialised";
    handler->Initialize();
    ASSERT_EQ(client.initCalls, 1);
    // Starting is asynchronous: the flag changes when the client reports back, not when Initialize
    // returns.
    EXPECT_FALSE(handler->isInitialized);
    client.inits[0]();
    EXPECT_TRUE(handler->isInitialized);
    EXPECT_EQ(client.activations, 1);
    handler->LogEvent("LC_page");
    handler->LogEvent("Game_Page", 12);
    // Two and not three: the event logged before the start was dropped, not kept for later.
    ASSERT_EQ(client.events.size(), 2u);
    EXPECT_TRUE(client.events[0].parameters.empty());
    // The level travels as a parameter under the event's own name.
    EXPECT_EQ(client.events[1].parameters, (FacebookClient::Parameters{{"Game_Page", 12}}));
    // Already initialised: the activation is logged at once, without a second start.
    handler->Initialize();
    EXPECT_EQ(client.initCalls, 1);
    EXPECT_EQ(client.activations, 2);
}

TEST_F(Facebook, LinkSharingWaitsForTheConfigurationAndSignOutForALogin) {
    handler->FacebookshareMainThread();
    EXPECT_TRUE(client.shares.empty());
    shareLink = "https://studio.example/share/facebook";
    handler->FacebookshareMainThread();
    EXPECT_EQ(client.shares, std::vector<std::string>{"https://studio.example/share/facebook"});
    handler->SignOut();
    // Without a login, signing out does not reach the client.
    EXPECT_EQ(client.logOuts, 0);
    logIn();
    handler->SignOut();
    EXPECT_EQ(client.logOuts, 1);
}

TEST_F(Facebook, StaticEventListenersMayLeaveWhileItIsRaised) {
    StaticEvent<> notice;
    std::vector<int> calls;
    int second = 0;
    notice.subscribe(&calls, [&] {
        calls.push_back(1);
        // Removes the second listener before its turn in the same raise, so 2 is never recorded.
        // In the second raise it is already gone and unsubscribing it again does nothing, which
        // leaves 1 and 1.
        notice.unsubscribe(&second);
    });
    notice.subscribe(&second, [&] { calls.push_back(2); });
    notice.raise();
    notice.raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
    EXPECT_EQ(notice.listenerCount(), 1u);
}

// The PC's client: no registered app, so a login fails with its reason; sharing opens
// the web share page; app events go to the sinks.
struct RecordingSink : AnalyticsSink {
    std::vector<TrackedEvent> events;
    void record(const TrackedEvent& event) override { events.push_back(event); }
};

TEST_F(Facebook, OnAPcLoginFailsAsNotAvailableAndSharingOpensTheWebPage) {
    RecordingSink sink;
    std::vector<std::string> opened;
    DesktopFacebookClient desktop(sink, "https://www.facebook.com/sharer/sharer.php?u={text}",
                                  [&](const std::string& url) {
                                      opened.push_back(url);
                                      return true;
                                  });
    runtime.destroy(*handler);
    // The old handler has to be gone before the next is made, or two would listen to one scene's
    // calls.
    runtime.tick(0.02f);
    handler = &make(desktop);
    handler->Login();
    EXPECT_EQ(heard.notices, std::vector<std::string>{"failed"});
    // The link has its own ?, = and &. They must be escaped to %3F, %3D and %26, or the share page
    // would read b=2 as a parameter of its own.
    shareLink = "https://studio.example/share?a=1&b=2";
    handler->FacebookshareMainThread();
    EXPECT_EQ(opened, std::vector<std::string>{
                          "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fstudio.example%2Fshare%3Fa%3D1%26b%3D2"});
    handler->LogEvent("Menu_Page");
    // Dropped as with the recording client, since Initialize has not run yet.
    EXPECT_TRUE(sink.events.empty());
    handler->Initialize();
    // Logged straight after Initialize: this client reports back within the call, with no tick in
    // between.
    handler->LogEvent("Level_Completed", 4);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].service, "facebook");
    EXPECT_EQ(sink.events[0].name, "Level_Completed");
    EXPECT_EQ(sink.events[0].valueToSum, 1.0);
    // The level is stored as a long long; std::get throws if the parameter holds another type.
    EXPECT_EQ(std::get<long long>(sink.events[0].parameters.at("Level_Completed")), 4);
}

}  // namespace
