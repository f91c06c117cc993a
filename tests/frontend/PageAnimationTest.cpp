#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ButtonAnims.h"
#include "frontend/MoveUIBase.h"

namespace {

using engine::GameObject;

constexpr float kStep = 0.05f;

// A page with animated elements, run in steps of 0.05 s.
struct Page {
    engine::Runtime runtime;
    GameObject* root = &runtime.createObject("Page");

    // An element at `at`, its settings made before it wakes (as a scene builder does).
    MoveUIBase& element(const char* name, glm::vec3 at, const std::function<void(MoveUIBase&)>& set,
                        bool text = false) {
        GameObject& o = root->createChild(name);
        o.setActive(false);
        o.transform().setPosition(at);
        if (text) {
            o.addComponent<engine::Text>();
        } else {
            o.addComponent<engine::Image>();
        }
        auto& m = o.addComponent<MoveUIBase>();
        set(m);
        o.setActive(true);
        return m;
    }
    ButtonAnims& animator(bool onStart = false) {
        auto& a = root->addComponent<ButtonAnims>();
        a.mb_IsOnStart = onStart;
        return a;
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) runtime.tick(kStep);
    }
    static float x(const MoveUIBase& m) { return m.transform().position().x; }
    static float y(const MoveUIBase& m) { return m.transform().position().y; }
    static float alpha(const MoveUIBase& m) { return m.gameObject().getComponent<engine::Graphic>()->alpha(); }
};

TEST(ButtonAnims, SlidesInWithDelayAndDurationAndOutByOneUnit) {
    Page page;
    MoveUIBase& fromLeft = page.element("FromLeft", {100, 50, 0}, [](MoveUIBase& m) {
        m.xDir = m.left = true;
        m.addValue = 10;
        m.time = 1.0f;
        m.delay = 0.5f;
        m.revdelay = 0.2f;
    });
    MoveUIBase& fromAbove = page.element("FromAbove", {0, 40, 0}, [](MoveUIBase& m) {
        m.yDir = m.up = true;
        m.addValue = 20;
        m.time = 0.5f;
    });
    MoveUIBase& defaults = page.element("Defaults", {7, 0, 0}, [](MoveUIBase& m) { m.xDir = true; });
    // Placed away from home on creation.
    EXPECT_FLOAT_EQ(Page::x(fromLeft), 90.0f);
    EXPECT_FLOAT_EQ(fromLeft._val, 100.0f);
    EXPECT_FLOAT_EQ(Page::y(fromAbove), 60.0f);
    EXPECT_FLOAT_EQ(Page::x(defaults), 8.0f);  // distance 0 means 1
    EXPECT_FLOAT_EQ(defaults.time, 1.0f);

    ButtonAnims& anims = page.animator();
    page.run(kStep);  // the animator starts and collects its elements
    EXPECT_EQ(anims._buttons.size(), 3u);
    anims.CallAllAnims();
    page.run(0.5f);
    EXPECT_NEAR(Page::x(fromLeft), 90.0f, 1e-3f);   // still waiting
    EXPECT_NEAR(Page::y(fromAbove), 40.0f, 1e-3f);  // done after its 0.5 s
    page.run(0.5f);
    EXPECT_NEAR(Page::x(fromLeft), 95.0f, 1e-3f);  // half way, linear
    page.run(0.5f);
    EXPECT_NEAR(Page::x(fromLeft), 100.0f, 1e-3f);
    EXPECT_NEAR(Page::x(defaults), 7.0f, 1e-3f);

    anims.ReverseAll();
    page.run(0.2f);
    EXPECT_NEAR(Page::x(fromLeft), 100.0f, 1e-3f);  // its out delay
    page.run(1.0f);
    EXPECT_NEAR(Page::x(fromLeft), 99.0f, 1e-3f);   // one unit to the left
    EXPECT_NEAR(Page::y(fromAbove), 41.0f, 1e-3f);  // one unit up
    EXPECT_NEAR(Page::x(defaults), 8.0f, 1e-3f);    // one unit to the right
}

