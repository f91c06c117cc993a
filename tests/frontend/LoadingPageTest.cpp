/*
 * Checks which fact card a loading page shows on successive visits, and how its bar and the change
 * of scene follow a background load. LoadingRun registers the loading scene, a target built in
 * steps and a small menu scene; visit() loads the page afresh and runs one frame. The target name,
 * the language and the fact counters are static, so they carry over from one visit to the next,
 * and the fixture resets the target and the counters before each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/LoadingPage.h"
#include "localisation/Languages.h"
#include "localisation/languageSetup.h"
#include "state/GlobalVariables.h"

namespace {

// A loading scene with its bar and fourteen fact cards (the Arabic one at 10), and
// targets to load: "Heavy" is built in `kSteps` background steps.
struct LoadingRun {
    static constexpr int kSteps = 6;
    engine::Runtime runtime;
    LoadingPage* page = nullptr;
    engine::Image* bar = nullptr;
    // Set this before visit(): the scene builder copies it into the static language index each
    // time the page is built.
    int language = 0;

    LoadingRun() {
        auto& r = runtime.sceneRegistry();
        r.add("LoadingScene", [this](engine::SceneBuild& b) {
            engine::Scene& s = b.scene();
            bar = &s.createObject("Bar").addComponent<engine::Image>();
            // Each visit builds new objects, so page and bar are pointed at the latest ones. They
            // must not be used once another scene has replaced the loading scene.
            page = &s.createObject("Page").addComponent<LoadingPage>();
            languageSetup::CurrentlangIndex = language;
            page->_ProgressBarSlider = bar;
            for (int i = 0; i < 14; ++i) {
                engine::GameObject& card = s.createObject("Fact" + std::to_string(i));
                card.createChild("Text").addComponent<engine::Text>();
                // Cards start hidden, so one found active after a visit was switched on by the
                // page.
                card.setActive(false);
                page->allFacts.push_back(&card);
            }
        });
        r.add("Heavy", [](engine::SceneBuild& b) {
            b.scene().createObject("HeavyRoot");
            // The capture binds a reference to the scene itself rather than to b, because the
            // steps run after this builder has returned.
            for (int i = 0; i < kSteps; ++i)
                b.addStep([&s = b.scene(), i] { s.createObject("Part" + std::to_string(i)); });
        });
        r.add("MenuScene", [](engine::SceneBuild& b) { b.scene().createObject("Menu"); });
    }
    void visit() {
        runtime.loadScene("LoadingScene");
        runtime.tick(0.02f);
    }
    // The index of the fact card shown on this visit, -1 for none.
    int shownCard() const {
        for (std::size_t i = 0; i < page->allFacts.size(); ++i)
            if (page->allFacts[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }
};

struct LoadingPageTest : ::testing::Test {
    void SetUp() override {
        GlobalVariables::ResetToInitialValues();
        // These counters are static and outlive the runtime; without the reset the expected cards
        // would depend on which tests ran earlier.
        LoadingPage::FactNum = 0;
        LoadingPage::factShowingtime = 0;
    }
};

TEST_F(LoadingPageTest, EverySecondVisitShowsTheNextFact) {
    LoadingRun run;
    GlobalVariables::sSceneToBeLoaded = "";  // stay on the page
    std::vector<int> shown;
    for (int visit = 0; visit < 6; ++visit) {
        run.visit();
        shown.push_back(run.shownCard());
    }
    EXPECT_EQ(shown, (std::vector<int>{-1, 0, -1, 1, -1, 2}));
}

TEST_F(LoadingPageTest, TheFactsGoRoundPastTheArabicCard) {
    LoadingRun run;
    GlobalVariables::sSceneToBeLoaded = "";
    std::vector<int> shown;
    // Every second visit shows a card, so 30 visits give 15: the thirteen cards other than 10,
    // then 0 and 1 again.
    for (int visit = 0; visit < 30; ++visit) {
        run.visit();
        if (run.shownCard() >= 0) shown.push_back(run.shownCard());
    }
    const std::vector<int> round{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 0, 1};
    EXPECT_EQ(shown, round);
}

TEST_F(LoadingPageTest, InArabicTheFactIsShownOnTheArabicCard) {
    LoadingRun run;
    run.language = languages::kArabic;
    GlobalVariables::sSceneToBeLoaded = "";
    for (int visit = 0; visit < 20; ++visit) {
        run.visit();
        const int card = run.shownCard();
        if (visit % 2 == 0) {
            EXPECT_EQ(card, -1);
            continue;
        }
        ASSERT_EQ(card, LoadingPage::kArabicHolder) << "visit " << visit;
        // Only odd visits get here, and integer division numbers them: visit 1 gives fact 0, visit
        // 3 gives fact 1, and so on until the wrap.
        const int fact = (visit / 2) % LoadingPage::kArabicWrap;
        const auto* text = run.page->allFacts[10]->getComponentInChildren<engine::Text>();
        EXPECT_EQ(text->text(), run.page->arbicfacts[static_cast<std::size_t>(fact)]);
        EXPECT_FALSE(text->text().empty());
    }
}

TEST_F(LoadingPageTest, TheBarFollowsTheRealLoadFromZeroToOne) {
    LoadingRun run;
    GlobalVariables::sSceneToBeLoaded = "Heavy";
    run.visit();
    std::vector<float> fills;
    float lastProgress = 0.0f;  // the page goes with its scene, so read the load while it is there
    // Starts at 0.02 because visit() has already run one frame of that length.
    float t = 0.02f;
    // The limit of 5 s ends the loop if the switch never comes; the assertion on the scene name
    // then reports it.
    while (run.runtime.scene().name() == "LoadingScene" && t < 5.0f) {
        // The margin of 0.05 s keeps frames close to the end of the wait, where summed floats are
        // inexact, out of this check.
        if (t < LoadingPage::kWait - 0.05f) {
            EXPECT_EQ(run.bar->fillAmount(), 0.0f) << "before the wait is over";
        }
        fills.push_back(run.bar->fillAmount());
        // There is no load to ask until the page has started one.
        if (run.page->_async) lastProgress = run.page->_async->progress();
        run.runtime.tick(0.02f);
        t += 0.02f;
    }
    ASSERT_EQ(run.runtime.scene().name(), "Heavy");
    EXPECT_NE(run.runtime.scene().find("Part5"), nullptr) << "every step ran before the switch";
    EXPECT_EQ(lastProgress, 1.0f);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    // The bar showed the steps on their way, not a jump from empty to full.
    std::vector<float> distinct;
    for (float f : fills)
        if (distinct.empty() || f != distinct.back()) distinct.push_back(f);
    // Repeated values were collapsed above, so a bar that jumped from empty to full would leave
    // only two.
    EXPECT_GE(distinct.size(), static_cast<std::size_t>(LoadingRun::kSteps));
    EXPECT_EQ(distinct.back(), 1.0f) << "the full bar is seen before the switch";
}

TEST_F(LoadingPageTest, ANameNoSceneAnswersToLeadsToTheMenu) {
    LoadingRun run;
    // The second name differs from the registered "MenuScene" only in its case.
    for (const char* target : {"NoSuchScene", "menuscene"}) {
        GlobalVariables::sSceneToBeLoaded = target;
        run.visit();
        for (int i = 0; i < 150; ++i) run.runtime.tick(0.02f);
        EXPECT_EQ(run.runtime.scene().name(), "MenuScene") << target;
    }
}

TEST_F(LoadingPageTest, NoTargetStaysOnThePageAndTheDefaultIsTheMenu) {
    LoadingRun run;
    GlobalVariables::sSceneToBeLoaded = "";
    run.visit();
    // 200 frames are 4 s, longer than the 3 s in which the other targets reach the menu, so
    // staying here is not just a slow load.
    for (int i = 0; i < 200; ++i) run.runtime.tick(0.02f);
    EXPECT_EQ(run.runtime.scene().name(), "LoadingScene");
    EXPECT_FALSE(run.page->_async);

    // The reset puts back the default target, which is not the empty name used above.
    GlobalVariables::ResetToInitialValues();
    run.visit();
    for (int i = 0; i < 150; ++i) run.runtime.tick(0.02f);
    EXPECT_EQ(run.runtime.scene().name(), "MenuScene");
}

}  // namespace
