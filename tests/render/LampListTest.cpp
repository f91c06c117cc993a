/*
 * Checks which lamps are chosen to light a mesh, given its bounds. Lamps are created in a runtime
 * and remembered by pointer; a selection then gathers them into a fresh list and fills a set for
 * one box. Lamps that cannot reach the box are dropped, and the nearest win when there are more
 * than the set holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/LampList.h"
#include "engine/render/Light.h"

namespace {

using engine::Bounds;
using engine::LampSet;
using engine::Light;
using engine::LightType;

class LampListTest : public ::testing::Test {
protected:
    // Returns the light so a test can adjust it before select() gathers it.
    Light& lamp(glm::vec3 at, float range, LightType type = LightType::Point, float intensity = 1.0f) {
        auto& o = runtime_.scene().createObject("Lamp");
        o.transform().setLocalPosition(at);
        auto& l = o.addComponent<Light>(type, glm::vec3(1.0f), intensity);
        l.range = range;
        lights_.push_back(&l);
        return l;
    }
    LampSet select(const Bounds& box) {
        engine::LampList list;
        list.gather(lights_);
        LampSet set;
        list.select(box, set);
        return set;
    }

    // Owns the lights that `lights_` points to, so the pointers hold for the whole test.
    engine::Runtime runtime_{1};
    std::vector<Light*> lights_;
};

// A wide ground plane: its centre is far from the lamp, its edge is not.
const Bounds kGround{{-20.0f, -0.1f, -20.0f}, {20.0f, 0.1f, 20.0f}};

TEST_F(LampListTest, AMeshTakesTheLampsWhoseReachTouchesItsBoundsOnly) {
    lamp({18.0f, 1.0f, 18.0f}, 5.0f);             // over a corner: reaches
    lamp({30.0f, 1.0f, 0.0f}, 5.0f);              // 10 m beyond the edge: does not
    lamp({0.0f, 1.0f, 0.0f}, 5.0f, LightType::Directional);
    lamp({0.0f, 1.0f, 0.0f}, 5.0f, LightType::Point, 0.0f);  // switched off
    lamp({0.0f, 1.0f, 0.0f}, 0.0f);               // no reach
    const LampSet set = select(kGround);
    ASSERT_EQ(set.count, 1);
    EXPECT_EQ(glm::vec3(set.position[0]), glm::vec3(18.0f, 1.0f, 18.0f));
    // The fourth component is one over the range squared: 1 / (5 * 5).
    EXPECT_FLOAT_EQ(set.position[0].w, 1.0f / 25.0f);
    // From the corner lamp to this box is 17 along both x and z, about 24, far beyond its range of
    // 5.
    EXPECT_EQ(select(Bounds{{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}}).count, 0) << "nothing reaches a small box in the middle";
}

TEST_F(LampListTest, WithMoreLampsThanTheShaderTakesTheNearestWin) {
    // The ground ends at x = 20, so lamp k is 1 + k away from it; four more are made than fit.
    for (int k = 0; k < LampSet::kMax + 4; ++k) lamp({21.0f + static_cast<float>(k), 0.0f, 0.0f}, 40.0f);
    auto& spot = lamp({0.0f, 0.0f, 0.0f}, 10.0f, LightType::Spot);
    spot.spotAngle = 60.0f;
    const LampSet set = select(kGround);
    ASSERT_EQ(set.count, LampSet::kMax);
    EXPECT_EQ(set.colour[0].w, 2.0f) << "the spot inside the box comes first";
    // The cosine of half the spot angle: cos(30 degrees) = 0.866.
    EXPECT_NEAR(set.spot[0].w, 0.866f, 1e-3f);
    // Slot 0 went to the spot, so slot 1 holds the lamp at 21, slot 2 the one at 22, and so on.
    for (int k = 1; k < LampSet::kMax; ++k) EXPECT_FLOAT_EQ(set.position[k].x, 20.0f + static_cast<float>(k));
}

}  // namespace
