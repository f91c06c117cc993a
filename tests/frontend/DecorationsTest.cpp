/*
 * Checks the decorative animations by running them for a set time and comparing scale, colour,
 * text, position or angle with values worked out by hand. Stage holds the runtime: add attaches a
 * component with its settings already in place, and run advances time in fixed ticks of kStep.
 * Some components turn by a fixed angle per tick, so their expected angles depend on the tick
 * count and would shift if kStep changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ButtonScaleAnim.h"
#include "frontend/CenterBaseRotation.h"
#include "frontend/RotateObject.h"
#include "frontend/glowingA.h"
#include "frontend/loadRotater.h"
#include "frontend/rotateComponent.h"
#include "frontend/type3Script.h"
#include "frontend/valueToText.h"

namespace {

using engine::GameObject;

constexpr float kStep = 0.05f;

struct Stage {
    engine::Runtime runtime;
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest tick count. A quotient such as 0.3 / 0.05 may come out
        // just under 6 in floating point, and plain truncation would lose a tick.
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) runtime.tick(kStep);
    }
    // A component whose settings are made before it wakes.
    template <typename T>
    T& add(GameObject& o, const std::function<void(T&)>& set = {}) {
        const bool wasActive = o.activeSelf();
        // Attached to an inactive object, the component does not wake until the settings are made.
        // Restoring the earlier state leaves an object that was inactive as it was. Components
        // already on the object go through the same off and on.
        o.setActive(false);
        T& c = o.addComponent<T>();
        if (set) set(c);
        o.setActive(wasActive);
        return c;
    }
};

// The angle of a rotation about one axis, in degrees, in (-180, 180].
float angleAbout(const glm::quat& q, glm::vec3 axis) {
    // Picks a reference vector at right angles to the axis: x for the z axis, z for x or y. The
    // axis must be one of these unit axes. Turning by 90 degrees about z takes (1, 0, 0) to (0, 1,
    // 0); the cross product gives 1 along the axis and the dot product 0, so atan2 returns 90.
    const glm::vec3 v = glm::abs(axis.z) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    const glm::vec3 w = q * v;
    return glm::degrees(std::atan2(glm::dot(glm::cross(v, w), axis), glm::dot(v, w)));
}

TEST(Decorations, ButtonScaleAnimBreathesAndRestsWhenHidden) {
    Stage s;
    GameObject& o = s.runtime.createObject("Play");
    s.add<ButtonScaleAnim>(o);
    s.run(0.2f);
    EXPECT_NEAR(o.transform().localScale().x, 1.1f, 1e-4f);
    EXPECT_NEAR(o.transform().localScale().z, 1.1f, 1e-4f);
    s.run(0.2f);
    EXPECT_NEAR(o.transform().localScale().x, 1.0f, 1e-4f);
    s.run(0.1f);
    // Hidden part way through a cycle, so the scale must return to 1 within this call; no tick
    // runs before the next check.
    o.setActive(false);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1.0f));
    s.run(0.3f);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1.0f));  // stopped while hidden
}

TEST(Decorations, GlowingASwitchesColoursStartingWithTheSecond) {
    Stage s;
    GameObject& o = s.runtime.createObject("Glow");
    auto& image = o.addComponent<engine::Image>();
    const engine::UiColor one(1, 0, 0, 1), two(0, 0, 1, 1);
    s.add<glowingA>(o, [&](glowingA& g) {
        g._color1 = one;
        g._color2 = two;
    });
    // The colour changes every half second. The checks fall at 0.45, 0.55, 1.05 and 1.55 s, one
    // tick to either side of a change, so rounding in the summed time cannot tip them.
    s.run(0.45f);
    EXPECT_EQ(image.color(), engine::UiColor(1.0f));
    s.run(0.1f);
    EXPECT_EQ(image.color(), two);
    s.run(0.5f);
    EXPECT_EQ(image.color(), one);
    s.run(0.5f);
    EXPECT_EQ(image.color(), two);
}

TEST(Decorations, LoadRotaterSpinsCountsDotsAndFadesItsBackground) {
    Stage s;
    GameObject& spinner = s.runtime.createObject("Spinner");
    auto& label = s.runtime.createObject("Label").addComponent<engine::Text>();
    GameObject& back = s.runtime.createObject("Back");
    auto& backImage = back.addComponent<engine::Image>();
    // Set before the component wakes, because waking puts the alpha to 0 and this value is what
    // the fade has to end on.
    backImage.setAlpha(0.6f);
    s.add<loadRotater>(spinner, [&](loadRotater& r) {
        r.loadingText = &label;
        r.background = &back;
    });
    EXPECT_EQ(label.text(), "Loading.");
    EXPECT_EQ(backImage.alpha(), 0.0f);
    s.run(0.5f);  // ten frames
    // Three degrees a tick, clockwise, hence the negative sign.
    EXPECT_NEAR(angleAbout(spinner.transform().localRotation(), {0, 0, 1}), -30.0f, 1e-3f);
    struct Step {
        float at;
        const char* text;
    };
    // A dot every half second from 1 s on; past ten characters it starts again.
    const Step steps[] = {{0.95f, "Loading."}, {1.05f, "Loading.."}, {1.55f, "Loading..."}, {2.05f, "Loading...."},
                          {2.55f, "Loading."}, {3.05f, "Loading.."}, {3.55f, "Loading..."}};
    float now = 0.5f;
    for (const Step& step : steps) {
        // The times in the table count from the start, so only the difference is run: from 0.5 to
        // 0.95 is nine ticks.
        s.run(step.at - now);
        now = step.at;
        EXPECT_EQ(label.text(), step.text) << step.at;
        if (step.at == 2.05f) {
            EXPECT_NEAR(backImage.alpha(), 0.3f, 0.03f);
        }
    }
    EXPECT_NEAR(backImage.alpha(), 0.6f, 1e-4f);  // faded in to its own alpha by 3 s
}

TEST(Decorations, Type3ScriptPulsesTheIconAndRunsTheSparksRoundTheFrame) {
    Stage s;
    GameObject& holder = s.runtime.createObject("MoreGamesIcon");
    holder.transform().setPosition({10.0f, 5.0f, 0.0f});
    GameObject& icon = s.runtime.createObject("Icon");
    GameObject& one = s.runtime.createObject("Spark1");
    GameObject& two = s.runtime.createObject("Spark2");
    s.add<type3Script>(holder, [&](type3Script& t) {
        t.MGIcon = &icon;
        t._spark1 = &one;
        t._spark2 = &two;
        t.sparkMoveSpeed = 9.0f;  // replaced by 1 s when it starts
    });
    // The frame is placed from the holder's world position, with its base 0.9 below it. The holder
    // stands away from the origin so that a path that ignored its position would fail.
    const float x0 = 10.0f, y0 = 5.0f - 0.9f;
    s.run(1.0f);
    // The first spark reaches the left side at 1 s, its lower end at 1.5, the right side at 2.5
    // and the upper end there at 3, so a lap takes 3 s. The second is on the opposite side at 1 s
    // and at 2.5 s.
    EXPECT_NEAR(one.transform().position().x, x0 - 1.18f, 1e-3f);
    EXPECT_NEAR(two.transform().position().x, x0 + 1.13f, 1e-3f);
    EXPECT_NEAR(icon.transform().localScale().x, 0.7f, 0.02f);  // 0.7 -> 1 -> 0.7
    s.run(0.5f);
    EXPECT_NEAR(one.transform().position().y, y0 + 0.48f, 1e-3f);
    EXPECT_NEAR(icon.transform().localScale().y, 1.0f, 0.02f);
    s.run(1.0f);
    EXPECT_NEAR(one.transform().position().x, x0 + 1.13f, 1e-3f);
    EXPECT_NEAR(two.transform().position().x, x0 - 1.18f, 1e-3f);
    s.run(0.5f);
    EXPECT_NEAR(one.transform().position().y, y0 + 1.25f, 1e-3f);
    s.run(1.0f);  // and round again
    EXPECT_NEAR(one.transform().position().x, x0 - 1.18f, 1e-3f);
}

TEST(Decorations, RotationsTurnAsSet) {
    Stage s;
    GameObject& wheel = s.runtime.createObject("Wheel");
    // Two degrees a tick, not two a second: ten ticks give 20 degrees.
    s.add<RotateObject>(wheel, [](RotateObject& r) { r.speed = 2.0f; });
    GameObject& pendulum = s.runtime.createObject("Pendulum");
    s.add<RotateObject>(pendulum, [](RotateObject& r) {
        r.r_type = RotateObject::RotationType::Pendulum;
        r.axis = RotateObject::Axis::X;
        // The swing runs between -10 and 10 degrees and takes one second from end to end: 0 at 0.5
        // s, 10 at 1 s and -10 at 2 s.
        r.pendulum_dist = 10.0f;
    });
    GameObject& spin = s.runtime.createObject("Spin");
    s.add<rotateComponent>(spin, [](rotateComponent& r) {
        r.zz = 20.0f;
        r.speed = 1.0f;  // 20 * 1 * 0.05: one degree a frame
    });
    GameObject& table = s.runtime.createObject("Turntable");
    // Left at its own settings, which turn it about y by 5 degrees in half a second.
    s.add<CenterBaseRotation>(table);

    s.run(0.5f);  // ten frames
    EXPECT_NEAR(angleAbout(wheel.transform().localRotation(), {0, 0, 1}), 20.0f, 1e-3f);
    EXPECT_NEAR(angleAbout(pendulum.transform().localRotation(), {1, 0, 0}), 0.0f, 0.05f);  // mid swing
    EXPECT_NEAR(angleAbout(spin.transform().localRotation(), {0, 0, 1}), 10.0f, 1e-3f);
    EXPECT_NEAR(angleAbout(table.transform().localRotation(), {0, 1, 0}), 5.0f, 1e-3f);
    s.run(0.5f);
    EXPECT_NEAR(angleAbout(pendulum.transform().localRotation(), {1, 0, 0}), 10.0f, 0.05f);
    s.run(1.0f);
    EXPECT_NEAR(angleAbout(pendulum.transform().localRotation(), {1, 0, 0}), -10.0f, 0.05f);
}

TEST(Decorations, ValueToTextCountsUpToAHundredEasingOut) {
    Stage s;
    GameObject& o = s.runtime.createObject("Count");
    auto& text = o.addComponent<engine::Text>();
    s.add<valueToText>(o, [&](valueToText& v) {
        v.exampleInt = 20;
        v.txt = &text;
    });
    s.run(0.5f);
    EXPECT_EQ(text.text(), "80");  // 20 + 80 * (1 - 0.5^2)
    // Ends at 1.05 s, one tick past the end of the count, so the final value is reached and held
    // there.
    s.run(0.55f);
    EXPECT_EQ(text.text(), "100");
}

}  // namespace
