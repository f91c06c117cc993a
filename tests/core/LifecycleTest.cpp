/*
 * Pins the order in which a Runtime calls the hooks of components and systems: recorders append
 * labels to one shared log, which is compared with an expected list. Objects are set up first,
 * then tick advances one frame by a chosen time, and clearing the log in between limits a
 * comparison to one phase. The tick length matters, because a 0.02 tick brings one fixed step and
 * with it fixedUpdate. The later tests need no log and cover delayed destruction, lookup, messages
 * and work posted from another thread.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

using engine::Runtime;

// Records every hook it receives, tagged with its label, into a shared log.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}
    void awake() override { log_.push_back(label_ + ".awake"); }
    void onEnable() override { log_.push_back(label_ + ".onEnable"); }
    void start() override { log_.push_back(label_ + ".start"); }
    void update() override { log_.push_back(label_ + ".update"); }
    void fixedUpdate() override { log_.push_back(label_ + ".fixedUpdate"); }
    void lateUpdate() override { log_.push_back(label_ + ".lateUpdate"); }
    void onDisable() override { log_.push_back(label_ + ".onDisable"); }
    void onDestroy() override { log_.push_back(label_ + ".onDestroy"); }

private:
    // Only a reference is kept, so the log must outlive the component. The tests declare it before
    // the Runtime, which is therefore destroyed first.
    std::vector<std::string>& log_;
    std::string label_;
};

// Logs the non-component stages of the frame so the whole order can be pinned.
class StageRecorder : public engine::RuntimeSystem {
public:
    explicit StageRecorder(std::vector<std::string>& log) : log_(log) {}
    void beginFrame(Runtime&) override { log_.push_back("system.beginFrame"); }
    void physicsStep(Runtime&, float) override { log_.push_back("system.physicsStep"); }
    void endOfFrame(Runtime&) override { log_.push_back("system.endOfFrame"); }
    void render(Runtime&) override { log_.push_back("system.render"); }

private:
    std::vector<std::string>& log_;
};

TEST(Lifecycle, FrameOrderIsInputUpdatesFixedLateScheduledDestroyCommitRender) {
    std::vector<std::string> log;
    Runtime rt;
    StageRecorder stages(log);
    rt.addSystem(stages);
    auto& obj = rt.createObject("A");
    obj.addComponent<Recorder>(log, "a");
    // A delay of zero still queues the call: it runs in the next tick, after lateUpdate, and not
    // inside invoke.
    rt.scheduler().invoke(&obj, "call", 0.0f, [&] { log.push_back("timedCall"); });
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    log.clear();

    // Destruction is requested from a timed call, so onDisable and onDestroy must follow in the
    // same frame, after that call and before endOfFrame.
    rt.scheduler().invoke(&obj, "destroy", 0.0f, [&] { rt.destroy(obj); });
    rt.tick(0.02f);  // exactly one fixed step
    const std::vector<std::string> expected{
        "system.beginFrame", "a.start",  "a.update",     "a.fixedUpdate", "system.physicsStep",
        "a.lateUpdate",      "timedCall", "a.onDisable", "a.onDestroy",   "system.endOfFrame",
        "system.render"};
    EXPECT_EQ(log, expected);
}

TEST(Lifecycle, InactiveObjectWakesWhenActivatedAndSleepsWhenDeactivated) {
    std::vector<std::string> log;
    Runtime rt;
    auto& parent = rt.createObject("Parent");
    parent.setActive(false);
    auto& child = parent.createChild("Child");
    child.addComponent<Recorder>(log, "c");
    EXPECT_TRUE(log.empty()) << "nothing wakes under an inactive parent";
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    // Waking happens inside setActive itself, before any tick; start has to wait for the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.onEnable"}));
    rt.tick(0.01f);
    EXPECT_EQ(log.back(), "c.lateUpdate");
    log.clear();

    parent.setActive(false);
    rt.tick(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"c.onDisable"}));
    log.clear();
    parent.setActive(true);
    // A fixed step falling in this tick would log c.fixedUpdate as well and fail the comparison
    // below.
    rt.tick(0.01f);
    // Awake and start run once in a component's life.
    EXPECT_EQ(log, (std::vector<std::string>{"c.onEnable", "c.update", "c.lateUpdate"}));
}

TEST(Lifecycle, DisabledComponentIsAwakeButNotUpdated) {
    std::vector<std::string> log;
    Runtime rt;
    auto& obj = rt.createObject("A");
    auto& rec = obj.addComponent<Recorder>(log, "a");
    rec.setEnabled(false);
    // Drops the awake and onEnable logged by adding the component and whatever disabling it
    // logged.
    log.clear();
    rt.tick(0.001f);
    EXPECT_TRUE(log.empty());
    rec.setEnabled(true);
    rt.tick(0.001f);
    // The earlier tick did not use up start: it is held back until the first frame in which the
    // component is enabled.
    EXPECT_EQ(log, (std::vector<std::string>{"a.onEnable", "a.start", "a.update", "a.lateUpdate"}));
}

// Uses one per-frame hook only; the runtime stops visiting it for the others.
class LateOnly : public engine::Component {
public:
    LateOnly(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}
    void lateUpdate() override { log_.push_back(label_ + ".lateUpdate"); }

private:
    std::vector<std::string>& log_;
    std::string label_;
};

TEST(Lifecycle, HooksKeepTheirOrderWhileComponentsWithoutThemDropOut) {
    std::vector<std::string> log;
    Runtime rt;
    auto& obj = rt.createObject("A");
    obj.addComponent<Recorder>(log, "a");
    auto& late = obj.addComponent<LateOnly>(log, "l");
    auto& b = obj.addComponent<Recorder>(log, "b");
    rt.tick(0.02f);
    log.clear();
    // Disabled and enabled again, each joins the end of the per-frame order; the one
    // without an update still gets no update and keeps its late update.
    late.setEnabled(false);
    late.setEnabled(true);
    b.setEnabled(false);
    rt.tick(0.02f);
    // The late-update order goes from a, l, b to a, b, l when l is enabled again, and back to a,
    // l, b here when b rejoins at the end.
    b.setEnabled(true);
    log.clear();
    // Two frames are compared, so a component dropped from a hook's list during the first cannot
    // disturb the order of the second unnoticed.
    for (int i = 0; i < 2; ++i) rt.tick(0.02f);
    const std::vector<std::string> frame{"a.update",     "b.update",     "a.fixedUpdate",
                                         "b.fixedUpdate", "a.lateUpdate", "l.lateUpdate", "b.lateUpdate"};
    std::vector<std::string> expected = frame;
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(log, expected);
    // Leaving the list of an unused hook does not end a component's life, so LateOnly still
    // counts.
    EXPECT_EQ(rt.liveComponentCount(), 3u);
}

TEST(Lifecycle, DestroyingParentTakesChildrenAtEndOfFrame) {
    std::vector<std::string> log;
    Runtime rt;
    auto& parent = rt.createObject("Parent");
    parent.createChild("Child").addComponent<Recorder>(log, "c");
    // Only the parent is named, and destroy merely marks it: both objects can be found until the
    // tick ends, when the child's component gets its onDestroy too.
    rt.destroy(parent);
    EXPECT_NE(rt.find("Child"), nullptr) << "destruction waits for the end of the frame";
    rt.tick(0.01f);
    EXPECT_EQ(rt.find("Child"), nullptr);
    EXPECT_EQ(rt.find("Parent"), nullptr);
    EXPECT_EQ(log.back(), "c.onDestroy");
    EXPECT_EQ(rt.liveComponentCount(), 0u);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
    Runtime rt;
    auto& obj = rt.createObject("A");
    rt.destroy(obj, 1.0f);
    // 40 ticks of 0.02 make 0.8 seconds, short of the delay; the 20 after them bring it to 1.2,
    // past it.
    for (int i = 0; i < 40; ++i) rt.tick(0.02f);
    EXPECT_NE(rt.find("A"), nullptr);
    for (int i = 0; i < 20; ++i) rt.tick(0.02f);
    EXPECT_EQ(rt.find("A"), nullptr);
}

TEST(Lifecycle, FindByNameAndTagSkipsInactiveObjects) {
    Runtime rt;
    auto& a = rt.createObject("Train");
    a.setTag("Engine");
    auto& b = rt.createObject("Other");
    b.setTag("Engine");
    b.setActive(false);
    EXPECT_EQ(rt.find("Train"), &a);
    EXPECT_EQ(rt.find("Other"), nullptr);
    // The second argument lets the search return inactive objects; the tag search below has none
    // and leaves b out.
    EXPECT_EQ(rt.find("Other", true), &b);
    EXPECT_EQ(rt.findAllWithTag("Engine"), (std::vector<engine::GameObject*>{&a}));
    EXPECT_EQ(a.findChild("Missing"), nullptr);
    a.createChild("Body").createChild("Door");
    // A slash steps down one level, so the path names Door inside Body, relative to a and without
    // a's own name.
    ASSERT_NE(a.findChild("Body/Door"), nullptr);
    EXPECT_EQ(a.findChild("Body/Door")->name(), "Door");
}

TEST(Lifecycle, MessagesReachTheHandlersOfTheNamedObject) {
    struct Listener : engine::Component {
        std::string got;
        void awake() override {
            answerMessage("OnVideoDone", [this](const std::string& arg) { got = arg; });
        }
    };
    Runtime rt;
    auto& hub = rt.createObject("PluginManager");
    auto& listener = hub.addComponent<Listener>();
    // The handler was registered in awake, which ran during addComponent, so no tick is needed
    // first. The result tells whether a handler was found: an unknown message and an unknown
    // object both give false.
    EXPECT_TRUE(rt.sendMessage("PluginManager", "OnVideoDone", "reward"));
    EXPECT_EQ(listener.got, "reward");
    EXPECT_FALSE(rt.sendMessage("PluginManager", "Unknown", ""));
    EXPECT_FALSE(rt.sendMessage("Nobody", "OnVideoDone", ""));
}

TEST(Lifecycle, PostedWorkFromAnotherThreadRunsAtTheNextFrame) {
    Runtime rt;
    int ran = 0;
    // The thread is joined before ran is read, so the zero below shows that post only queues the
    // work, not that the thread was slow.
    std::thread([&] { rt.post([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    rt.tick(0.01f);
    EXPECT_EQ(ran, 1);
}

}  // namespace
