/*
 * Drives the shipped menu scene frame by frame and checks what the daily bonus page, the gifts and
 * the social buttons do to the stored coins and flags. A test first puts any earlier state into
 * the in-memory preferences, then calls openMenu(), presses buttons by name and runs frames until
 * delayed payments are due. Results are read back from the preferences and from the scene's
 * objects. The page instances, click pages and global variables are static, so the fixture resets
 * what would otherwise carry over between tests.
 */
#include <gtest/gtest.h>

#include "bonus/BoolArrayPrefs.h"
#include "bonus/DailyBonusPage.h"
#include "bonus/GiftsPopUp.h"
#include "bonus/SocialButtonEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ClickEventManager.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuScene.h"
#include "state/GlobalVariables.h"

namespace {

using namespace std::chrono_literals;

const dailybonus::Clock::time_point kMorning = dailybonus::Clock::from_time_t(1801990800);

// The shipped menu scene on an empty store, with a clock the test moves; buttons are
// pressed by name as the click pipeline hands them on.
struct MenuPages : ::testing::Test {
    // Declared before the runtime, which is given a pointer to it: members are destroyed in
    // reverse order, so the store outlives its user.
    engine::MemoryPreferences prefs;
    engine::Runtime runtime;
    engine::PhysicsWorld physics{runtime};
    dailybonus::Clock::time_point now = kMorning;

    MenuPages() {
        engine::Resources::setSharedRoot(RAILWRIGHT_ASSET_DIR);
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
        DailyBonusPage::openedByItselfThisRun = false;
        runtime.setPreferences(&prefs);
        registerMenuScene(runtime.sceneRegistry());
        registerLoadingScene(runtime.sceneRegistry());
    }
    // The body runs before the members are destroyed, so the static page list is emptied while the
    // runtime still exists.
    ~MenuPages() override { ClickEventManager::ClearPages(); }

