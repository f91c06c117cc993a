/*
 * Plays scripts through a PlayScriptRunner on a small built page and checks the exit code, the
 * failure text and what the page received. In each frame the input system asks the runner for
 * events, and the resulting touches and keys travel through the interface and the click pipeline
 * like a player's. Most tests change preferences or add objects between constructing the run and
 * playing it, because the constructor already loads the scene but ticks no frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/uioverlay/UiInputFeed.h"
#include "frontend/ButtonPage.h"
#include "frontend/ClickEventManager.h"
#include "frontend/GUIClickEvent.h"
#include "playscript/PlayScriptRunner.h"
#include "state/GlobalVariables.h"

namespace {

// Keeps the names in the order they arrive, so a test can check both the clicks and their
// sequence.
struct RecordingPage : ButtonPage {
    std::vector<std::string> names;
    void OnButtonClick(const std::string& name) override { names.push_back(name); }
};

// A run as the program makes it for a script: input first, then the feed, then the
// interface; one scene "Page" with a button, a slider and a button on a switched-off
// canvas, and the click pipeline handing names to a page.
struct ScriptedRun {
    engine::Runtime runtime;
    engine::MemoryPreferences prefs;
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    engine::InputSystem input{runtime};
    engine::UiInputFeed feed{runtime, ui, nullptr};
    RecordingPage page;
    std::unique_ptr<PlayScriptRunner> runner;
    int goClicks = 0;

    explicit ScriptedRun(const std::string& text) {
        // These globals are shared by all runs in the process, so each run starts by clearing what
        // an earlier one left. The page is registered afterwards, under the scene value that the
        // reset has set.
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
        ClickEventManager::RegisterPage(GlobalVariables::mCurrentScene, page);
        // The feed needs the interface at construction, so the interface is built early. Taking it
        // out and adding it again moves it behind the input and the feed, so that it sees a
        // frame's touches in that same frame.
        runtime.removeSystem(ui);
        runtime.addSystem(ui);
        runtime.setPreferences(&prefs);
        auto parsed = PlayScript::parse(text);
        EXPECT_TRUE(parsed.script) << parsed.error;
        // Without a runner, play() returns -1, so a script that does not parse cannot pass for a
        // successful run.
        if (!parsed.script) return;
        runner = std::make_unique<PlayScriptRunner>(runtime, std::move(*parsed.script));
        // The runner is asked for its events through the input system, so scripted touches take
        // the same path as real ones.
        input.setEventSource([this](engine::Input& in) { runner->feed(in); });
        runtime.sceneRegistry().add("Page", [this](engine::SceneBuild& b) { build(b.scene()); });
        runtime.sceneRegistry().add("Other", [](engine::SceneBuild&) {});
        runtime.loadScene("Page");
    }
    // The manager still refers to the page, which is about to be destroyed with this object.
    ~ScriptedRun() { ClickEventManager::ClearPages(); }

    void build(engine::Scene& scene) {
        auto& root = scene.createObject("Canvas");
        root.addComponent<engine::Canvas>();
        auto& go = root.createChild("Go");
        // Go sits 200 units right of the centre and Power 200 left. At widths of 120 and 60 they
        // do not overlap, so a touch meant for one cannot land on the other.
        go.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, 0.0f}, {120.0f, 80.0f});
        go.addComponent<engine::Image>();
        go.addComponent<engine::Button>().onClick().addListener([this] { ++goClicks; });
        auto& power = root.createChild("Power");
        power.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {-200.0f, 0.0f}, {60.0f, 300.0f});
        // With a range of 0 to 1, "slider Power 0.8" must end at the value 0.8 itself.
        power.addComponent<engine::Slider>().setRange(0.0f, 1.0f);
        root.addComponent<GUIClickEvent>();

        auto& off = scene.createObject("OffCanvas");
        // Only the canvas component is switched off. The object stays active, so the runner finds
        // Hidden by name and has to notice the canvas.
        off.addComponent<engine::Canvas>().setEnabled(false);
        auto& hidden = off.createChild("Hidden");
        hidden.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 200.0f}, {100.0f, 60.0f});
        hidden.addComponent<engine::Image>();
    }

    // Plays until the script is over (or a minute of frames has gone by).
    int play() {
        // 3600 frames of a sixtieth of a second make the minute, which bounds a script that never
        // finishes.
        for (int i = 0; i < 3600 && runner && !runner->finished(); ++i) runtime.tick(1.0f / 60.0f);
        return runner ? runner->exitCode() : -1;
    }
};

TEST(PlayScriptRunner, ClicksSlidersKeysAndExpectationsPlayThroughTheInput) {
    ScriptedRun run(
        "click Go\n"
        "slider Power 0.8\n"
        "key Escape\n"
        "expect-scene Page\n"
        "expect-pref coins 500\n"
        "expect-pref bought 1000000000\n"
        "expect-pref volume 0.5\n"
        "expect-pref neverStored 0\n"
        "wait 0.5\n");
    // One value of each stored type, since the script gives the expected values as text. The key
    // "neverStored" is deliberately not set: an expected 0 also matches a missing key.
    run.prefs.setInt("coins", 500);
    run.prefs.setString("bought", "1000000000");
    run.prefs.setFloat("volume", 0.5f);
    const double before = run.runtime.clock().realtimeSinceStartup();
    ASSERT_EQ(run.play(), 0) << run.runner->failure();
    EXPECT_EQ(run.goClicks, 1);
    // The touch went through the click pipeline, and Escape is the back key too.
    EXPECT_EQ(run.page.names, (std::vector<std::string>{"Go", "OvlenBackButton"}));
    EXPECT_FLOAT_EQ(run.runtime.find("Power")->getComponent<engine::Slider>()->value(), 0.8f);
    // The final wait must really pass on the engine's clock before the run ends.
    EXPECT_GE(run.runtime.clock().realtimeSinceStartup() - before, 0.5);
    // The end of the script also asks the program to quit.
    EXPECT_TRUE(run.runtime.quitRequested());
}

TEST(PlayScriptRunner, TheFirstFailureStopsTheRunWithItsLine) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // A stored string is quoted in the message and a number is not. Times are printed without
    // decimals, so a timeout of 0.5 reads as "0 s".
    const Case cases[] = {
        {"wait 0\nexpect-scene Other\nclick Go", "line 2: expect-scene Other: the scene is Page"},
        {"click Missing", "line 1: click Missing: no active object named \"Missing\""},
        {"click Hidden", "line 1: click Hidden: \"Hidden\" is on a canvas that is switched off"},
        {"slider Go 1", "line 1: slider Go 1: \"Go\" is not a slider"},
        {"expect-pref bought 0", "line 1: expect-pref bought 0: \"bought\" holds \"1000000000\""},
        {"expect-pref coins 7", "line 1: expect-pref coins 7: \"coins\" holds 500"},
        {"expect-pref missing 1", "line 1: expect-pref missing 1: \"missing\" holds nothing (never stored)"},
        {"wait-scene Other 0.5", "line 1: wait-scene Other 0.5: not so after 0 s (still Page)"},
        {"wait-pref coins 9 1", "line 1: wait-pref coins 9 1: not so after 1 s (\"coins\" still holds 500)"},
        {"wait-object Hidden 1",
         "line 1: wait-object Hidden 1: not so after 1 s (\"Hidden\" is on a canvas that is switched off)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedRun run(c.script);
        run.prefs.setInt("coins", 500);
        run.prefs.setString("bought", "1000000000");
        EXPECT_EQ(run.play(), 1);
        EXPECT_EQ(run.runner->failure(), c.failure);
        // The first case has a click on Go after its failing line, and that click must not happen.
        EXPECT_EQ(run.goClicks, 0) << "nothing after the failed line runs";
    }
}

// What a player reads: a text (or a button's label) on screen, and whether another
// page lies over an object; of two objects with one name, the one shown counts.
TEST(PlayScriptRunner, TextsAndVisibilityAreReadAsThePlayerSeesThem) {
    // Adds to the page that the constructor has loaded, and so must run before play() ticks the
    // first frame.
    auto dress = [](ScriptedRun& run) {
        auto& scene = run.runtime.scene();
        auto place = [](engine::GameObject& o, glm::vec2 at, glm::vec2 size) {
            o.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        };
        engine::GameObject& base = *scene.find("Canvas");
        // The text sits on a child, so "expect-text Go" has to look below the button for its
        // label.
        auto& label = run.runtime.find("Go")->createChild("Label");
        label.addComponent<engine::RectTransform>().stretch();
        label.addComponent<engine::Text>().setText("GO ON");
        auto& score = base.createChild("Score");
        place(score, {0.0f, -200.0f}, {300.0f, 60.0f});
        score.addComponent<engine::Text>().setText("LEVEL 12");
        auto& under = base.createChild("Under");
        // Under spans x from -450 to -350, and Sheet spans -550 to -250 at the same height, so
        // Sheet covers it completely.
        place(under, {-400.0f, 250.0f}, {100.0f, 60.0f});
        under.addComponent<engine::Image>();
        auto& twin = base.createChild("Hidden");  // the switched-off canvas has one too
        place(twin, {400.0f, 250.0f}, {100.0f, 60.0f});
        twin.addComponent<engine::Image>();
        auto& over = scene.createObject("OverPage");
        // The higher sort order draws this canvas above the page, which is what lets its images
        // cover things.
        over.addComponent<engine::Canvas>().setSortOrder(5);
        auto& sheet = over.createChild("Sheet");
        place(sheet, {-400.0f, 250.0f}, {300.0f, 200.0f});
        sheet.addComponent<engine::Image>();
        auto& glass = over.createChild("Glass");  // drawn, but see-through
        place(glass, {0.0f, -200.0f}, {400.0f, 100.0f});
        // Glass covers Score completely, but at alpha 0 it must not count as lying over it.
        glass.addComponent<engine::Image>().setAlpha(0.0f);
    };
    {
        ScriptedRun run(
            "expect-text Score LEVEL 12\nexpect-text Go GO ON\nexpect-visible Score\nexpect-visible Hidden");
        dress(run);
        EXPECT_EQ(run.play(), 0) << run.runner->failure();
    }
    struct Case {
        const char* script;
        const char* failure;
    };
    // Under has no text at all, yet its expect-text case reports the sheet: being covered is
    // judged before the text is read.
    const Case cases[] = {
        {"expect-text Score LEVEL 2", "line 1: expect-text Score LEVEL 2: \"Score\" shows \"LEVEL 12\""},
        {"expect-text Go STOP", "line 1: expect-text Go STOP: \"Go\" shows \"GO ON\""},
        {"expect-visible Under", "line 1: expect-visible Under: \"Under\" lies under \"Sheet\" of \"OverPage\""},
        {"expect-text Under x", "line 1: expect-text Under x: \"Under\" lies under \"Sheet\" of \"OverPage\""},
        {"expect-visible Nobody", "line 1: expect-visible Nobody: no active object named \"Nobody\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedRun run(c.script);
        dress(run);
        EXPECT_EQ(run.play(), 1);
        EXPECT_EQ(run.runner->failure(), c.failure);
    }
}

// A page's "Home" and the switched-off pause panel's "Home" before it: a tap by name
// reaches the one a finger can, or says why none can.
TEST(PlayScriptRunner, AClickByNameReachesTheShownEnabledObjectOfThatName) {
    // These counters live outside the runs and add up over both of them.
    int pauseHome = 0, pageHome = 0;
    auto dress = [&](ScriptedRun& run, bool pageHomeWorks) {
        auto& scene = run.runtime.scene();
        // Returns the button so that the caller can also make it untouchable.
        auto home = [](engine::GameObject& parent, int& clicks) -> engine::Button& {
            auto& o = parent.createChild("Home");
            // Both Homes get the same place and size, so position cannot decide between them.
            o.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -250.0f}, {200.0f, 80.0f});
            o.addComponent<engine::Image>();
            auto& button = o.addComponent<engine::Button>();
            button.onClick().addListener([&clicks] { ++clicks; });
            return button;
        };
        auto& pause = scene.find("Canvas")->createChild("PausePanel");
        pause.addComponent<engine::RectTransform>().stretch();
        // The panel's object stays active and only its canvas is off, so a search for active
        // objects still meets this Home first.
        pause.addComponent<engine::Canvas>().setEnabled(false);
        home(pause, pauseHome);
        auto& page = scene.createObject("ResultPage");
        page.addComponent<engine::Canvas>().setSortOrder(3);
        // Switched to not interactable, the page's Home stays in view but takes no touch.
        home(page, pageHome).setInteractable(pageHomeWorks);
    };
    {
        // The short wait keeps frames running after the tap, so the button can answer before the
        // script ends.
        ScriptedRun run("click Home\nwait 0.1");
        dress(run, true);
        EXPECT_EQ(run.play(), 0) << run.runner->failure();
        EXPECT_EQ(pageHome, 1);
        EXPECT_EQ(pauseHome, 0);
    }
    ScriptedRun run("click Home");
    dress(run, false);
    EXPECT_EQ(run.play(), 1);
    // With two candidates and neither touchable, the message gives their number and the reason for
    // the first.
    EXPECT_EQ(run.runner->failure(),
              "line 1: click Home: none of the 2 objects named \"Home\" can be touched (\"Home\" is on a canvas that "
              "is switched off)");
    // The 1 is left from the first run, where only the page's Home was tapped.
    EXPECT_EQ(pageHome + pauseHome, 1) << "no tap in the second run";
}

TEST(PlayScriptRunner, WaitsEndAsSoonAsTheirConditionHolds) {
    ScriptedRun run("wait-pref coins 600 30\nwait-scene Other 30\nexpect-scene Other");
    run.prefs.setInt("coins", 500);
    // Half a second with coins still at 500, so the first wait must neither pass nor time out.
    for (int i = 0; i < 30; ++i) run.runtime.tick(1.0f / 60.0f);
    EXPECT_FALSE(run.runner->finished());
    // Both waits can now pass, one after the other, in the next frames.
    run.prefs.setInt("coins", 600);
    run.runtime.loadScene("Other");
    EXPECT_EQ(run.play(), 0) << run.runner->failure();
    // The half second above and a few frames stay well below 2 s. A wait that sat out its 30 s
    // would not.
    EXPECT_LT(run.runtime.clock().realtimeSinceStartup(), 2.0);
}

}  // namespace
