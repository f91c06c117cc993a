/*
 * Checks how UI objects are refitted when the screen shape differs from the design one. A scene is
 * built around a camera of a chosen aspect, then an adapter is added inactive, given its list and
 * activated; activation measures the camera, stores a static multiplier and changes the listed
 * objects. adjustToScreen elements use that same multiplier when the runtime ticks, so the adapter
 * must be activated before the tick. The multiplier outlives a scene, so tests that depend on it
 * set it up first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "frontend/UIResolutionSet.h"
#include "frontend/adjustToScreen.h"

namespace {

using engine::GameObject;

// fmod keeps the sign of its input, so -30 stays -30, becomes 330 once 360 is added, and the outer
// fmod brings sums of 360 or more back into range. Angles a full turn apart then compare equal.
float normalisedDegrees(float d) { return std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f); }

// A scene whose tagged orthographic camera (size 5) has the given aspect, with three
// listed objects: a position on x, a rotation on z and a scale on x and y.
struct AdapterScene {
    engine::Runtime runtime;
    engine::Camera* camera;
    GameObject* moved;
    GameObject* turned;
    GameObject* scaled;

    explicit AdapterScene(float aspect, bool orthographic = true, bool withCamera = true) {
        // Both are static and would otherwise carry over from the previous case, hiding an adapter
        // that failed to set them.
        UIResolutionSet::Multiplier = 0.0f;
        UIResolutionSet::isDefaultResolution = false;
        if (withCamera) {
            GameObject& eye = runtime.createObject("UICam");
            eye.setTag("MainCamera");
            camera = &eye.addComponent<engine::Camera>();
            camera->orthographic = orthographic;
            camera->orthographicSize = 5.0f;
            camera->aspect = aspect;
        }
        moved = &runtime.createObject("Moved");
        moved->transform().setPosition({2.0f, 3.0f, 4.0f});
        turned = &runtime.createObject("Turned");
        turned->transform().setLocalEulerAngles({0.0f, 0.0f, -30.0f});
        scaled = &runtime.createObject("Scaled");
        scaled->transform().setLocalScale({0.8f, 0.8f, 0.8f});
    }
};

UIResolutionSet& addAdapter(AdapterScene& scene) {
    GameObject& o = scene.runtime.createObject("Resolution");
    o.setActive(false);  // wakes when activated, after its list is filled in
    auto& adapter = o.addComponent<UIResolutionSet>();
    adapter.DefaultRes = {1280.0f, 720.0f};
    adapter.UIObjects = {{scene.moved, TransformProperty::POSITION, Direction::X, 0.5f},
                         {scene.turned, TransformProperty::ROTATION, Direction::Z, 0.25f},
                         {scene.scaled, TransformProperty::SCALE, Direction::XY, 0.1f}};
    o.setActive(true);
    return adapter;
}

TEST(UIResolutionSet, AdaptsTheListedObjectsToTheScreenShape) {
    struct Case {
        const char* shape;
        float aspect;
        float current, multiplier;
        bool isDefault;
        float x, angle, scale;  // the adapted values
    };
    // The multiplier is the rounded current aspect over the rounded default one, 2.167 / 1.778 =
    // 1.2188 for 19.5:9. Off the default shape, each value becomes value * (multiplier - the
    // entry's fraction): x is 2 * (1.2188 - 0.5) = 1.4376, and the angle, read as 330 rather than
    // -30, is 330 * (1.2188 - 0.25) = 319.70. At 16:9 the values stay as they were, with no
    // fraction taken off.
    const Case cases[] = {
        {"16:9", 16.0f / 9.0f, 1.778f, 1.0f, true, 2.0f, 330.0f, 0.8f},
        {"19.5:9", 19.5f / 9.0f, 2.167f, 1.2187852f, false, 1.4375703f, 319.6991f, 0.8950281f},
        {"4:3", 4.0f / 3.0f, 1.333f, 0.7497188f, false, 0.4994376f, 164.9072f, 0.5197750f},
    };
    for (const Case& c : cases) {
        AdapterScene scene(c.aspect);
        UIResolutionSet& adapter = addAdapter(scene);
        EXPECT_FLOAT_EQ(adapter.defaultAspectRatio, 1.778f) << c.shape;
        EXPECT_FLOAT_EQ(adapter.currentAspectRatio, c.current) << c.shape;
        EXPECT_FLOAT_EQ(adapter.screenHeight, 10.0f) << c.shape;
        // The height is twice the orthographic size, and the width uses the aspect after rounding:
        // 21.67 for 19.5:9, where the raw ratio would give 21.667 and miss the tolerance.
        EXPECT_NEAR(adapter.screenWidth, 10.0f * c.current, 1e-4f) << c.shape;
        EXPECT_EQ(UIResolutionSet::isDefaultResolution, c.isDefault) << c.shape;
        EXPECT_NEAR(UIResolutionSet::Multiplier, c.multiplier, 1e-5f) << c.shape;
        const glm::vec3 p = scene.moved->transform().position();
        EXPECT_NEAR(p.x, c.x, 1e-4f) << c.shape;
        EXPECT_EQ(p.y, 3.0f) << c.shape;  // only the listed axis
        EXPECT_EQ(p.z, 4.0f) << c.shape;
        EXPECT_NEAR(normalisedDegrees(scene.turned->transform().localEulerAngles().z), c.angle, 1e-2f) << c.shape;
        const glm::vec3 s = scene.scaled->transform().localScale();
        EXPECT_NEAR(s.x, c.scale, 1e-4f) << c.shape;
        EXPECT_NEAR(s.y, c.scale, 1e-4f) << c.shape;
        EXPECT_EQ(s.z, 0.8f) << c.shape;
        // The helpers scale by the same figure.
        EXPECT_NEAR(UIResolutionSet::newPosX(2.0f), 2.0f * c.multiplier, 1e-4f) << c.shape;
        EXPECT_NEAR(UIResolutionSet::newScaleValue(3.0f), 3.0f * c.multiplier, 1e-4f) << c.shape;
        const glm::vec3 checked = UIResolutionSet::checkScale({1.0f, 2.0f, 3.0f});
        EXPECT_NEAR(checked.x, c.multiplier, 1e-5f) << c.shape;
        EXPECT_NEAR(checked.y, 2.0f * c.multiplier, 1e-5f) << c.shape;
        EXPECT_EQ(checked.z, 3.0f) << c.shape;
    }
}

TEST(UIResolutionSet, WithoutAnOrthographicCameraNothingIsMeasured) {
    for (bool withCamera : {false, true}) {
        AdapterScene scene(19.5f / 9.0f, /*orthographic=*/false, withCamera);
        // Must come after the scene, whose constructor zeroes the multiplier, and before the
        // adapter wakes, so that an unchanged 0.75 shows that nothing was written.
        UIResolutionSet::Multiplier = 0.75f;  // from an earlier scene
        addAdapter(scene);
        EXPECT_EQ(UIResolutionSet::Multiplier, 0.75f) << withCamera;
        EXPECT_EQ(scene.moved->transform().position().x, 2.0f) << withCamera;
    }
}

