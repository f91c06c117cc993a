/*
 * Checks how the start scene's hub and its handlers talk to a game service, by comparing the calls
 * a recording service received with the expected list. ServicesWorld loads the shipped scene with
 * its own preferences, data folder and service, and its before hook prepares whatever must exist
 * when the scene starts. Two switches steer most outcomes: the service's online flag, set before
 * loading, and the hub's isInternetAvailable, set by the test afterwards. Tests usually clear the
 * recorded calls after the start, so that only the step under test is left to compare. Handlers
 * and global variables are static, so each case builds a fresh world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "level/GamePlayManager.h"
#include "scenes/StartScene.h"
#include "services/FakeStudioPlatform.h"
#include "services/GameData.h"
#include "services/GameDataHandler.h"
#include "services/PluginManager.h"
#include "services/ToastPopupScript.h"
#include "social/ExternalInterfaceHandler.h"
#include "social/GooglePlayGamesHandler.h"
#include "social/LoginHandler.h"
#include "social/PlayGameServicesHandler.h"
#include "social/RecordingGameServices.h"
#include "state/GlobalVariables.h"
#include "support/TempFolder.h"

namespace {

using SignInType = GooglePlayGamesHandler::SignInType;

// The shipped start scene on a recording game service, its game data in a folder of
// the test's own. The hub's probe is never answered: tests say whether it found
// the network.
struct ServicesWorld {
    // First member, so the folder is still there while everything that may use its files is
    // destroyed.
    test_support::TempFolder folder{"gamesvc"};
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    FakeStudioPlatform platform;
    RecordingGameServices services;
    // Each value the sign-in listener received, in order.
    std::vector<bool> signInLabel;

    // before runs when the preferences are in place but no scene is loaded yet: the moment for
    // saved files, stored preferences and service switches that the start has to see.
    explicit ServicesWorld(std::function<void(ServicesWorld&)> before = {}) {
        GlobalVariables::ResetToInitialValues();
        engine::Resources::shared().setRoot(RAILWRIGHT_ASSET_DIR);
        runtime.setPreferences(&prefs);
        if (before) before(*this);
        StudioStart start;
        start.dataFolder = folder.path();
        start.gameServices = &services;
        registerStartScene(runtime.sceneRegistry(), platform, start);
        runtime.loadScene("PluginManager");
        runtime.tick(0.02f);
        // Added after the first tick, since the hub exists only once its scene is loaded.
        hub().setSignInListener(this, [this](bool in) { signInLabel.push_back(in); });
    }
    PluginManager& hub() { return *PluginManager::Instance; }
    GooglePlayGamesHandler& handler() { return *GooglePlayGamesHandler::Instance; }
    std::string toast() { return hub().toastPopUp->ToastContent->text(); }
    std::filesystem::path gameDataFile() const { return folder / "GameData.dat"; }
};

// The temporary stream closes at the end of the statement, so the file is complete on disk before
// the scene reads it.
void writeGameData(const std::filesystem::path& file, const GameData& data) {
    std::ofstream(file, std::ios::binary) << gamedata::writeBinary(data);
}

// Each row names what is pressed, whether the sign-in works and the exact calls expected. After a
// failed sign-in nothing may follow "sign in".
TEST(GameServices, EachSignInPurposeOpensItsScreenOnlyWhenTheSignInSucceeds) {
    struct Case {
        const char* press;
        bool succeeds;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"leaderboard", true, {"sign in", "leaderboard "}},
        {"leaderboard", false, {"sign in"}},
        {"achievements", true, {"sign in", "achievements"}},
        {"achievements", false, {"sign in"}},
        {"sign in", true, {"sign in"}},
        {"cloud", true, {"sign in", "open GameName", "read"}},
        {"cloud", false, {"sign in"}},
    };
    for (const Case& c : cases) {
        ServicesWorld w;
        // With this left false an online service would not be called at all, and every row would
        // end with an empty list.
        w.hub().isInternetAvailable = true;
        w.services.calls.clear();
        w.services.signInSucceeds = c.succeeds;
        const std::string press = c.press;
        if (press == "leaderboard") w.hub().ShowLeaderboard();
        if (press == "achievements") w.hub().ShowAcheivments();
        if (press == "sign in") w.hub().GoogleSignIn();
        // The cloud purpose has no hub method here, so it goes to the handler directly.
        if (press == "cloud") w.handler().Initialize(SignInType::CLOUD_DATA);
        EXPECT_EQ(w.services.calls, c.calls) << press << " " << c.succeeds;
        // The listener hears exactly one answer per attempt, and a failure is reported as well.
        EXPECT_EQ(w.signInLabel, std::vector<bool>{c.succeeds}) << press;
        EXPECT_EQ(w.handler().isSignIn, c.succeeds) << press;
    }
}

TEST(GameServices, TheMenusSignInButtonSignsOutWhenSignedIn) {
    ServicesWorld w;
    w.hub().isInternetAvailable = true;
    w.hub().GoogleSignIn();
    ASSERT_TRUE(w.hub().isSignedIn());
    w.services.calls.clear();
    // The same call as before: signed in, it means sign out.
    w.hub().GoogleSignIn();
    EXPECT_EQ(w.services.calls, std::vector<std::string>{"sign out"});
    EXPECT_FALSE(w.hub().isSignedIn());
    EXPECT_EQ(w.signInLabel, (std::vector<bool>{true, false}));
}

// A player who asked for a screen is told why nothing opens; scores, achievements and the sign-in
// stay silent. The calls are not cleared first, so this also shows that the start itself sent
// nothing.
TEST(GameServices, WithoutNetworkAnOnlineServiceHearsNothingAndOnlyScreensSaySo) {
    struct Case {
        const char* press;
        const char* toast;
    };
    const Case cases[] = {{"leaderboard", "Internet Not Available"},
                          {"achievements", "Internet Not Available"},
                          {"sign in", ""},
                          {"score", ""},
                          {"achievement", ""}};
    for (const Case& c : cases) {
        ServicesWorld w;
        const std::string press = c.press;
        if (press == "leaderboard") w.hub().ShowLeaderboard();
        if (press == "achievements") w.hub().ShowAcheivments();
        if (press == "sign in") w.hub().GoogleSignIn();
        if (press == "score") w.hub().PushScoreToLeaderboard("board", 1000);
        if (press == "achievement") w.hub().UnlockAchievment("achievement_train_4");
        // The message, with its front(), is evaluated only when the check fails, and then the list
        // has an entry.
        EXPECT_TRUE(w.services.calls.empty()) << press << ": " << w.services.calls.front();
        EXPECT_EQ(w.toast(), c.toast) << press;
    }
}

TEST(GameServices, ReportsGoOutOnlineAndAServiceKeptOnTheDeviceTakesThemOffline) {
    {
        ServicesWorld online;
        online.hub().isInternetAvailable = true;
        online.hub().PushScoreToLeaderboard("board", 2000);
        online.hub().UnlockAchievment("achievement_train_4");
        // Unlocking is sent as progress of 100 percent, not as a call of its own.
        EXPECT_EQ(online.services.calls,
                  (std::vector<std::string>{"score board 2000", "progress achievement_train_4 100"}));
    }
    // Switched before the scene loads because the start already depends on it. The hub's network
    // flag is left alone, and the score still goes out.
    ServicesWorld local([](ServicesWorld& w) { w.services.online = false; });
    local.services.calls.clear();
    local.hub().PushScoreToLeaderboard("board", 3000);
    EXPECT_EQ(local.services.calls, std::vector<std::string>{"score board 3000"});
}

// The cloud step at start: a service on the device signs in silently and compares
// the saved game with the local file as it was before the game data made its own.
struct CloudCase {
    const char* name;
    std::optional<GameData> local;      // the file at start; none: no file
    std::string cloud;                  // the saved game's text
    bool expectRated;                   // the game data afterwards
    std::optional<bool> uploadedRated;  // what was committed; none: nothing
    // True when the cloud text cannot be used, which the player learns from a toast.
    bool refused;
};

TEST(GameServices, TheCloudCopyAndTheLocalFileMeetAsTheTableSays) {
    // isRated serves as the marker: a default GameData has it false, so its value afterwards tells
    // which copy won.
    GameData rated;
    rated.isRated = true;
    const CloudCase cases[] = {
        {"neither: a fresh record goes both ways", std::nullopt, "", false, false, false},
        {"local only: uploaded", rated, "", true, true, false},
        {"cloud only: taken, not uploaded", std::nullopt, R"({"isRated":true,"miniMoregamesVersion":2})", true,
         std::nullopt, false},
        {"both: local wins and overwrites the cloud", GameData{}, R"({"isRated":true})", false, false, false},
        {"unknown members are ignored", std::nullopt, R"({"isRated":true,"somethingElse":[1,2]})", true, std::nullopt,
         false},
        {"not JSON: refused, the local data wins", rated, "{isRated: yes", true, true, true},
        {"JSON of the wrong form: refused", std::nullopt, R"({"isRated":"maybe"})", false, false, true},
    };
    for (const CloudCase& c : cases) {
        ServicesWorld w([&c](ServicesWorld& world) {
            world.services.online = false;
            // The read succeeds and delivers the row's text; an empty text is a saved game with
            // nothing in it yet.
            world.services.savedGame = {true, c.cloud, {}};
            if (c.local) writeGameData(world.gameDataFile(), *c.local);
        });
        w.runtime.tick(0.02f);
        EXPECT_TRUE(w.handler().isInitialized) << c.name;
        // The calls are the same for every row. Uploads are recorded in commits instead, so they
        // do not appear here.
        EXPECT_EQ(w.services.calls, (std::vector<std::string>{"sign in silently", "open GameName", "read"})) << c.name;
        ASSERT_TRUE(GameDataHandler::Instance->GameData) << c.name;
        EXPECT_EQ(GameDataHandler::Instance->GameData->isRated, c.expectRated) << c.name;
        // The file holds what the game holds.
        std::string error;
        std::ifstream in(w.gameDataFile(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The local file is binary while the cloud copy is JSON, hence the two different readers
        // in this test.
        auto onDisk = gamedata::readBinary(bytes, error);
        ASSERT_TRUE(onDisk) << c.name << ": " << error;
        EXPECT_EQ(*onDisk, *GameDataHandler::Instance->GameData) << c.name;
        if (c.uploadedRated) {
            // Exactly one upload per start. In the row with broken JSON the local record wins, so
            // it is uploaded with isRated true; with "maybe" and no local file, a fresh record
            // goes up with false.
            ASSERT_EQ(w.services.commits.size(), 1u) << c.name;
            auto uploaded = gamedata::fromJson(w.services.commits[0], error);
            ASSERT_TRUE(uploaded) << c.name;
            EXPECT_EQ(uploaded->isRated, *c.uploadedRated) << c.name;
        } else {
            EXPECT_TRUE(w.services.commits.empty()) << c.name;
        }
        // A toast appears for refused cloud text and for no other row.
        EXPECT_EQ(w.toast().empty(), !c.refused) << c.name;
    }
}

TEST(GameServices, ACloudStepThatCannotOpenEndsAtOnceAndOneThatCannotReadKeepsTheLocalData) {
    GameData rated;
    rated.isRated = true;
    // First a saved game that does not open, then one that opens but whose read fails with a
    // message. The start must finish in both cases with the local record unchanged.
    for (bool opens : {false, true}) {
        ServicesWorld w([&](ServicesWorld& world) {
            world.services.online = false;
            world.services.openSucceeds = opens;
            world.services.savedGame = {false, {}, "the cloud copy is larger than 1 MB"};
            writeGameData(world.gameDataFile(), rated);
        });
        w.runtime.tick(0.02f);
        EXPECT_TRUE(w.handler().isInitialized) << opens;
        ASSERT_TRUE(GameDataHandler::Instance->GameData);
        EXPECT_EQ(*GameDataHandler::Instance->GameData, rated) << opens;
        // Only after a successful open can the local record be committed. The failed read also
        // shows a toast, whereas a failed open passes silently.
        EXPECT_EQ(w.services.commits.size(), opens ? 1u : 0u);
        EXPECT_EQ(w.toast().empty(), !opens);
    }
}

TEST(GameServices, TheOlderClientReportsOnlyScoresThatReachItsBest) {
    // The stored best is put in place before the start, because the client takes it over as
    // highScore when it loads.
    ServicesWorld w([](ServicesWorld& world) { world.prefs.setFloat("PlayGameServicesHighScore", 500.0f); });
    auto& older = *PlayGameServicesHandler::_instance;
    EXPECT_EQ(older.highScore, 500.0f);
    w.services.calls.clear();
    // Already signed in, so a score can go out without a sign-in call in the list.
    w.services.signedInNow = true;
    older.PushScoreToLeaderBoard(400, "board");
    EXPECT_TRUE(w.services.calls.empty());
    older.PushScoreToLeaderBoard(600, "board");
    EXPECT_EQ(w.services.calls, std::vector<std::string>{"score board 600"});
    // A score that was sent also becomes the stored best: 400 stays below 500 and is dropped, 600
    // is sent and saved.
    EXPECT_EQ(w.prefs.getFloat("PlayGameServicesHighScore"), 600.0f);
}

TEST(GameServices, TheOlderClientShowsAScreenAfterASignInAndRetriesOnceAtMost) {
    {
        ServicesWorld w;
        auto& older = *PlayGameServicesHandler::_instance;
        w.services.calls.clear();
        w.services.signInSucceeds = false;
        older.ShowLeaderBoard("board");
        // The failed sign-in's answer asks again for the screen, whose second sign-in
        // shows nothing and is not retried.
        EXPECT_EQ(w.services.calls, (std::vector<std::string>{"sign in", "sign in"}));
        // A failed sign-in leaves no mark, so the next start will not sign in by itself.
        EXPECT_FALSE(w.prefs.hasKey("PlayerAuthenticated"));

        w.services.calls.clear();
        w.services.signInSucceeds = true;
        older.ShowAcheivements();
        EXPECT_EQ(w.services.calls, (std::vector<std::string>{"sign in", "achievements"}));
        EXPECT_EQ(w.prefs.getString("PlayerAuthenticated"), "Success");
    }

    // Remembered: the next start signs in without asking.
    ServicesWorld again([](ServicesWorld& world) { world.prefs.setString("PlayerAuthenticated", "Success"); });
    // The start may make other calls too, so the silent sign-in is looked for rather than compared
    // with a whole list.
    again.runtime.tick(0.02f);
    EXPECT_NE(std::ranges::find(again.services.calls, "sign in silently"), again.services.calls.end());
}

TEST(GameServices, AGuestIsAlwaysCalledGuestAndSignOutForgetsTheSocialLogin) {
    ServicesWorld w([](ServicesWorld& world) {
        // A name and a login type left by an earlier session. The guest login must not pick up
        // "Zed".
        world.prefs.setString("player_name", "Zed");
        world.prefs.setInt("login_page_authetication_type", 1);
    });
    std::vector<std::string> names;
    int authenticated = 0;
    // The events are static while these listeners capture local variables by reference, so both
    // are removed at the end of the test; left in place, they would be called with dead references
    // later.
    const int nameListener = LoginHandler::LoadName.addListener([&](const std::string& n) { names.push_back(n); });
    const int authListener = LoginHandler::Authenticated.addListener([&] { ++authenticated; });
    LoginHandler& login = *LoginHandler::Instance;
    // A stored type other than 0 is enough to count as logged in, and SignOut brings it back to 0.
    EXPECT_TRUE(login.isAuthenticated());
    EXPECT_EQ(login.getAuthenticatedType(), 1);
    login.Login(LoginHandler::LoginType::GUEST);
    EXPECT_EQ(names, std::vector<std::string>{"Guest"});
    EXPECT_EQ(authenticated, 1);
    login.SignOut();
    EXPECT_FALSE(w.prefs.hasKey("player_name"));
    EXPECT_FALSE(login.isAuthenticated());
    EXPECT_EQ(login.getAuthenticatedType(), 0);
    // Facebook without the network: a toast, no login.
    login.Login(LoginHandler::LoginType::FACEBOOK);
    EXPECT_EQ(w.toast(), "Network Not Available");
    // Still 1 from the guest login: the refused Facebook login raised no event.
    EXPECT_EQ(authenticated, 1);
    LoginHandler::LoadName.removeListener(nameListener);
    LoginHandler::Authenticated.removeListener(authListener);
}

TEST(GameServices, AnExitRequestQuitsOnlyOutsideALevelAndAnIdleMenu) {
    struct Case {
        eMENU_STATE menu;
        bool inPlayArea;
        bool quits;
    };
    const Case cases[] = {{eMENU_STATE::LevelSelection, false, false},
                          {eMENU_STATE::LevelSelection, true, false},
                          {eMENU_STATE::Menu, true, false},
                          {eMENU_STATE::Menu, false, true}};
    for (const Case& c : cases) {
        ServicesWorld w;
        // Set after the world is built, because its constructor resets the global variables.
        GlobalVariables::mMenuState = c.menu;
        GamePlayManager::InPlayArea = c.inPlayArea;
        // No callback is needed, as the outcome is read from the runtime. Of the four combinations
        // only the menu outside the play area may quit.
        ExternalInterfaceHandler::Get(w.runtime).OnExternalCallFromGame(eBUTTON_CALL_STATE::Exit, "", nullptr);
        EXPECT_EQ(w.runtime.quitRequested(), c.quits) << static_cast<int>(c.menu) << " " << c.inPlayArea;
        // Belongs to GamePlayManager and is set back here for each row, so that later tests start
        // outside a level.
        GamePlayManager::InPlayArea = false;
    }
}

TEST(GameServices, TheDispatcherSendsCatalogueAchievementsAndReturnsWhatItWasGiven) {
    ServicesWorld w;
    w.hub().isInternetAvailable = true;
    w.services.calls.clear();
    auto& dispatcher = ExternalInterfaceHandler::Get(w.runtime);
    std::vector<std::string> returned;
    // The achievement comes from the last argument, and Achievement7 is sent as
    // achievement_all_trains. The text "x" is not part of what the service receives.
    dispatcher.OnExternalCallFromGame(
        eBUTTON_CALL_STATE::SubmitAchievement, "x",
        [&](eBUTTON_CALL_STATE state, const std::string& data) {
            returned.push_back(std::string(nameOf(state)) + " " + data);
        },
        eACHIEVEMENTS_STATE::Achievement7);
    // None sends nothing, which is why the list below holds a single call.
    dispatcher.OnExternalCallFromGame(eBUTTON_CALL_STATE::SubmitAchievement, "", nullptr, eACHIEVEMENTS_STATE::None);
    EXPECT_EQ(w.services.calls, std::vector<std::string>{"progress achievement_all_trains 100"});
    dispatcher.OnExternalCallFromGame(eBUTTON_CALL_STATE::SubmitScore, "12",
                                      [&](eBUTTON_CALL_STATE state, const std::string& data) {
                                          returned.push_back(std::string(nameOf(state)) + " " + data);
                                      });
    // Calls back only the latest request: the first callback was given "x" but never runs, since
    // later requests took its place. Nothing is returned before this call.
    dispatcher.OnReturn();
    EXPECT_EQ(returned, std::vector<std::string>{"SubmitScore 12"});
}

}  // namespace
