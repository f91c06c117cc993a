/*
 * Runs DesktopGameServices on real SQLite files in temporary folders, then the start of the game
 * with a cloud folder shared by several computers. Desktop supplies the callbacks the service
 * needs, with a clock and a player's name the test controls, and records what was asked and told.
 * Making a second service on the same Desktop plays the next run of the program, since the
 * database file is what links the two. Computer goes further and loads the start scene, whose
 * handlers are single global instances, so the test keeps one Computer alive at a time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SqliteHandle.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/text/FontLibrary.h"
#include "frontend/ClickEventManager.h"
#include "frontend/CloudFolderChoice.h"
#include "platform/desktop/DesktopGameServices.h"
#include "scenes/GameServicePages.h"
#include "scenes/StartScene.h"
#include "services/FakeStudioPlatform.h"
#include "services/GameData.h"
#include "services/GameDataHandler.h"
#include "social/AchievementCatalogue.h"
#include "social/AchievementProgress.h"
#include "social/GooglePlayGamesHandler.h"
#include "state/GlobalVariables.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Looks only at the folder's top level and does not ask what kind of entry it finds, so a folder
// that was moved aside counts as well.
std::vector<fs::path> setAsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("gameservices.sqlite.corrupt-")) found.push_back(entry.path());
    return found;
}

// The desktop service on a database in a folder of the test's own; the player's
// name, when asked, is `name` (none: the player declines).
struct Desktop {
    test_support::TempFolder folder{"desktop-gs"};
    std::optional<std::string> name = "Ada";
    int asked = 0;
    std::vector<std::string> told;
    std::int64_t clock = 1'800'000'000;

    // The callbacks hold a pointer to this Desktop, so it must outlive the services made from it.
    // The name is answered within the call itself, which lets tests check the result right after
    // signing in.
    DesktopGameServices::Setup setup() {
        DesktopGameServices::Setup s;
        s.database = folder / "gameservices.sqlite";
        s.askPlayerName = [this](std::function<void(std::optional<std::string>)> answer) {
            ++asked;
            answer(name);
        };
        s.tell = [this](const std::string& what) { told.push_back(what); };
        s.now = [this] { return clock; };
        // The achievement "stepped" is complete at four steps.
        s.stepsToUnlock = {{"stepped", 4}};
        return s;
    }
    // The first argument is the silent flag; with false the service may ask for a name.
    static void signIn(DesktopGameServices& services) {
        services.authenticate(false, [](bool, const std::string&) {});
    }
};

TEST(DesktopGameServices, AnUnusableDatabaseIsSetAsideAndAFreshOneKeepsScores) {
    struct Damage {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Damage damages[] = {
        {"random bytes", [](const fs::path& f) { std::ofstream(f) << std::string(3000, '\x5a') << "not sqlite"; }},
        {"a folder in its place", [](const fs::path& f) { fs::create_directories(f / "inner"); }},
        {"another program's tables",
         [](const fs::path& f) {
             // This is a sound SQLite file that opens without error. Only its scores table has the
             // wrong columns, so a check of the file format alone would not notice.
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE scores(x TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a truncated database",
         [](const fs::path& f) {
             {
                 sqlite3* db = nullptr;
                 sqlite3_open(f.c_str(), &db);
                 // 20000 random bytes spread the table over several pages, so the cut below takes
                 // real content away.
                 sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(randomblob(20000));", nullptr, nullptr,
                              nullptr);
                 sqlite3_close(db);
             }
             // With SQLite's usual page of 4096 bytes, the first page with the header survives and
             // the second is cut short. The connection is closed before this, so SQLite cannot
             // write the file again afterwards.
             fs::resize_file(f, 6000);
         }},
    };
    for (const Damage& d : damages) {
        Desktop desk;
        // The damage must be in place before the service is constructed: that is when the file is
        // opened and set aside.
        d.make(desk.folder / "gameservices.sqlite");
        DesktopGameServices services(desk.setup());
        const auto aside = setAsideFiles(desk.folder.path());
        ASSERT_EQ(aside.size(), 1u) << d.what;
        // The player is told once, with the bare name of the file and not its path.
        EXPECT_EQ(desk.told, std::vector<std::string>{aside[0].filename().string()}) << d.what;
        Desktop::signIn(services);
        services.reportScore("board", 1000, [](bool ok) { EXPECT_TRUE(ok); });
        EXPECT_EQ(services.database().bestScores("board").size(), 1u) << d.what;
        // Kept for the next run, in the fresh file.
        DesktopGameServices again(desk.setup());
        EXPECT_EQ(again.database().bestScores("board").size(), 1u) << d.what;
        // Still one: the second run accepted the fresh file and did not set it aside as well.
        EXPECT_EQ(setAsideFiles(desk.folder.path()).size(), 1u) << d.what;
    }
}

TEST(DesktopGameServices, ADatabaseLockedByAnotherProgramIsSetAsideAndPlayGoesOn) {
    Desktop desk;
    const fs::path file = desk.folder / "gameservices.sqlite";
    { DesktopGameServices first(desk.setup()); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Rollback-journal mode comes first because in WAL mode others could still read during an
    // exclusive transaction. This way the lock shuts out readers and writers alike.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    DesktopGameServices services(desk.setup());
    // The lock is held for the whole construction above and let go only now, so the service had to
    // decide while the file was blocked.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(setAsideFiles(desk.folder.path()).size(), 1u);
    EXPECT_EQ(desk.told.size(), 1u);
    Desktop::signIn(services);
    // The write has to land in the new database, which the lock never touched.
    services.reportProgress("achievement_train_4", 100.0, [](bool ok) { EXPECT_TRUE(ok); });
    EXPECT_EQ(services.database().achievements("Ada").size(), 1u);
}

// Each name goes through sign-in, a restart, a second sign-in and a sign-out. A separate player
// who declines follows at the end.
TEST(DesktopGameServices, TheNameIsAskedOnceKeptAsGivenUpToSixtyFourCharactersAndForgottenAtSignOut) {
    struct Case {
        const char* what;
        std::string given;
        std::string kept;
    };
    std::string accents;
    // Two bytes per character, 100 characters. The limit counts characters, so 64 of them, 128
    // bytes, must be kept; cutting at 64 bytes would leave only 32.
    for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";  // é
    const Case cases[] = {
        {"plain", "Ada", "Ada"},
        {"10,000 characters", std::string(10000, 'x'), std::string(64, 'x')},
        {"two bytes a character", accents, accents.substr(0, 128)},
        {"right to left", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},
        {"control characters", "A\tB\nC\x01", "A\tB\nC\x01"},
    };
    for (const Case& c : cases) {
        Desktop desk;
        desk.name = c.given;
        {
            DesktopGameServices services(desk.setup());
            Desktop::signIn(services);
            ASSERT_TRUE(services.signedIn()) << c.what;
            EXPECT_EQ(*services.player(), c.kept) << c.what;
            services.reportScore("board", 10, [](bool) {});
            // The score carries the shortened name too, so both places agree on who the player is.
            EXPECT_EQ(services.database().bestScores("board").at(0).player, c.kept) << c.what;
        }
        // The first service is gone by now, so the name can only come from the database. It is
        // signed in before authenticate is called, and the count of questions stays at 1.
        DesktopGameServices later(desk.setup());
        EXPECT_TRUE(later.signedIn()) << c.what << ": remembered";
        Desktop::signIn(later);
        EXPECT_EQ(desk.asked, 1) << c.what;
        later.signOut();
        EXPECT_FALSE(later.signedIn());
        Desktop::signIn(later);
        EXPECT_EQ(desk.asked, 2) << c.what << ": asked again after signing out";
    }
    Desktop declines;
    declines.name.reset();
    DesktopGameServices services(declines.setup());
    // Starts as true so that the false below proves the callback was called.
    bool answered = true;
    services.authenticate(false, [&](bool ok, const std::string&) { answered = ok; });
    EXPECT_FALSE(answered);
    services.reportScore("board", 5, [&](bool ok) { answered = ok; });
    EXPECT_FALSE(answered) << "nothing is kept for nobody";
    // The one question counted below is from the first, open attempt.
    services.authenticate(true, [&](bool ok, const std::string&) { answered = ok; });
    EXPECT_EQ(declines.asked, 1) << "a silent sign-in never asks";
}

TEST(DesktopGameServices, BestScoresProgressAndUnlockTimesOnlyEverGrow) {
    Desktop desk;
    DesktopGameServices services(desk.setup());
    Desktop::signIn(services);
    services.reportScore("board", 3000, [](bool) {});
    // A minute passes, so a lower score that wrongly replaced the time would show up as
    // 1'800'000'060.
    desk.clock += 60;
    services.reportScore("board", 2000, [](bool) {});
    auto best = services.database().bestScores("board");
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].score, 3000);
    EXPECT_EQ(best[0].at, 1'800'000'000);

    services.reportProgress("grows", 40.0, [](bool) {});
    // The lower report must leave the 40 as it is.
    services.reportProgress("grows", 20.0, [](bool) {});
    services.reportProgress("done", 100.0, [](bool) {});
    // The repeat at 100 comes a minute after the unlock and must not move the stamp to
    // 1'800'000'120.
    desk.clock += 60;
    services.reportProgress("done", 100.0, [](bool) {});
    // Five increments on an achievement of four steps: the steps go on counting to 5, while
    // progress stops at 100 and does not become 125.
    for (int i = 0; i < 5; ++i) services.incrementAchievement("stepped", 1, [](bool) {});
    std::map<std::string, AchievementRecord> byId;
    for (auto& r : services.database().achievements("Ada")) byId[r.id] = r;
    EXPECT_EQ(byId["grows"].progress, 40.0);
    // Below 100 there is no unlock time at all.
    EXPECT_FALSE(byId["grows"].unlockedAt);
    EXPECT_EQ(byId["done"].unlockedAt, 1'800'000'060) << "stamped once, when first unlocked";
    EXPECT_EQ(byId["stepped"].steps, 5);
    EXPECT_EQ(byId["stepped"].progress, 100.0);
    EXPECT_TRUE(byId["stepped"].unlockedAt);
}

TEST(DesktopGameServices, ProgressCountsComeFromThePlayersStoredProgress) {
    engine::MemoryPreferences prefs;
    prefs.setInt("TotalStarsGainedInAllLevels", 60);
    prefs.setInt("LevelIncrementing", 7);  // six result pages
    // Three trains marked with 1 under their own keys are counted one by one.
    for (const char* t : {"t1", "t2", "t3"}) prefs.setInt(t, 1);
    EXPECT_EQ(achievementprogress::measuredCount("stars", prefs), 60);
    EXPECT_EQ(achievementprogress::measuredCount("levels_finished", prefs), 6);
    EXPECT_EQ(achievementprogress::measuredCount("trains_owned", prefs), 3);
    // This count comes out as 0 with the values stored above.
    EXPECT_EQ(achievementprogress::measuredCount("unlocked_levels", prefs), 0);
}

// Two computers sharing one sync folder: what one keeps, the other finds.
struct Computer {
    test_support::TempFolder data{"computer"};
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    FakeStudioPlatform platform;
    // Declared last and so destroyed first: its callbacks use prefs and runtime, which must still
    // exist then.
    std::unique_ptr<DesktopGameServices> services;

    // Without local data no GameData.dat is written, which plays a new installation. Files,
    // preferences and service are all in place before the scene is loaded.
    Computer(const fs::path& syncFolder, std::optional<GameData> local) {
        // Several computers take turns in one process, so the globals left by the one before are
        // cleared.
        GlobalVariables::ResetToInitialValues();
        engine::Resources::shared().setRoot(RAILWRIGHT_ASSET_DIR);
        runtime.setPreferences(&prefs);
        prefs.setString(cloudfolder::kPreference, syncFolder.string());
        if (local) std::ofstream(data / "GameData.dat", std::ios::binary) << gamedata::writeBinary(*local);
        DesktopGameServices::Setup setup;
        setup.database = data / "gameservices.sqlite";
        setup.syncFolder = [this] { return cloudfolder::stored(prefs); };
        setup.askPlayerName = [](std::function<void(std::optional<std::string>)> answer) { answer("Ada"); };
        // Hands work to the runtime that settle() ticks.
        setup.post = [this](std::function<void()> work) { runtime.post(std::move(work)); };
        services = std::make_unique<DesktopGameServices>(setup);
        StudioStart start;
        start.dataFolder = data.path();
        start.gameServices = services.get();
        registerStartScene(runtime.sceneRegistry(), platform, start);
        runtime.loadScene("PluginManager");
    }
    // Frames until the cloud step is over (the folder is read off the main thread).
    bool settle() {
        for (int i = 0; i < 500; ++i) {
            runtime.tick(0.02f);
            if (GooglePlayGamesHandler::Instance && GooglePlayGamesHandler::Instance->isInitialized) return true;
            // The folder is read on another thread, which needs real time; simulated ticks alone
            // could run out before it is done.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Returns a copy. It needs the handler's instance, so call it after settle() has succeeded.
    GameData gameData() const { return *GameDataHandler::Instance->GameData; }
};

TEST(DesktopGameServices, TheCloudCopyTravelsThroughTheSyncFolder) {
    test_support::TempFolder sync{"sync"};
    const fs::path cloud = sync / "Railwright";
    GameData rated;
    rated.isRated = true;
    rated.miniMoregamesVersion = 4;
    {
        // The first computer's player signed in before; the copy goes up at start.
        Computer first(cloud, rated);
        // Signing in before the first frame makes this a remembered player when the start scene
        // runs.
        Desktop::signIn(*first.services);
        ASSERT_TRUE(first.settle());
    }
    ASSERT_TRUE(fs::exists(cloud / "GameName.json"));
    {
        // A remembered player on a second computer with no game data of its own.
        Computer second(cloud, std::nullopt);
        ASSERT_TRUE(second.settle());
        EXPECT_FALSE(GooglePlayGamesHandler::Instance->isSignIn) << "nobody has signed in here yet";
        // Still set from the first round; without clearing it, settle() could return before the
        // cloud copy has arrived.
        GooglePlayGamesHandler::Instance->isInitialized = false;
        GooglePlayGamesHandler::Instance->Initialize(GooglePlayGamesHandler::SignInType::CLOUD_DATA);
        ASSERT_TRUE(second.settle());
        // This computer had no data of its own, so the rated flag and version 4 can only have come
        // through the folder.
        EXPECT_EQ(second.gameData(), rated);
    }
    // The local copy wins over a cloud copy that is not the game data's text, which
    // is overwritten; a huge one is moved aside, never read whole.
    std::ofstream(cloud / "GameName.json") << std::string(2 << 20, '{');
    {
        // The cloud file now holds 2 << 20 = 2,097,152 opening braces. The local data is a default
        // GameData, which differs from the rated one, so the result shows which copy was used.
        Computer third(cloud, GameData{});
        Desktop::signIn(*third.services);
        ASSERT_TRUE(third.settle());
        EXPECT_EQ(third.gameData(), GameData{});
    }
    // The name after the prefix is not fixed here, so the folder is searched for any entry that
    // starts with it.
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(cloud))
        setAside |= entry.path().filename().string().starts_with("GameName.json.corrupt-");
    EXPECT_TRUE(setAside);
    std::string error;
    std::ifstream in(cloud / "GameName.json");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    auto uploaded = gamedata::fromJson(text, error);
    ASSERT_TRUE(uploaded) << error;
    // A readable copy under the usual name, equal to the local data, shows that the upload took
    // place after the huge file was moved.
    EXPECT_EQ(*uploaded, GameData{});
}

}  // namespace
