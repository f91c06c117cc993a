/*
 * Runs a real physics world and checks how solid bodies meet. Most tests build a PhysicsScene,
 * advance it in steps of 0.02 s and then compare poses, speeds or the shared log that the Reports
 * components write to. Which object hears of a contact, and in what order, is read from that log,
 * so the order of its lines matters. Three parameterised suites repeat one scenario over body
 * kinds, collider shapes and friction settings. The bounds, mesh data and ray tests take no step
 * at all and ask about the scene just as it was built.
 */
#include <stdexcept>

#include "PhysicsTestSupport.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;
using namespace physics_test;
using Log = std::vector<std::string>;

namespace {

// A 40 x 1 x 40 slab whose top is at y = 0.
GameObject& ground(PhysicsScene& s) { return s.box("ground", {0, -0.5f, 0}, {40, 1, 40}); }

TEST(Collision, LandingReportsOneEnterWithContactsToBothSides) {
    PhysicsScene s;
    Log log;
    auto& floor = ground(s);
    auto& reportsFloor = floor.addComponent<Reports>(log);
    auto& ball = s.ball("ball", {0, 2, 0}, 0.5f);
    auto& reportsBall = ball.addComponent<Reports>(log);
    // 200 steps make 4 s, while the fall takes about half a second. A contact that came and went
    // while the ball settled would add further lines to the log.
    s.steps(200);  // lands, settles and rests

    // An assertion that stops the test, because the calls to front() below need at least one
    // collision on each side. It also fixes the order: the ground hears of the contact before the
    // ball.
    ASSERT_EQ(log, (Log{"ground hit ball", "ball hit ground"}));
    const Collision& hit = reportsBall.collisions.front();
    EXPECT_EQ(hit.collider, floor.getComponent<BoxCollider>());
    EXPECT_EQ(hit.gameObject, &floor);
    // The ground was made without a mass and so has no Rigidbody; the collision must say so with a
    // null pointer.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.thisCollider, ball.getComponent<SphereCollider>());
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& p : hit.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_NEAR(p.point.x, 0.0f, 0.05f);
    }
    // About sqrt(2 g h) for the 1.5 m drop, ground minus ball: upwards for the ball.
    EXPECT_NEAR(hit.relativeVelocity.y, 5.4f, 0.3f);