    // Loads the menu and runs it until it takes buttons.
    void openMenu() {
        runtime.loadScene("MenuScene");
        ASSERT_NE(DailyBonusPage::Instance, nullptr);
        // The instance exists only once the scene is loaded, and the clock must be in place before
        // the first tick. It captures the fixture, so a later change of `now` takes effect without
        // setting it again.
        DailyBonusPage::Instance->clock = [this] { return now; };
        runtime.tick(1.0f / 30.0f);  // the menu's first frame starts the fly-in
        // At most 400 frames, about 13 seconds of game time: a menu that never gets ready fails
        // the assertion below instead of hanging.
        for (int i = 0; i < 400 && GlobalVariables::mMenuState != eMENU_STATE::Menu; ++i) runtime.tick(1.0f / 30.0f);
        ASSERT_EQ(GlobalVariables::mMenuState, eMENU_STATE::Menu);
        run(0.1f);
    }
    void run(float seconds) {
        // Runs whole frames, so the time can overshoot by about one; the tests keep a margin
        // around each delay.
        for (float t = 0.0f; t < seconds; t += 1.0f / 30.0f) runtime.tick(1.0f / 30.0f);
    }
    void press(const std::string& name) {
        // Only the name is handed on, so a test can also press a hidden or used button and see
        // that nothing is paid. The tick that follows counts towards pending payments.
        ClickEventManager::CheckGUIClick(name);
        runtime.tick(1.0f / 30.0f);
    }
    int coins() const { return prefs.getInt(GlobalVariables::sTotalCoinsAvaliable); }
    bool active(const std::string& name) const {
        engine::GameObject* o = runtime.find(name);
        return o && o->activeInHierarchy();
    }
    // `name` or "name/child".
    engine::GameObject* object(const std::string& path) const {
        const auto slash = path.find('/');
        engine::GameObject* o = runtime.find(path.substr(0, slash), true);
        // The condition covers both tests, so a missing parent comes back as null and findChild is
        // never called on it.
        return o && slash != std::string::npos ? o->findChild(path.substr(slash + 1)) : o;
    }
    std::string text(const std::string& name) const {
        engine::GameObject* o = object(name);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "";
    }
};

TEST_F(MenuPages, TheDailyBonusComesUpOnceAndPaysOneClaimOnce) {
    openMenu();
    ASSERT_TRUE(DailyBonusPage::Instance->isOpen()) << "a fresh start has day 1 waiting";
    EXPECT_FALSE(active("Play")) << "the page covers the menu";
    EXPECT_EQ(text("DayCard6/Day"), "DAY 7+");
    EXPECT_EQ(text("DayCard3/Amount"), "2000");
    press("DailyClaim1");  // not today's
    EXPECT_EQ(coins(), 0);
    press("DailyClaim0");
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(prefs.getInt(DailyBonusPage::kDayKey), 1);
    EXPECT_FALSE(DailyBonusPage::Instance->isOpen());
    EXPECT_TRUE(active("Play"));

    // Opened again from the menu the same day: nothing to claim, however pressed.
    press("DailyBonus");
    ASSERT_TRUE(DailyBonusPage::Instance->isOpen());
    EXPECT_EQ(DailyBonusPage::Instance->offeredDay(), -1);
    EXPECT_EQ(text("DailyStatus"), "Next bonus in 24:00") << "the test's clock stands still";
    // Claim buttons count from 0, so this presses all seven steps, including the one already
    // claimed.
    for (int i = 0; i < 7; ++i) press(DailyBonusPage::claimButtonName(i));
    EXPECT_EQ(coins(), 500);
    press("OvlenBackButton");
    EXPECT_FALSE(DailyBonusPage::Instance->isOpen());

    // A day later, on the same menu: the page opened by hand offers day 2.
    now += 25h;
    press("DailyBonus");
    EXPECT_EQ(DailyBonusPage::Instance->offeredDay(), 1);
    press("DailyClaim1");
    press("DailyClaim1");
    EXPECT_EQ(coins(), 1500);
}

TEST_F(MenuPages, GiftsAreStoredAsTheFlagListPaidHalfASecondLaterAndOnlyOnce) {
    openMenu();
    press("DailyBonusClose");
    press("Gifts");
    ASSERT_TRUE(GiftsPopUp::Instance->isOpen());
    press("GiftYouTube");
    // 02 04 00 00 00 then 1101b: the YouTube gift (bit 1) is gone.
    EXPECT_EQ(prefs.getString(GiftsPopUp::kKey), "AgQAAAAN");
    EXPECT_EQ(coins(), 0) << "paid after half a second";
    run(0.6f);
    EXPECT_EQ(coins(), 1000);
    press("GiftYouTube");
    run(0.6f);
    EXPECT_EQ(coins(), 1000);
    auto* label = object("GiftYouTube/Label")->getComponent<engine::Text>();
    EXPECT_FLOAT_EQ(label->color().a, 0.5f) << "a used gift shows at half opacity";

    // These three presses and the close take four frames, about 0.13 s, so all three payments are
    // still pending when the scene changes. They add 3000 to the 1000 already paid.
    for (const char* gift : {"GiftFacebook", "GiftInstagram", "GiftDownload"}) press(gift);
    EXPECT_EQ(prefs.getString(GiftsPopUp::kKey), "AgQAAAAA");
    press("GiftsClose");
    EXPECT_FALSE(active("Gifts")) << "with every gift used the gifts button is gone";
    // Leaving the menu before the payments come still pays them.
    runtime.loadScene("LoadingScene");
    runtime.tick(1.0f / 30.0f);
    EXPECT_EQ(coins(), 4000);
}

TEST_F(MenuPages, AStoredGiftListOfAnotherLengthKeepsTheGiftsItCovers) {
    // Three flags, the first used: Facebook stays used, the fourth gift counts as left.
    prefs.setString(GiftsPopUp::kKey, boolarray::encode({false, true, true}));
    openMenu();
    press("DailyBonusClose");
    press("Gifts");
    press("GiftFacebook");
    run(0.6f);
    EXPECT_EQ(coins(), 0);
    press("GiftDownload");
    run(0.6f);
    EXPECT_EQ(coins(), 1000);
    // Using the fourth gift writes the list back at full length, with the two unused gifts kept.
    EXPECT_EQ(boolarray::decode(prefs.getString(GiftsPopUp::kKey)), (std::vector<bool>{false, true, true, false}));
}

TEST_F(MenuPages, SocialButtonsPayTwoSecondsLaterOnceAndStayHidden) {
    prefs.setString("followed", "True");
    openMenu();
    press("DailyBonusClose");
    press("Gifts");
    EXPECT_FALSE(active("Follow")) << "used in an earlier run";
    ASSERT_TRUE(active("Like"));
    EXPECT_EQ(text("Like/Label"), "Like for 1000 coins");
    press("Like");
    EXPECT_EQ(prefs.getString("liked"), "True");
    EXPECT_FALSE(active("Like"));
    // With the frame of the press this is about 1.53 s, still short of two; the next 0.7 s passes
    // the mark.
    run(1.5f);
    EXPECT_EQ(coins(), 0);
    run(0.7f);
    EXPECT_EQ(coins(), 1000);
    press("Like");
    // Longer than the whole delay, so a second payment would have shown up by now.
    run(2.5f);
    EXPECT_EQ(coins(), 1000);
}

}  // namespace
