/*
 * Drives the friends page from a button press to the rows on screen, with a small HTTP server on
 * its own thread playing the social network. SocialNetwork answers the client's requests;
 * FriendsWorld wires preferences, consents, client and scenes together and offers the presses and
 * lookups the tests are written in. A login runs through both threads: a press opens an address,
 * the test takes the state out of it, the server hands out a token for that state, and the client
 * then fetches friends and pictures. Answers arrive on real time while the game moves only when
 * ticked, so waiting for the network goes through until(), and frames() serves for the game's own
 * steps. Managers are reached through static Instance pointers, so the plugin scene has to be
 * loaded before anything uses them.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Picture.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureRegistry.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ClickEventManager.h"
#include "platform/desktop/DesktopFacebookClient.h"
#include "scenes/FriendsScene.h"
#include "scenes/LoginScene.h"
#include "scenes/StartScene.h"
#include "services/FakeStudioPlatform.h"
#include "services/PluginManager.h"
#include "services/ToastPopupScript.h"
#include "social/DataConsent.h"
#include "social/FacebookFriendsHandler.h"
#include "social/FacebookRequestFriendsHandler.h"
#include "social/LoginHandler.h"
#include "social/UserItem.h"
#include "state/GlobalVariables.h"
#include "support/TempFolder.h"

namespace {

// Gives the client the sink it must be constructed with and drops each event, since no test here
// looks at analytics.
struct NoSink : AnalyticsSink {
    void record(const TrackedEvent&) override {}
};

// Gets real PNG bytes by writing a one-colour picture to the folder and reading the file back in
// binary mode. The file is named by size, such as p96x96.png, so a second call with the same size
// in the same folder overwrites the first file.
std::string pngOf(const test_support::TempFolder& folder, int width, int height) {
    const auto file = folder.path() / ("p" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    engine::Picture(width, height, engine::Rgba8(200, 120, 40, 255)).writePng(file.string());
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The social network as a registered app meets it, on 127.0.0.1: the token endpoint
// knows the player's token once the test lets the login page finish; the Graph API
// lists the friends and their pictures, some of which are no use as pictures.
struct SocialNetwork {
    // Declared first, so it is destroyed last, after the server and its handlers.
    test_support::TempFolder folder{"friends-page"};
    httplib::Server server;
    std::thread thread;
    int port = -1;
    // Guards tokens, which the test's thread writes in finishLogin while the server's thread reads
    // it. The friend list and the picture files need no lock: they are filled before the server's
    // thread starts and only read after that.
    std::mutex mutex;
    std::map<std::string, std::string> tokens;  // state -> token, once the player is done
    std::string friendsAnswer;
    // Request path to the body served for it.
    std::map<std::string, std::string> pictureFiles;

    SocialNetwork() {
        // Longer than the 64 characters a row keeps, so the cut shows up in the list test.
        const std::string longName(100, 'N');
        friendsAnswer = R"({"data": [
            {"name": "Ada Lovelace", "id": "101"},
            {"name": "Zo\u00eb\u0007 \u202eKarim\n", "id": "102"},
            {"name": ")" + longName + R"(", "id": "103"},
            {"name": "\u0645\u062d\u0645\u062f", "id": "104"},
            {"name": "Sneaky", "id": "../../me"},
            {"name": "No id"},
            "not a friend",
            {"name": "Grace", "id": "105"}],
            "paging": {"next": "https://graph.example/next"}})";
        // One picture that fits, one whose 1500 pixel width is over the limit of 1024, and 4000
        // equal bytes that are no PNG although they are served as one.
        pictureFiles = {{"/files/good.png", pngOf(folder, 96, 96)},
                        {"/files/huge.png", pngOf(folder, 1500, 8)},
                        {"/files/noise.png", std::string(4000, '\x5a')}};
        server.Get("/token", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // A state without a token gets 404, which is what the client sees at each poll until
            // finishLogin has stored one for it.
            const auto it = tokens.find(req.get_param_value("state"));
            if (it == tokens.end()) {
                res.status = 404;
                return;
            }
            res.set_content(R"({"access_token": ")" + it->second + R"("})", "application/json");
        });
        server.Get(R"(/graph/me/friends)", [this](const httplib::Request& req, httplib::Response& res) {
            // When this returns false the 401 answer is already filled in, so the handler has
            // nothing left to do.
            if (!authorised(req, res)) return;
            res.set_content(friendsAnswer, "application/json");
        });
        // The pattern takes digits only, and the captured group is the friend's id.
        server.Get(R"(/graph/(\d+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
            if (!authorised(req, res)) return;
            const std::map<std::string, std::string> files{
                {"101", "/files/good.png"}, {"102", "/files/huge.png"}, {"103", "/files/noise.png"}};
            // Friends 104 and 105 have no entry here and get an empty data object, an answer
            // without a picture address.
            const auto it = files.find(req.matches[1].str());
            res.set_content(it == files.end() ? R"({"data": {}})" : R"({"data": {"url": ")" + base() + it->second + "\"}}",
                            "application/json");
        });
        // Served without a token check, unlike the two Graph routes: a picture is fetched by the
        // plain address that the picture route returned.
        server.Get(R"(/files/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            const auto it = pictureFiles.find(req.path);
            if (it == pictureFiles.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "image/png");
        });
        // Binding comes before the thread starts, so port already holds its final value when a
        // handler or the test calls base().
        port = server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop(), hence the thread. The constructor then waits for
        // is_running, so no client can send a request before the server takes them.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes the listening call return and join() waits for it. Both must happen before the
    // members go, because the handlers use them through this and a std::thread destroyed while
    // joinable ends the process.
    ~SocialNetwork() {
        server.stop();
        thread.join();
    }
    // Accepts just the token that finishLogin gives out. On any other header it writes the whole
    // 401 answer itself, so callers return at once on false.
    bool authorised(const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Authorization") == "Bearer friends-token") return true;
        res.status = 401;
        res.set_content(R"({"error": {"message": "Invalid OAuth access token."}})", "application/json");
        return false;
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Plays the player finishing the login page: from now on the token endpoint knows this state.
    void finishLogin(const std::string& state) {
        std::lock_guard lock(mutex);
        tokens[state] = "friends-token";
    }
};

// The friends page as the game builds it, beside the start scene's hub, with the PC's
// social network client: registered against the test's network, or not at all.
struct FriendsWorld {
    // Members are destroyed in reverse order, so the runtime outlives the client objects below
    // that call back into it, and the network outlives http and facebook, which talk to it.
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    FakeStudioPlatform platform;
    NoSink sink;
    // Both this and http stay null in a world without a registered app, so logIn() cannot be used
    // there.
    std::unique_ptr<SocialNetwork> network;
    std::unique_ptr<engine::net::HttpClient> http;
    std::unique_ptr<DesktopFacebookClient> facebook;
    // Every address the client asked to have opened, in order. No real browser is started.
    std::vector<std::string> browser;

    // The order matters: consents and prepare write the preferences before any scene loads, so the
    // page finds them as if saved by an earlier run. prepare comes after the consents and can
    // therefore override them.
    FriendsWorld(bool registeredApp, bool consent, const std::function<void(engine::Preferences&)>& prepare = {}) {
        // Global state, like the page list cleared next, outlives a world, so leftovers of an
        // earlier test in the same process are wiped first.
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
        engine::Resources::shared().setRoot(RAILWRIGHT_ASSET_DIR);
        runtime.setPreferences(&prefs);
        if (consent) {
            dataconsent::setPrivacyPolicy(prefs, true);
            dataconsent::setUserAgreement(prefs, true);
        }
        if (prepare) prepare(prefs);
        // Left at its defaults when no app is registered; the client then has no app id or
        // endpoints, and the login ends in the "not available" status.
        DesktopFacebookClient::Online online;
        if (registeredApp) {
            network = std::make_unique<SocialNetwork>();
            // The client passes its finished work to runtime.post, so the scene's objects are not
            // touched from the network's thread.
            http = std::make_unique<engine::net::HttpClient>(
                engine::net::HttpLimits{}, [this](std::function<void()> work) { runtime.post(std::move(work)); });
            online.appId = "1234";
            online.tokenEndpoint = network->base() + "/token";
            online.graphUrl = network->base() + "/graph";
            online.loginDialog = network->base() + "/dialog";
            online.http = http.get();
            // The client's delayed calls become scheduler entries owned by the runtime, so polling
            // goes on only while a test keeps ticking.
            online.after = [this](double seconds, std::function<void()> call) {
                runtime.scheduler().invoke(&runtime, "poll", static_cast<float>(seconds), std::move(call));
            };
            online.pollSeconds = 0.05;
        }
        // Recording the address and returning true tells the client that the page was opened.
        facebook = std::make_unique<DesktopFacebookClient>(sink, "", [this](const std::string& url) {
            browser.push_back(url);
            return true;
        }, online);
        StudioStart start;
        // A plain pointer: this world keeps the ownership and must outlive the scenes that use it.
        start.facebook = facebook.get();
        registerStartScene(runtime.sceneRegistry(), platform, start);
        registerLoginScene(runtime.sceneRegistry());
        registerFriendsScene(runtime.sceneRegistry());
        // The hub is loaded and ticked once before the friends page, because the next statement
        // goes through PluginManager::Instance, and its network flag has to be true before the
        // page starts.
        runtime.loadScene("PluginManager");
        runtime.tick(0.02f);
        PluginManager::Instance->isInternetAvailable = true;
        runtime.loadScene("FriendsScene");
        frames(0.2f);
    }
    // Ends the HTTP client before any member is destroyed, while the runtime its callback posts to
    // and the server are still there.
    ~FriendsWorld() { http.reset(); }

    // Advances game time in steps of 0.02 s without waiting: 0.1 s is about five ticks. It gives
    // the network's thread no time to answer; that is what until() is for.
    void frames(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.02f) runtime.tick(0.02f);
    }
    // Runs frames on real time until `done` holds (network answers come from a thread).
    bool until(const std::function<bool()>& done, double seconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            runtime.tick(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more after the loop, so a condition met on the very last tick still counts;
        // false means the time ran out.
        return done();
    }
    // Being a helper, its ASSERT leaves only press() and not the calling test. The frames
    // afterwards let the page react before the caller looks.
    void press(const std::string& name) {
        const auto tap = ui.clickObject(name);
        ASSERT_TRUE(tap.ok) << name << ": " << tap.message;
        frames(0.1f);
    }
    // False for an object that is missing as well as for one that is hidden, itself or through a
    // parent.
    bool shown(const std::string& name) {
        const engine::GameObject* o = runtime.find(name);
        return o && o->activeInHierarchy();
    }
    // The text last put into the popup, whether or not it is still on screen.
    std::string toast() { return PluginManager::Instance->toastPopUp->ToastContent->text(); }
    // Empty text also stands for a hidden status line.
    std::string status() { return shown("FriendsStatus") ? runtime.find("FriendsStatus")->getComponent<engine::Text>()->text() : ""; }
    const std::vector<UserItem*>& rows() { return FacebookFriendsHandler::Instance->rows(); }
    FacebookRequestFriendsHandler& page() { return *FacebookRequestFriendsHandler::Instance; }

    // Logs in through the page's button and the browser, as the player would.
    void logIn() {
        // Needs a world with a registered app and both consents. It works once per world, since
        // the browser list must hold exactly one address after the press.
        press(FacebookRequestFriendsHandler::kLoginButton);
        ASSERT_EQ(browser.size(), 1u);
        const auto at = browser[0].find("&state=");
        ASSERT_NE(at, std::string::npos);
        // "&state=" is 7 characters long, so the value begins at at + 7; the client's state is 32
        // characters.
        network->finishLogin(browser[0].substr(at + 7, 32));
        ASSERT_TRUE(until([this] { return !rows().empty(); })) << "the friend list arrives";
    }
};

// The button is offered even though no login is possible; only the press finds out, and then the
// status takes the button's place.
TEST(FriendsPage, WithoutARegisteredAppTheLoginSaysFacebookIsNotAvailableHere) {
    FriendsWorld w(false, true);
    EXPECT_TRUE(w.shown(FacebookRequestFriendsHandler::kLoginButton));
    EXPECT_FALSE(w.shown("RequestBar"));
    w.press(FacebookRequestFriendsHandler::kLoginButton);
    EXPECT_EQ(w.status(), "Facebook is not available on this computer");
    EXPECT_FALSE(w.shown(FacebookRequestFriendsHandler::kLoginButton));
    EXPECT_FALSE(w.shown("RequestBar"));
    EXPECT_TRUE(w.browser.empty());
}

TEST(FriendsPage, TheLoginWaitsForBothConsentsAndSendsNothingBefore) {
    FriendsWorld w(true, false);
    w.press(FacebookRequestFriendsHandler::kLoginButton);
    EXPECT_EQ(w.toast(), "Please Agree Privacy Policy");
    // Consents are asked for one at a time, privacy policy first. Granting just this one moves the
    // second press on to the next message, and the login still does not start.
    dataconsent::setPrivacyPolicy(w.prefs, true);
    w.press(FacebookRequestFriendsHandler::kLoginButton);
    EXPECT_EQ(w.toast(), "Please Agree User Agreement");
    EXPECT_TRUE(w.browser.empty()) << "no login page opened";
    EXPECT_TRUE(w.shown(FacebookRequestFriendsHandler::kLoginButton));
}

TEST(FriendsPage, LoggedInTheListShowsEachUsableFriendWithACleanNameAndASanePicture) {
    FriendsWorld w(true, true);
    w.logIn();
    EXPECT_FALSE(w.shown(FacebookRequestFriendsHandler::kLoginButton));
    EXPECT_TRUE(w.shown("RequestBar"));
    const std::string sixtyFourN(64, 'N');
    struct Row {
        const char* id;
        std::string name;
        bool picture;
    };
    // Ids that are not the network's digits never reach a request; a name loses its
    // control characters and is cut to 64 characters; only a decodable picture of
    // at most 1024 pixels a side is shown.
    const Row want[] = {{"101", "Ada Lovelace", true},
                        {"102", "Zo\u00eb \u202eKarim", false},
                        {"103", sixtyFourN, false},
                        {"104", "\u0645\u062d\u0645\u062f", false},
                        {"105", "Grace", false}};
    // Five rows from eight entries: the three unusable ones are dropped rather than shown empty.
    ASSERT_EQ(w.rows().size(), std::size(want));
    // The first row is the only one that ever gets a picture, so it is the one to wait for.
    ASSERT_TRUE(w.until([&w] { return w.rows()[0]->PlayerProfilePic != nullptr; }));
    w.frames(0.5f);
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const UserItem& row = *w.rows()[i];
        SCOPED_TRACE(want[i].id);
        EXPECT_EQ(row.userID, want[i].id);
        // Counts rows, not entries of the answer: 105 is the eighth entry there but has index 4
        // here.
        EXPECT_EQ(row.itemIndex, static_cast<int>(i));
        // For 102 the bell character and the line break are gone, while the direction mark U+202E,
        // which is not a control character in this sense, stays.
        EXPECT_EQ(row.Name->text(), want[i].name);
        EXPECT_EQ(row.PlayerProfilePic != nullptr, want[i].picture);
        // Texture 0 means that no picture was set.
        EXPECT_EQ(row.ProfilePicture->texture() != 0, want[i].picture);
        EXPECT_FALSE(row.SendButton->gameObject().activeSelf()) << "no requests: nothing to send";
        EXPECT_FALSE(row.ReceiveButton->gameObject().activeSelf());
    }
    const auto* picture = engine::TextureRegistry::shared().find(w.rows()[0]->ProfilePicture->texture());
    ASSERT_NE(picture, nullptr);
    // The registered texture has the size of the served PNG, so it was not scaled on the way.
    EXPECT_EQ(picture->width, 96);
    EXPECT_EQ(picture->height, 96);
    EXPECT_EQ(w.status(), "");
}

TEST(FriendsPage, SelectAllChecksEveryRowAndTheAskButtonWantsASelection) {
    FriendsWorld w(true, true);
    w.logIn();
    w.press(FacebookRequestFriendsHandler::kAskButton);
    EXPECT_EQ(w.toast(), "Please Select At Least One Friend");
    w.press(FacebookRequestFriendsHandler::kSelectAll);
    // The ids stand in row order. A second press, with every row already chosen, clears them all
    // again.
    EXPECT_EQ(w.page().selectedFriends, (std::vector<std::string>{"101", "102", "103", "104", "105"}));
    for (UserItem* row : w.rows()) EXPECT_TRUE(row->checkBox->isOn());
    w.press(FacebookRequestFriendsHandler::kSelectAll);
    EXPECT_TRUE(w.page().selectedFriends.empty());
    // One row by its box: on, off, on again leaves its id once.
    for (int i = 0; i < 3; ++i) w.rows()[1]->checkBox->setIsOn(i % 2 == 0);
    EXPECT_EQ(w.page().selectedFriends, std::vector<std::string>{"102"});
    // Checked twice without an uncheck (as a box switched on twice is never), twice in.
    w.page().Select("105", true);
    w.page().Select("105", true);
    // An uncheck takes out one entry, not all equal ones: 102, 105, 105 becomes 102, 105.
    w.page().Select("105", false);
    EXPECT_EQ(w.page().selectedFriends, (std::vector<std::string>{"102", "105"}));
}

TEST(FriendsPage, APlayerWhoLoggedInWithFacebookIsLoggedInAgainOnTheFirstFrame) {
    FriendsWorld w(true, true, [](engine::Preferences& prefs) {
        // Written before the scenes load, so the page sees a player whose last login was with
        // Facebook.
        prefs.setInt(LoginHandler::kLoginTypeKey, static_cast<int>(LoginHandler::LoginType::FACEBOOK));
    });
    ASSERT_EQ(w.browser.size(), 1u) << "the login page opened without a press";
    // %2C is the comma between the two permissions in its URL-encoded form.
    EXPECT_NE(w.browser[0].find("scope=public_profile%2Cemail"), std::string::npos) << w.browser[0];
}

TEST(FriendsPage, RequestsAreGroupedBySenderAndWhatTheyCarry) {
    FriendsWorld w(false, true);
    AppRequests requests;
    // Naming std::pair for the first element fixes the list's type, so the other braces can stay
    // bare. Sender 7 has four requests, but "gift" is an unknown kind and lands in none of the
    // three lists checked below.
    for (auto [from, data] : {std::pair{"7", "ask"}, {"7", "give"}, {"7", ""}, {"7", "gift"}, {"8", "other"}, {"9", "ask"}})
        requests.data.push_back(AppRequest{{}, {}, data, User{"", from}, {}, std::string(from) + data, {}});
    w.page().DivideAppRequestByFriend(requests);
    const auto& groups = w.page().AppRequestsByFriend;
    ASSERT_EQ(groups.size(), 3u) << "a sender with only unknown kinds still has a group";
    EXPECT_EQ(groups.at("7").asks.size(), 1u);
    EXPECT_EQ(groups.at("7").gives.size(), 1u);
    EXPECT_EQ(groups.at("7").empty.size(), 1u);
    EXPECT_TRUE(groups.at("8").asks.empty() && groups.at("8").gives.empty() && groups.at("8").empty.empty());
    EXPECT_EQ(groups.at("9").asks.size(), 1u);
}

TEST(FriendsPage, TheLoginPageLeadsHereAndItsBackButtonLeadsBack) {
    FriendsWorld w(false, true);
    // Replaces the friends page that the constructor opened, so the test arrives by the same
    // button as a player.
    w.runtime.loadScene("LoginScene");
    w.frames(0.2f);
    w.press("LoginFriends");
    w.frames(0.2f);
    EXPECT_EQ(w.runtime.scene().name(), "FriendsScene");
    w.press(FacebookRequestFriendsHandler::kBack);
    w.frames(0.2f);
    EXPECT_EQ(w.runtime.scene().name(), "LoginScene");
}

}  // namespace
