#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/paths/PathMover.h"
#include "engine/paths/WaypointPath.h"

namespace {

using engine::GameObject;
using engine::PathMover;
using engine::WaypointPath;

constexpr float kFrame = 0.1f;

struct PathScene {
    PathScene() {
        path = &runtime.scene().createObject("Path").addComponent<WaypointPath>();
        path->points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
        car = &runtime.scene().createObject("Car");
        mover = &car->addComponent<PathMover>();
        mover->path = path;
        mover->speed = 4.0f;
        runtime.tick(kFrame);
    }
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) runtime.tick(kFrame);
    }
    glm::vec3 at() const { return car->transform().position(); }
    engine::Runtime runtime;
    WaypointPath* path = nullptr;
    GameObject* car = nullptr;
    PathMover* mover = nullptr;
};

void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(PathMover, WaitsForStartThenFollowsTheLegsAtItsSpeedAndStopsAtTheEnd) {
    PathScene s;
    s.run(1.0f);
    expectNear(s.at(), {0, 0, 0});
    EXPECT_FALSE(s.mover->isMoving());

    s.mover->startMoving();
    s.run(2.0f);  // 8 units along the first leg
    expectNear(s.at(), {8, 0, 0});
    s.run(1.0f);  // round the corner: 2 units to it, 2 beyond
    expectNear(s.at(), {10, 0, 2});
    EXPECT_EQ(s.mover->nextPoint(), 2u);
    // Facing the way it goes: +Z after the corner.
    const glm::vec3 forward = s.car->transform().forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-3f);

    s.run(5.0f);
    expectNear(s.at(), {10, 0, 10});
    EXPECT_TRUE(s.mover->finished());
    EXPECT_FALSE(s.mover->isMoving());
    s.mover->startMoving();  // nothing left to drive
    EXPECT_FALSE(s.mover->isMoving());
}

TEST(PathMover, HoldsStillWhileGameTimeIsFrozenAndFollowsAMovedPath) {
    PathScene s;
    s.mover->startMoving();
    s.runtime.clock().setTimeScale(0.0f);
    s.run(1.0f);
    expectNear(s.at(), {0, 0, 0});
    s.runtime.clock().setTimeScale(1.0f);
    // The path is read in world space: moving its object moves where the car goes.
    s.path->transform().setPosition({0, 0, 100});
    s.run(1.0f);
    expectNear(s.at(), {0, 0, 4});
}

TEST(PathMover, LoopsBackToTheFirstPointAndSurvivesAPathOfOnePlace) {
    PathScene s;
    s.mover->loop = true;
    s.mover->startMoving();
    s.run(10.0f);  // 40 units: the 20-unit path, then 14.14 back to the start, 5.86 on
    EXPECT_TRUE(s.mover->isMoving());
    EXPECT_FALSE(s.mover->finished());
    expectNear(s.at(), {5.858f, 0, 0});

    s.path->points = {{3, 0, 3}, {3, 0, 3}};
    s.run(2.0f);  // must not spin for ever on a path with no length
    expectNear(s.at(), {3, 0, 3});
}

TEST(PathMover, RemovedMidwayLeavesTheObjectWhereItStood) {
    PathScene s;
    s.mover->startMoving();
    s.run(1.0f);
    s.runtime.destroy(*s.mover);
    s.runtime.tick(kFrame);  // removal takes effect at the end of that frame
    const glm::vec3 left = s.at();
    EXPECT_EQ(s.car->getComponent<PathMover>(), nullptr);
    s.run(2.0f);
    expectNear(s.at(), left);
    EXPECT_LT(left.x, 5.0f);
}

TEST(PathMover, WithoutAPathOrPointsItNeverStarts) {
    PathScene s;
    s.path->points.clear();
    s.mover->startMoving();
    EXPECT_FALSE(s.mover->isMoving());
    s.mover->path = nullptr;
    s.mover->startMoving();
    EXPECT_FALSE(s.mover->isMoving());
    s.run(1.0f);
    expectNear(s.at(), {0, 0, 0});
}

}  // namespace