TEST(ButtonAnims, FadesInAndOut) {
    Page page;
    MoveUIBase& label = page.element(
        "Label", {0, 0, 0},
        [](MoveUIBase& m) {
            m.alphaFade = m.IsText = true;
            m.alphaVal = 0.8f;
            m.xDir = true;  // a fading element does not slide home
        },
        true);
    EXPECT_EQ(Page::alpha(label), 0.0f);  // a fading text starts transparent
    ButtonAnims& anims = page.animator(/*onStart=*/true);
    page.run(0.5f);  // starts in the first frame, and the fade runs from that frame on
    EXPECT_NEAR(Page::alpha(label), 0.8f * 0.5f / 0.9f, 0.01f);  // over time - 0.1 = 0.9 s
    page.run(0.5f);
    EXPECT_FLOAT_EQ(Page::alpha(label), 0.8f);
    EXPECT_NEAR(Page::x(label), 1.0f, 1e-4f);
    anims.ReverseAll();
    page.run(0.5f);
    EXPECT_NEAR(Page::alpha(label), 0.4f, 0.02f);  // to 0 over the full second
    page.run(0.55f);
    EXPECT_EQ(Page::alpha(label), 0.0f);
}

TEST(ButtonAnims, PopupScalesAndBackdrop) {
    Page page;
    MoveUIBase& pop = page.element("Pop", {0, 0, 0}, [](MoveUIBase& m) {
        m.popup = true;
        m.time = 0.5f;
    });
    pop._val = 0.25f;
    MoveUIBase& grow = page.element("Grow", {0, 0, 0}, [](MoveUIBase& m) {
        m.scaleF = true;
        m.time = 0.5f;
    });
    grow.transform().setLocalScale({0.5f, 0.5f, 1.0f});
    engine::Image& backdrop = page.root->createChild("Black").addComponent<engine::Image>();
    backdrop.setEnabled(false);
    ButtonAnims& anims = page.animator();
    anims.blackScreen = true;
    anims._blackTexture = &backdrop;
    page.run(kStep);
    anims.CallAllAnims();
    EXPECT_TRUE(backdrop.enabled());
    page.run(kStep);
    EXPECT_LT(pop.transform().localScale().x, 0.5f);  // starts from _val
    page.run(0.5f);
    EXPECT_NEAR(grow.transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(pop.transform().localScale().x, 1.0f, 1e-4f);  // back to its own size
    anims.ReverseAll();
    EXPECT_FALSE(backdrop.enabled());
    page.run(1.0f);
    EXPECT_NEAR(grow.transform().localScale().x, 1.0f, 1e-4f);  // scalings are not reversed
}

TEST(ButtonAnims, OutAnimationStopsAnEndlessIn) {
    Page page;
    MoveUIBase& m = page.element("Slide", {0, 0, 0}, [](MoveUIBase& e) {
        e.xDir = true;
        e.addValue = 10;
        e.time = 1.0f;
        e.loopType = MoveUILoopType::loop;
    });
    m.CallAnim();
    page.run(0.5f);
    m.ReverseAnim();
    page.run(2.0f);
    EXPECT_NEAR(Page::x(m), 1.0f, 1e-3f);
    page.run(0.3f);
    EXPECT_NEAR(Page::x(m), 1.0f, 1e-3f);  // the looping slide home no longer pulls at it
}

TEST(MoveUIBase, CallWithReverseGoesHomeThenOutAfterTimePlusOne) {
    Page page;
    MoveUIBase& m = page.element("Toast", {0, 0, 0}, [](MoveUIBase& e) {
        e.yDir = true;
        e.addValue = 5;
        e.time = 0.5f;
    });
    EXPECT_FLOAT_EQ(Page::y(m), -5.0f);
    m.CallWithReverse();
    page.run(0.5f);
    EXPECT_NEAR(Page::y(m), 0.0f, 1e-3f);
    page.run(1.0f);
    EXPECT_NEAR(Page::y(m), 0.0f, 1e-3f);  // out starts 1.5 s after the call
    page.run(0.55f);
    EXPECT_NEAR(Page::y(m), -1.0f, 1e-3f);
}

}  // namespace
