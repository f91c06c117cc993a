#include <gtest/gtest.h>

#include <string>

#include "LevelSceneRun.h"
#include "ads/AdsManager.h"
#include "scenes/MenuScene.h"
#include "scenes/StartScene.h"
#include "services/FakeStudioPlatform.h"
#include "services/GameDataHandler.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "state/LevelData.h"
#include "support/RecordingNativeSide.h"

namespace {

// The outside world of the run: it outlives the runtime's teardown.
struct Outside {
    FakeStudioPlatform platform;
    RecordingNativeSide native;
};

// The shipped game from its start scene (online, but no studio server answers, so the
// hub and the older front read their shipped configuration) into the level, whose result page is the
// `resultPages`-th ever shown. The hub asks nothing after a level here, as when the
// studio's configuration turns its own rating and sharing questions off, so the
// older front's pages are the ones that come.
struct LegacyPagesRun : LevelSceneRun {
    LegacyPagesRun(Outside& outside, int resultPages, const std::function<void(engine::Preferences&)>& prepare = {})
        : LevelSceneRun(
              2,
              [&](engine::Preferences& p) {
                  p.setInt("RateAndShareCount", resultPages - 1);
                  p.setInt("CoinsAvalaibleInGame", 1000);
                  if (prepare) prepare(p);
              },
              [&outside](engine::Runtime& rt) {
                  outside.platform.reachable = true;
                  StudioStart start;
                  start.native = &outside.native;
                  registerStartScene(rt.sceneRegistry(), outside.platform, start);
                  registerBaseScene(rt.sceneRegistry());
                  registerMenuScene(rt.sceneRegistry());
                  rt.loadScene("PluginManager");
                  for (float t = 0.0f; t < 5.0f && rt.scene().name() != "MenuScene"; t += kFrame) {
                      for (auto& answer : std::exchange(outside.platform.probes, {})) answer(true);
                      rt.tick(kFrame);
                  }
                  ASSERT_EQ(rt.scene().name(), "MenuScene");
                  ASSERT_TRUE(AdsManager::_instance && AdsManager::_instance->isLoaded);
                  auto& config = *ServerDataHandler::Instance->BaseData;
                  config.RatePopUp.isEnabled = false;
                  config.SharePopUp.levelNumbers.clear();
              }) {}

    // Every station served, and the result page's count-ups run out.
    void complete() {
        level()._scrLevelData->mi_NoOfStops = 1;
        level().OnStationStop();
        run(11.7f);
    }
    int coins() { return prefs.getInt("CoinsAvalaibleInGame"); }
    AdsManager& front() { return *AdsManager::_instance; }
};

// The rate page comes in place of the result page after a rate level of the older
// front: the front's message and its bonus; rating opens the store, pays the bonus once
// with a toast, marks the game rated, and goes on to the next level 1.8 s later.
TEST(LegacyPrompts, TheRatePagePaysItsBonusOnceAndLeadsOn) {
    Outside outside;
    LegacyPagesRun run(outside, 3);
    ASSERT_TRUE(run.playing());
    run.complete();
    ASSERT_TRUE(run.seen("RatePageRate"));
    EXPECT_FALSE(run.seen("NextLevel")) << "the result page made way";
    EXPECT_FALSE(run.seen("SharePageShare"));
    const int bonus = run.front().rateBonus, before = run.coins();
    ASSERT_GT(bonus, 0);
    EXPECT_EQ(run.text("Title"), "ENJOYING THE RIDE?");
    EXPECT_EQ(run.text("RatePageMessage"), run.front().rateMessage);
    EXPECT_EQ(run.text("RatePageReward"), "Earn " + std::to_string(bonus) + " coins");

    outside.native.calls.clear();
    run.touch("RatePageRate");
    run.touch("RatePageRate");  // a second press while it leaves pays nothing more
    EXPECT_EQ(run.coins(), before + bonus);
    EXPECT_EQ(outside.platform.links, (std::vector<std::string>{"market://details?id=com.railwright.game"}));
    EXPECT_EQ(outside.native.callsTo("showMessage").size(), 1u) << "the bonus is toasted";
    EXPECT_TRUE(run.front().IsRated());
    EXPECT_TRUE(GameDataHandler::Instance->GameData->isRated);
    run.run(1.5f);
    EXPECT_EQ(run.runtime.scene().name(), "GreenIland_theme") << "the store page has a moment";
    run.run(0.5f);
    EXPECT_EQ(run.runtime.scene().name(), "LoadingScene");
}

// What comes after a completed level, by the result pages shown so far and what this
// device was already paid: the page, its reward line, and what its answer pays.
TEST(LegacyPrompts, WhichPageComesAndWhatItPays) {
    struct Case {
        const char* what;
        int resultPages;
        const char* paidKey;  // stored before the run; null: nothing paid yet
        const char* page;     // the answer shown; null: the result page stays
        std::string reward;   // the reward line; empty: none shown
        bool answer;          // press the answer, else "no thanks"
        int paid;             // coins the press pays
    };
    const Case cases[] = {
        {"a share level pays its bonus without a toast", 5, nullptr, "SharePageShare", "Earn 100 coins", true, 100},
        {"shared before: the page asks, unpaid", 9, "SharedAlready", "SharePageShare", "", true, 0},
        {"no thanks pays nothing", 7, nullptr, "RatePageRate", "Earn 100 coins", false, 0},
        {"rated before: no rate page", 3, "RatedAlready", nullptr, "", false, 0},
        {"a level of neither list", 4, nullptr, nullptr, "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outside outside;
        LegacyPagesRun run(outside, c.resultPages, [&](engine::Preferences& p) {
            if (c.paidKey) p.setString(c.paidKey, c.paidKey);
        });
        ASSERT_TRUE(run.playing());
        run.complete();
        if (!c.page) {
            EXPECT_TRUE(run.seen("NextLevel"));
            EXPECT_FALSE(run.seen("RatePageRate") || run.seen("SharePageShare"));
            continue;
        }
        ASSERT_TRUE(run.seen(c.page));
        const std::string page = std::string(c.page).substr(0, std::string(c.page).find("Page") + 4);
        EXPECT_EQ(run.text(page + "Reward"), c.reward);
        const int before = run.coins();
        outside.native.calls.clear();
        run.touch(c.answer ? c.page : page + "Close");
        EXPECT_EQ(run.coins(), before + c.paid);
        EXPECT_TRUE(outside.native.callsTo("showMessage").empty());
        if (c.answer && page == "SharePage") {
            EXPECT_EQ(outside.native.callsTo("nativeIntentShare").size(), 1u) << "the system share sheet";
            EXPECT_TRUE(run.front().IsShared());
        }
        run.run(c.answer ? 1.6f : 0.1f);
        EXPECT_EQ(run.runtime.scene().name(), "LoadingScene");
    }
}

}  // namespace
