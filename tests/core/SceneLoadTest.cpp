/*
 * Follows scene changes from the registered builders to the moment a scene replaces the current
 * one. Counter components record how many objects woke, which separates a scene that is merely
 * built from one that is active. A load outside a frame takes effect at once, one requested within
 * a frame waits for its end, and a background load is built over several ticks and then waits for
 * permission.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace {

using engine::Runtime;

struct Counter : engine::Component {
    // The counts are static and so shared by all the tests here; a test that reads one resets it
    // first.
    static inline int awakes = 0;
    static inline int destroys = 0;
    void awake() override { ++awakes; }
    void onDestroy() override { ++destroys; }
};

void registerScenes(Runtime& rt) {
    rt.sceneRegistry().add("Menu",
                           [](engine::SceneBuild& b) { b.scene().createObject("MenuRoot").addComponent<Counter>(); });
    rt.sceneRegistry().add("Level", [](engine::SceneBuild& b) {
        b.scene().createObject("LevelRoot");
        // The steps may run ticks after the builder has returned. They hold b by reference, so the
        // SceneBuild must live until the last one is done, while i is copied because the loop
        // variable is gone by then.
        for (int i = 0; i < 4; ++i)
            b.addStep([&b, i] { b.scene().createObject("Part" + std::to_string(i)).addComponent<Counter>(); });
    });
}

TEST(SceneLoad, SwitchDestroysOldObjectsAndKeepsPersistentOnesOnce) {
    Counter::awakes = Counter::destroys = 0;
    Runtime rt;
    registerScenes(rt);
    ASSERT_TRUE(rt.loadScene("Menu"));
    auto& hub = rt.createObject("PluginManager");
    hub.addComponent<Counter>();
    rt.dontDestroyOnLoad(hub);
    EXPECT_EQ(Counter::awakes, 2);

    // The passes load Level, Menu and Level again, so each scene is left at least once and Level
    // is built twice.
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(rt.loadScene(pass % 2 ? "Menu" : "Level"));
        rt.tick(0.02f);
    }
    EXPECT_EQ(rt.scene().name(), "Level");
    EXPECT_EQ(rt.find("MenuRoot"), nullptr);
    EXPECT_NE(rt.find("PluginManager"), nullptr);
    EXPECT_EQ(rt.persistentScene().roots().size(), 1u);
    EXPECT_EQ(rt.liveComponentCount(), 5u) << "four level parts and the hub";
    EXPECT_FALSE(rt.loadScene("Nowhere"));
}

// A root that asks to survive scene changes while its scene wakes leaves that scene's
// list of roots; the roots after it still wake.
struct SurvivesOnLoad : engine::Component {
    void awake() override { runtime().dontDestroyOnLoad(gameObject()); }
};

TEST(SceneLoad, ARootMovedToThePersistentObjectsWhileWakingSkipsNoOtherRoot) {
    Counter::awakes = 0;
    Runtime rt;
    rt.sceneRegistry().add("Start", [](engine::SceneBuild& b) {
        // Hub comes first on purpose. When it leaves the list, Backdrop moves into its place, and
        // a plain walk by index would go on to Logo and count one awake instead of two.
        b.scene().createObject("Hub").addComponent<SurvivesOnLoad>();
        b.scene().createObject("Backdrop").addComponent<Counter>();
        b.scene().createObject("Logo").addComponent<Counter>();
    });
    ASSERT_TRUE(rt.loadScene("Start"));
    EXPECT_EQ(Counter::awakes, 2);
    EXPECT_NE(rt.persistentScene().find("Hub"), nullptr);
    EXPECT_EQ(rt.scene().roots().size(), 2u);
}

TEST(SceneLoad, LoadRequestedDuringAFrameSwitchesAtItsEnd) {
    Runtime rt;
    registerScenes(rt);
    rt.loadScene("Menu");
    rt.scheduler().invoke(&rt, "go", 0.0f, [&] {
        rt.loadScene("Level");
        EXPECT_EQ(rt.scene().name(), "Menu");
    });
    rt.tick(0.02f);
    EXPECT_EQ(rt.scene().name(), "Level");
}

TEST(SceneLoad, BackgroundLoadReportsProgressAndWaitsForActivation) {
    Counter::awakes = 0;
    Runtime rt;
    registerScenes(rt);
    rt.loadScene("Menu");
    auto load = rt.loadSceneAsync("Level");
    ASSERT_TRUE(load);
    load->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 8; ++i) {
        rt.tick(0.02f);
        progress.push_back(load->progress());
    }
    // The builder and its four steps make five units, so one finished unit is 1/5.
    EXPECT_FLOAT_EQ(progress.front(), 0.2f) << "builder done, four steps to go";
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(rt.scene().name(), "Menu") << "not allowed to replace the scene yet";
    EXPECT_EQ(Counter::awakes, 1) << "the staged scene stays dormant";
    load->allowSceneActivation = true;
    rt.tick(0.02f);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(rt.scene().name(), "Level");
    // One from Menu plus the four parts; LevelRoot carries no Counter.
    EXPECT_EQ(Counter::awakes, 5);
}

}  // namespace