TEST(UIResolutionSet, RoundsToThreeDecimalsWithHalvesToEven) {
    struct Case {
        double value;
        float expected;
    };
    // 2.0625, 1.0625 and 1.1875 are exact in binary, so their thousandths are true halves.
    const Case cases[] = {
        {2.0625, 2.062f}, {1.1875, 1.188f}, {1.0625, 1.062f}, {16.0 / 9.0, 1.778f}, {4.0 / 3.0, 1.333f}};
    // 2.0625 is 2062.5 thousandths and goes down to the even 2062, while 1.1875 is 1187.5 and goes
    // up to 1188. Rounding halves up would give 2.063 for the first.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(UIResolutionSet::RoundTo3(c.value), c.expected) << c.value;
    // Floats near 1.778 lie about 1.2e-7 apart, so this compares two neighbouring values.
    EXPECT_TRUE(UIResolutionSet::Approximately(1.778f, 1.778f + 1e-7f));
    EXPECT_FALSE(UIResolutionSet::Approximately(1.778f, 1.779f));
    EXPECT_TRUE(UIResolutionSet::Approximately(0.0f, 0.0f));
}

TEST(adjustToScreen, StretchesByTheAdapterMultiplier) {
    struct Case {
        bool shouldScale, scalexy;
        glm::vec2 scale;  // x and y afterwards, from 2 and 2
    };
    const float m = 2.167f / 1.778f;
    // ShouldScale wins when both flags are set: only x is stretched then, and scalexy stretches y
    // too only on its own. The position's x is multiplied in all four cases.
    const Case cases[] = {
        {false, false, {2, 2}}, {true, false, {2 * m, 2}}, {false, true, {2 * m, 2 * m}}, {true, true, {2 * m, 2}}};
    for (const Case& c : cases) {
        AdapterScene scene(19.5f / 9.0f);
        addAdapter(scene);
        GameObject& o = scene.runtime.createObject("Wide");
        o.transform().setPosition({3.0f, 1.0f, 0.0f});
        o.transform().setLocalScale({2.0f, 2.0f, 2.0f});
        auto& adjust = o.addComponent<adjustToScreen>();
        adjust.ShouldScale = c.shouldScale;
        adjust.scalexy = c.scalexy;
        scene.runtime.tick(0.02f);
        EXPECT_NEAR(o.transform().position().x, 3.0f * m, 1e-4f);
        EXPECT_EQ(o.transform().position().y, 1.0f);
        EXPECT_NEAR(o.transform().localScale().x, c.scale.x, 1e-4f) << c.shouldScale << c.scalexy;
        EXPECT_NEAR(o.transform().localScale().y, c.scale.y, 1e-4f) << c.shouldScale << c.scalexy;
        EXPECT_EQ(o.transform().localScale().z, 2.0f);
    }
}

TEST(adjustToScreen, BeforeAnyAdapterHasRunTheElementStaysPut) {
    engine::Runtime runtime;
    // Zero is the state before an adapter has measured the screen. Multiplying by it would
    // collapse x and the scale to 0, so the element has to skip the adjustment even with
    // ShouldScale on.
    UIResolutionSet::Multiplier = 0.0f;
    GameObject& o = runtime.createObject("Wide");
    o.transform().setPosition({3.0f, 1.0f, 0.0f});
    o.addComponent<adjustToScreen>().ShouldScale = true;
    runtime.tick(0.02f);
    EXPECT_EQ(o.transform().position(), glm::vec3(3.0f, 1.0f, 0.0f));
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1.0f));
}

}  // namespace
