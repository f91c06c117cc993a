/*
 * Opens the leaderboard and achievements pages over a bare menu scene and checks the text they
 * show. PageWorld supplies the runtime, the screen and lookup by path; each test calls a show
 * function with its own data and reads the page's objects back. Questions of width or ellipsis
 * need draw() first, while plain text can be read as soon as the page is open.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/text/FontLibrary.h"
#include "frontend/ClickEventManager.h"
#include "scenes/GameServicePages.h"

namespace {

// A page opened over an empty scene on a 1280 x 720 screen, drawn once.
struct PageWorld {
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};

    // The page list is static, so it is cleared here and again in the destructor; tests that leave
    // their page open would otherwise make the next one start covered.
    PageWorld() {
        engine::Resources::shared().setRoot(RAILWRIGHT_ASSET_DIR);
        ClickEventManager::ClearPages();
        runtime.setPreferences(&prefs);
        runtime.sceneRegistry().add("Menu", [](engine::SceneBuild& b) { b.scene().createObject("MenuPage"); });
        runtime.loadScene("Menu");
        runtime.tick(0.02f);
    }
    ~PageWorld() { ClickEventManager::ClearPages(); }
    // The list itself is thrown away. Building it is what puts the texts through layout, which
    // renderedSize and drawnWithEllipsis are read after.
    void draw() {
        runtime.tick(0.02f);
        engine::UiDrawList list;
        ui.buildDrawList(list);
    }
    // An object by its path from the page ("LeaderboardPage/Panel/Row1/Name").
    engine::GameObject* object(const std::string& path) {
        // A path without a slash names the page itself: substr up to npos is the whole string, and
        // the page is returned. Otherwise the rest, such as "Panel/Row1/Name", is searched below
        // the page. The result is null when either part is not found.
        const auto slash = path.find('/');
        engine::GameObject* page = runtime.find(path.substr(0, slash));
        return page && slash != std::string::npos ? page->findChild(path.substr(slash + 1)) : page;
    }
    // The path must lead to an object with a Text; the EXPECT only puts the path into the test's
    // output.
    engine::Text& text(const std::string& path) {
        engine::GameObject* o = object(path);
        EXPECT_TRUE(o) << path;
        return *o->getComponent<engine::Text>();
    }
};

TEST(GameServicePages, TheLeaderboardShowsEveryNameOnOneLineInsideItsColumn) {
    // Without a Latin font there are no real widths to measure, so the test is skipped rather than
    // failed.
    if (auto message = engine::FontLibrary::shared().missingMessage(engine::FontRole::Latin); !message.empty())
        GTEST_SKIP() << message;
    PageWorld w;
    const std::string arabic = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";  // "welcome", right to left
    const std::vector<LeaderboardEntry> best = {{std::string(64, 'W'), 9000, 1'800'000'000},
                                                {arabic, 5000, 1'800'000'000},
                                                {"Tab\tand\nnew line\x01", 1000, 1'800'000'000}};
    gameservicepages::showLeaderboard(w.runtime, best, arabic);
    EXPECT_TRUE(ClickEventManager::CoveredByOutsidePage()) << "the menu beneath takes no presses";
    w.draw();
    engine::Text& longName = w.text("LeaderboardPage/Panel/Row1/Name");
    EXPECT_TRUE(longName.drawnWithEllipsis());
    EXPECT_LE(longName.renderedSize().x, 420.5f);
    EXPECT_EQ(w.text("LeaderboardPage/Panel/Row2/Name").text(), arabic);
    EXPECT_FALSE(w.text("LeaderboardPage/Panel/Row2/Name").drawnWithEllipsis());
    // Tab, line break and \x01 are removed without a replacement, so "Tab" and "and" join up; the
    // ordinary space stays.
    EXPECT_EQ(w.text("LeaderboardPage/Panel/Row3/Name").text(), "Tabandnew line");
    EXPECT_EQ(w.text("LeaderboardPage/Panel/Row1/Score").text(), "9000");
    EXPECT_EQ(w.text("LeaderboardPage/Panel/Row1/Rank").text(), "1");

    ASSERT_TRUE(w.ui.clickObject(gameservicepages::kClose).ok);
    // Closing is given a few frames to take effect before the page must be gone and the menu
    // uncovered.
    for (int frame = 0; frame < 3; ++frame) w.runtime.tick(0.02f);
    EXPECT_EQ(w.runtime.find(gameservicepages::kLeaderboardPage), nullptr);
    EXPECT_FALSE(ClickEventManager::CoveredByOutsidePage());
}

TEST(GameServicePages, AnEmptyLeaderboardSaysHowToGetOnIt) {
    PageWorld w;
    gameservicepages::showLeaderboard(w.runtime, {}, "Ada");
    EXPECT_EQ(w.text("LeaderboardPage/Panel/Empty").text(), "No scores yet. Finish a level to get on the board!");
}

TEST(GameServicePages, TheAchievementsPageShowsAllThirtyWithProgressOrTheirDay) {
    PageWorld w;
    // One finished record with its time and one at 60 percent without; the other 28 achievements
    // have no record at all.
    std::vector<AchievementRecord> records = {
        {"achievement_train_4", 100.0, 0, std::int64_t{1'800'000'000}},
        {"achievement_own_5_trains", 60.0, 0, std::nullopt},
    };
    gameservicepages::showAchievements(w.runtime, records, "Ada");
    for (int n = 1; n <= 30; ++n)
        EXPECT_NE(w.object("AchievementsPage/Panel/Achievement" + std::to_string(n)), nullptr) << n;
    EXPECT_EQ(w.text("AchievementsPage/Panel/Achievement15/Title").text(), "Buy train 4");
    // The expected text comes from shownDay, so the check is on which time the page uses and not
    // on how a day is written.
    EXPECT_EQ(w.text("AchievementsPage/Panel/Achievement15/State").text(), gameservicepages::shownDay(1'800'000'000));
    EXPECT_EQ(w.text("AchievementsPage/Panel/Achievement27/Title").text(), "Own 5 trains");
    // Progress is turned back into steps: 60 percent of 5 trains is 3.
    EXPECT_EQ(w.text("AchievementsPage/Panel/Achievement27/State").text(), "3 / 5");
    EXPECT_EQ(w.text("AchievementsPage/Panel/Achievement19/State").text(), "Locked");
    // Only the finished achievement counts; the one at 60 percent does not.
    EXPECT_EQ(w.text("AchievementsPage/Panel/Count").text(), "1 / 30");
}

}  // namespace
