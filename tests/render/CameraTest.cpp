/*
 * Checks the camera's projection, its picking rays, its rules for what is drawn and the choice of
 * the main camera. The tests share a fixture that makes cameras with an 800 by 600 picture, so
 * expected screen positions follow from that size: the centre is (400, 300) and the top right
 * corner (800, 600). Points are projected or turned back into rays, and distances, layers and
 * boxes are put to the culling questions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"

namespace {

using namespace engine;

// GoogleTest builds a new fixture for each test, so cameras of one test are not found by
// Camera::main in another.
class CameraTest : public ::testing::Test {
protected:
    Camera& makeCamera(const std::string& name, glm::vec3 position = {0, 0, 0}) {
        GameObject& o = runtime.createObject(name);
        o.transform().setLocalPosition(position);
        Camera& c = o.addComponent<Camera>();
        c.setPixelSize({800, 600});
        return c;
    }
    Runtime runtime;
};

TEST_F(CameraTest, LooksAlongForwardWithRightOnTheRightAndUpAbove) {
    Camera& cam = makeCamera("Eye", {1, 2, 3});
    // Ten units straight ahead of the eye at (1, 2, 3): x and y land on the picture's centre, and
    // z is the distance along the view, not a 0 to 1 depth.
    const glm::vec3 ahead = cam.worldToScreenPoint({1, 2, 13});
    EXPECT_NEAR(ahead.x, 400.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 300.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(cam.worldToScreenPoint({2, 2, 13}).x, 400.0f);  // +X is to the right
    EXPECT_GT(cam.worldToScreenPoint({1, 3, 13}).y, 300.0f);  // +Y is up (origin bottom-left)
    EXPECT_LT(cam.worldToScreenPoint({1, 2, -7}).z, 0.0f);    // behind

    // Turned 90 degrees about Y, forward becomes +X.
    cam.transform().setLocalEulerAngles({0, 90, 0});
    // From the eye at (1, 2, 3) this point is 10 along +X, so it is centred again after the turn.
    const glm::vec3 turned = cam.worldToScreenPoint({11, 2, 3});
    EXPECT_NEAR(turned.x, 400.0f, 1e-3f);
    EXPECT_NEAR(turned.z, 10.0f, 1e-4f);
}

TEST_F(CameraTest, FieldOfViewAndOrthographicSizeSpanThePicture) {
    Camera& cam = makeCamera("Eye");
    cam.fieldOfView = 60.0f;
    // The field of view is vertical, so half of 60 degrees reaches the top edge: 10 * tan(30) is
    // about 5.77. The side edge is 800/600 times that, about 7.70.
    const float d = 10.0f, edge = d * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(cam.worldToScreenPoint({0, edge, d}).y, 600.0f, 1e-2f);
    EXPECT_NEAR(cam.worldToScreenPoint({edge * 800.0f / 600.0f, 0, d}).x, 800.0f, 1e-2f);

    cam.orthographic = true;
    cam.orthographicSize = 5.0f;
    // The orthographic size is half the height: 5 up and 5 * 800/600 = 6.67 across reach the
    // corner, whatever the depth of 50.
    const glm::vec3 corner = cam.worldToScreenPoint({5.0f * 800.0f / 600.0f, 5.0f, 50.0f});
    EXPECT_NEAR(corner.x, 800.0f, 1e-2f);
    EXPECT_NEAR(corner.y, 600.0f, 1e-2f);
    // A fixed aspect wins over the picture's.
    cam.aspect = 1.0f;
    // With aspect 1 the half width equals the half height, so x = 5 is already at the right edge.
    EXPECT_NEAR(cam.worldToScreenPoint({5.0f, 0, 50}).x, 800.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenPointsTurnBackIntoRays) {
    Camera& cam = makeCamera("Eye", {0, 5, 0});
    cam.transform().setLocalEulerAngles({20, 30, 0});
    const Ray centre = cam.screenPointToRay({400, 300});
    EXPECT_NEAR(glm::dot(centre.direction, cam.transform().forward()), 1.0f, 1e-4f);
    const glm::vec3 target{3, 1, 9};
    // Projecting the target and casting a ray through the resulting pixel must lead back to it; a
    // dot product of 1 means both unit directions agree.
    const Ray r = cam.screenPointToRay(glm::vec2(cam.worldToScreenPoint(target)));
    EXPECT_NEAR(glm::dot(r.direction, glm::normalize(target - r.origin)), 1.0f, 1e-4f);
}

TEST_F(CameraTest, LayerCullDistancesZeroMeansTheFarPlane) {
    Camera& cam = makeCamera("Eye");
    cam.farClipPlane = 1000.0f;
    std::array<float, Camera::kLayerCount> d{};
    for (int layer : {8, 9, 10, 11}) d[layer] = 200.0f;
    d[12] = 5000.0f;  // beyond the far plane: the far plane still ends it
    cam.setLayerCullDistances(d);
    struct Case {
        int layer;
        float distance;
        bool drawn;
    };
    // The limit itself is still drawn (200.0 on layer 8). Layer 0 has no distance of its own and
    // ends at the far plane, 1000, as does layer 12 despite its 5000. Layer -1 must not index the
    // array.
    const Case cases[] = {{8, 199.0f, true},   {8, 200.0f, true},    {11, 200.5f, false}, {0, 999.0f, true},
                          {0, 1001.0f, false}, {12, 1001.0f, false}, {-1, 10.0f, true},   {31, 10.0f, true}};
    for (const auto& c : cases) EXPECT_EQ(cam.drawsAtDistance(c.layer, c.distance), c.drawn) << c.layer;

    // Every layer but 5 stays in the mask. Layer 32 lies past its 32 bits and counts as not drawn.
    cam.cullingMask = ~(1u << 5);
    EXPECT_FALSE(cam.drawsLayer(5));
    EXPECT_TRUE(cam.drawsLayer(4));
    EXPECT_FALSE(cam.drawsLayer(32));
}

TEST_F(CameraTest, FrustumKeepsWhatIsInFrontAndWithinReach) {
    Camera& cam = makeCamera("Eye");
    cam.farClipPlane = 100.0f;
    const Frustum f(cam.viewProjectionMatrix());
    // A box 2 units wide around `c`, so the one at z = 100.5 spans 99.5 to 101.5.
    auto box = [](glm::vec3 c) { return Bounds{c - glm::vec3(1), c + glm::vec3(1)}; };
    EXPECT_TRUE(f.intersects(box({0, 0, 20})));
    EXPECT_TRUE(f.intersects(box({0, 0, 100.5f})));  // straddles the far plane
    EXPECT_FALSE(f.intersects(box({0, 0, -20})));
    EXPECT_FALSE(f.intersects(box({0, 0, 150})));
    EXPECT_FALSE(f.intersects(box({200, 0, 20})));
    // The distance goes to the nearest face, 20 - 1 = 19, and is 0 for a point inside.
    EXPECT_FLOAT_EQ(distanceToBounds({0, 0, 0}, box({0, 0, 20})), 19.0f);
    EXPECT_FLOAT_EQ(distanceToBounds({0, 0, 20}, box({0, 0, 20})), 0.0f);
}

TEST_F(CameraTest, MainIsTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::main(runtime), nullptr);
    Camera& first = makeCamera("First");
    EXPECT_EQ(Camera::main(runtime), &first);
    Camera& tagged = makeCamera("Tagged");
    tagged.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(runtime), &tagged);
    tagged.setEnabled(false);
    // A disabled camera loses its claim despite the tag, and an untagged one steps in.
    EXPECT_EQ(Camera::main(runtime), &first);
    first.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(runtime), nullptr);
}

}  // namespace