    const Collision& seen = reportsFloor.collisions.front();
    EXPECT_EQ(seen.gameObject, &ball);
    EXPECT_EQ(seen.rigidbody, &body(ball));
    EXPECT_NEAR(seen.contacts.front().normal.y, -1.0f, 1e-3f);
    // Each side gets the relative velocity from its own point of view, so the two y parts must
    // cancel out.
    EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-5f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

// A cart with two wheels on children: only the low one touches. The report goes to
// the body's object and names the child collider that touched.
TEST(Collision, CompoundBodiesReportTheChildColliderToTheBodysObject) {
    PhysicsScene s;
    Log log;
    ground(s).addComponent<Reports>(log);
    auto& cart = s.object("cart", {0, 1.5f, 0});
    auto& rb = cart.addComponent<Rigidbody>();
    // The low ball starts with its centre at y = 1.5 - 0.5 = 1 and the high one at y = 2. Without
    // the frozen rotation the cart could tip over its only support and bring the high ball down as
    // well, which would add a second contact.
    rb.setConstraints(RigidbodyConstraints::FreezeRotation);
    cart.addComponent<Reports>(log);
    auto& low = cart.createChild("low");
    low.transform().setLocalPosition({-1, -0.5f, 0});
    low.addComponent<SphereCollider>().setRadius(0.5f);
    // This component is here to stay silent. The expected log has no line starting with "low", so
    // a collision goes to the object that carries the body and not to the child, while the ground
    // still names the child it touched.
    low.addComponent<Reports>(log);
    auto& high = cart.createChild("high");
    high.transform().setLocalPosition({1, 0.5f, 0});
    high.addComponent<SphereCollider>().setRadius(0.5f);
    s.steps(100);

    EXPECT_EQ(log, (Log{"ground hit low", "cart hit ground"}));
    auto& reports = *cart.getComponent<Reports>();
    ASSERT_EQ(reports.collisions.size(), 1u);
    EXPECT_EQ(reports.collisions[0].thisCollider, low.getComponent<SphereCollider>());
    EXPECT_EQ(low.getComponent<SphereCollider>()->attachedRigidbody(), &rb);
    EXPECT_NEAR(low.transform().position().y, 0.5f, 0.02f);
}

struct PairCase {
    const char* name;
    bool kinematic;  // the mover is a kinematic body, else a dynamic one
    bool expectReport;
};

class BodyKindTest : public ::testing::TestWithParam<PairCase> {};

// Only pairs with a dynamic body collide; a kinematic body against scenery does not.
TEST_P(BodyKindTest, CollisionsNeedADynamicBody) {
    PhysicsScene s;
    Log log;
    s.box("wall", {0, 0, 0}, {1, 4, 4}).addComponent<Reports>(log);
    auto& mover = s.box("mover", {-3, 0, 0}, {1, 1, 1}, 1.0f);
    body(mover).setUseGravity(false);
    body(mover).setIsKinematic(GetParam().kinematic);
    for (int i = 0; i < 40; ++i) {
        // Both kinds of mover cover 0.1 m a step, the dynamic one through 5 m/s * 0.02 s. The near
        // faces meet at x = -1, after 20 steps, so a kinematic mover, which nothing stops, spends
        // the rest of the loop inside the wall and must still report nothing.
        if (GetParam().kinematic) mover.transform().setPosition({-3.0f + 0.1f * static_cast<float>(i), 0, 0});
        body(mover).setVelocity({5, 0, 0});
        s.steps(1);
    }
    EXPECT_EQ(!log.empty(), GetParam().expectReport) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, BodyKindTest,
                         ::testing::Values(PairCase{"dynamic", false, true}, PairCase{"kinematic", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Collision, IgnoredLayerPairsPassThroughEachOther) {
    PhysicsScene s;
    Log log;
    auto& floor = ground(s);
    floor.setLayer(9);
    floor.addComponent<Reports>(log);
    auto& ball = s.ball("ball", {0, 2, 0}, 0.5f);
    ball.setLayer(8);
    // Set as (8, 9) and read back as (9, 8): the setting belongs to the pair, whichever layer is
    // named first.
    s.world.setLayersCollide(8, 9, false);
    EXPECT_FALSE(s.world.layersCollide(9, 8));
    s.steps(60);
    // Free fall over 60 steps, or 1.2 s, is about 7 m. Below -3 the ball has left the slab, whose
    // underside is at y = -1, well behind.
    EXPECT_LT(ball.transform().position().y, -3.0f);
    EXPECT_TRUE(log.empty());
}

TEST(Collision, SwitchingSceneryOffUnderARestingBodyLetsItFall) {
    PhysicsScene s;
    auto& floor = ground(s);
    auto& ball = s.ball("ball", {0, 0.5f, 0}, 0.5f);
    s.steps(300);
    // The ball has to be asleep for the test to mean anything: a sleeping body is not simulated,
    // so it falls only if switching the floor off wakes it.
    ASSERT_TRUE(body(ball).isSleeping());
    floor.getComponent<BoxCollider>()->setEnabled(false);
    // 0.6 s of falling is about 1.8 m, which takes the ball from 0.5 to roughly -1.3.
    s.steps(30);
    EXPECT_LT(ball.transform().position().y, -0.5f);
}

struct ShapeCase {
    const char* name;
    glm::vec3 scale;
    float restingHeight;  // of the object's origin above the ground
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*make)(GameObject&);
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Each kind of collider, on a body and scaled with its object, rests at its true size.
TEST_P(ShapeTest, BodiesRestAtTheirScaledSize) {
    const ShapeCase& c = GetParam();
    PhysicsScene s;
    ground(s);
    auto& o = s.object(c.name, {0, 4, 0});
    o.transform().setLocalScale(c.scale);
    // The scale is set first, then the collider is added and the body last. The shape therefore
    // has to take up a scale that was there before it, and the body a collider that was there
    // before it.
    c.make(o);
    auto& rb = o.addComponent<Rigidbody>();
    rb.setConstraints(RigidbodyConstraints::FreezeRotation);
    s.steps(150);
    EXPECT_NEAR(o.transform().position().y, c.restingHeight, 0.02f) << c.name;
}

// The resting height is the distance from the object's origin down to its lowest point after
// scaling. A unit box scaled by 2 in y gives 2 / 2 = 1, and a sphere of radius 0.5 scaled by 2
// gives 1. The cylinder rests at its radius, 0.4, because its axis lies flat when nothing has
// turned it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"Box", {1, 2, 1}, 1.0f, [](GameObject& o) { o.addComponent<BoxCollider>(); }},
                      ShapeCase{"OffsetBox",
                                {1, 1, 1},
                                1.5f,
                                [](GameObject& o) {
                                    // The box's centre is 1 below the origin and its half height
                                    // is 0.5, so the origin comes to rest at 1.5.
                                    o.addComponent<BoxCollider>().setCenter({0, -1, 0});
                                }},
                      ShapeCase{"Sphere", {2, 2, 2}, 1.0f, [](GameObject& o) { o.addComponent<SphereCollider>(); }},
                      ShapeCase{"Capsule", {1, 1, 1}, 1.0f, [](GameObject& o) { o.addComponent<CapsuleCollider>(); }},
                      ShapeCase{"CylinderOnItsSide",
                                {1, 1, 1},
                                0.4f,
                                [](GameObject& o) { o.addComponent<CylinderCollider>().setRadius(0.4f); }},
                      ShapeCase{"ConvexMesh",
                                {3, 1, 1},
                                0.5f,
                                [](GameObject& o) {
                                    // A pyramid of height 1 with its base at y = -0.5: two
                                    // triangles for the base, four for the sides. The scale of 3
                                    // is along x only and must leave the resting height at 0.5.
                                    o.addComponent<MeshCollider>().setMesh(
                                        {{-0.5f, -0.5f, -0.5f},
                                         {0.5f, -0.5f, -0.5f},
                                         {0.5f, -0.5f, 0.5f},
                                         {-0.5f, -0.5f, 0.5f},
                                         {0, 0.5f, 0}},
                                        {0, 1, 2, 0, 2, 3, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4});
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Collision, BoundsFollowTheObjectsPoseAndScale) {
    PhysicsScene s;
    auto& parent = s.object("parent", {10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto& o = parent.createChild("box");
    o.transform().setLocalPosition({1, 0, 0});
    o.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    auto& box = o.addComponent<BoxCollider>();
    box.setSize({4, 1, 1});
    box.setCenter({0.5f, 0, 0});
    // Read without a step in between, so the bounds must already reflect every setter called
    // above.
    const Aabb b = box.bounds();
    // Centre at 10 + 2 * 1 along x, the box's length now upright and doubled.
    EXPECT_NEAR(b.center().x, 12.0f, 1e-4f);
    // The centre offset of 0.5 along the box's own x points up after the quarter turn, and the
    // parent's scale doubles it to 1.
    EXPECT_NEAR(b.center().y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 8.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);
}

struct FrictionCase {
    const char* name;
    float groundFriction;
    glm::vec3 anisotropy;  // of the sliding block
    glm::vec3 push;
    // True if the block still has more than half of its pushed speed after 100 steps.
    bool slidesOn;
};

class FrictionTest : public ::testing::TestWithParam<FrictionCase> {};

// A pair meets at the product of its frictions; anisotropic friction lets a block
// (a wheel on its rail) slide along one of its axes and grip along the others.
TEST_P(FrictionTest, BlocksSlideOrStopByTheirFriction) {
    const FrictionCase& c = GetParam();
    PhysicsScene s;
    ground(s).getComponent<BoxCollider>()->setFriction(c.groundFriction);
    auto& block = s.box("block", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    block.getComponent<BoxCollider>()->setAnisotropicFriction(c.anisotropy);
    // Lets the block settle into contact with the ground before it is pushed.
    s.steps(10);
    body(block).setVelocity(c.push);
    s.steps(100);
    // The push is 3 m/s in each case, so the line is drawn at 1.5 m/s after 2 s. A block that
    // keeps its speed travels about 6 m and is still on the slab, which reaches 20 m from the
    // centre.
    EXPECT_EQ(glm::length(body(block).velocity()) > 0.5f * glm::length(c.push), c.slidesOn) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Frictions, FrictionTest,
    ::testing::Values(FrictionCase{"DefaultStops", Collider::kDefaultFriction, {1, 1, 1}, {3, 0, 0}, false},
                      FrictionCase{"FrictionlessGroundSlides", 0.0f, {1, 1, 1}, {3, 0, 0}, true},
                      FrictionCase{"SlidesAlongItsFreeAxis", 1.0f, {0, 1, 1}, {3, 0, 0}, true},
                      FrictionCase{"GripsAcrossIt", 1.0f, {0, 1, 1}, {0, 0, 3}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A sled with a greased runner and a dry one: the dry one still brakes it.
TEST(Collision, CompoundChildrenKeepTheirOwnFriction) {
    for (bool bothGreased : {true, false}) {
        PhysicsScene s;
        ground(s);
        auto& sled = s.object("sled", {0, 0.5f, 0});
        auto& rb = sled.addComponent<Rigidbody>();
        for (float x : {-1.0f, 1.0f}) {
            auto& runner = sled.createChild("runner");
            runner.transform().setLocalPosition({x, 0, 0});
            auto& box = runner.addComponent<BoxCollider>();
            // The left runner is greased in both passes, the right one only in the first. If a
            // single friction stood for the whole body, the second pass could not differ because
            // of one runner alone.
            if (x < 0.0f || bothGreased) box.setFriction(0.0f);
        }
        s.steps(10);
        rb.setVelocity({0, 0, 3});
        s.steps(100);
        EXPECT_EQ(rb.velocity().z > 2.0f, bothGreased);
    }
}

TEST(Collision, BallsRestOnAStaticMesh) {
    PhysicsScene s;
    auto& floor = s.object("floor", {0, 0, 0});
    auto& mesh = floor.addComponent<MeshCollider>();
    // A square of 20 by 20 split along the diagonal from vertex 0 to vertex 2. Both triangles are
    // wound so that the cross product of their edges, taken in index order, points up.
    mesh.setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    auto& ball = s.ball("ball", {0.3f, 1, 0.2f}, 0.5f);
    s.steps(150);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    // It stays on the surface rolling across the edge between the two triangles.
    body(ball).setVelocity({4, 0, -4});
    s.steps(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST(Collision, BadMeshDataIsRefusedAndTheOldMeshKept) {
    PhysicsScene s;
    auto& mesh = s.object("floor", {0, 0, 0}).addComponent<MeshCollider>();
    mesh.setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    // Declared with auto, so this is a copy and not a reference; otherwise the last check could
    // compare the mesh with itself.
    const auto kept = mesh.mesh();
    // Two indices do not make a whole triangle.
    EXPECT_THROW(mesh.setMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}), std::invalid_argument);
    // Index 3 is one past the last of three vertices.
    EXPECT_THROW(mesh.setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}), std::invalid_argument);
    EXPECT_EQ(mesh.mesh(), kept);
}

TEST(Collision, RaysFindTheNearestSolidColliderOnTheAskedLayers) {
    PhysicsScene s;
    auto& zone = s.box("zone", {3, 0, 0}, {1, 4, 4});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    auto& wall = s.box("wall", {10, 0, 0}, {2, 4, 4});
    auto& cart = s.object("cart", {20, 0, 0});
    auto& rb = cart.addComponent<Rigidbody>();
    rb.setIsKinematic(true);
    auto& side = cart.createChild("side");
    side.transform().setLocalPosition({0, 0, 3});
    side.addComponent<BoxCollider>();

    // The direction has length 2, yet the distance must come out as 9, the near face of the wall
    // at 10 - 1. Distances are thus in world units and not in multiples of the direction. The
    // trigger at x = 3 is nearer and gets passed over.
    auto hit = s.world.raycast({0, 0, 0}, {2, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall.getComponent<BoxCollider>());
    EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 9.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);

    // The last argument lets triggers count, so the same line now ends at the zone.
    hit = s.world.raycast({0, 0, 0}, {1, 0, 0}, PhysicsWorld::kNoLimit, kAllLayers, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, zone.getComponent<BoxCollider>());

    wall.setLayer(4);
    // The mask has every bit set except that of layer 4, the wall's. The box hit sits on a child,
    // and the hit must still name the body on its parent.
    hit = s.world.raycast({20, 0, -10}, {0, 0, 1}, 100.0f, ~(1u << 4));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, side.getComponent<BoxCollider>());
    EXPECT_EQ(hit->rigidbody, &rb);
    // With the trigger skipped and the wall masked out nothing is left on this line, as the cart's
    // box sits 3 to the side. The next ray may see the wall but stops at 5, short of its face at
    // 9.
    EXPECT_FALSE(s.world.raycast({0, 0, 0}, {1, 0, 0}, 100.0f, ~(1u << 4)));
    EXPECT_FALSE(s.world.raycast({0, 0, 0}, {1, 0, 0}, 5.0f));
}

}  // namespace
