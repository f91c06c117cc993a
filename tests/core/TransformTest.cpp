#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

TEST(Transform, WorldPoseFollowsTheParentChain) {
    engine::Runtime rt;
    auto& train = rt.createObject("Train");
    auto& wheel = train.createChild("Wheel");
    train.transform().setPosition({10, 0, 0});
    train.transform().setEulerAngles({0, 90, 0});
    wheel.transform().setLocalPosition({0, 0, 2});
    EXPECT_TRUE(near(wheel.transform().position(), {12, 0, 0}));
    EXPECT_TRUE(near(wheel.transform().forward(), {1, 0, 0}));

    wheel.transform().setPosition({0, 0, 0});
    EXPECT_TRUE(near(wheel.transform().localPosition(), {0, 0, -10}));

    const auto before = wheel.transform().revision();
    train.transform().setLocalPosition({0, 1, 0});
    EXPECT_NE(wheel.transform().revision(), before) << "a parent move changes the child's world pose";
}

TEST(Transform, WorldPoseReadBetweenWritesFollowsEveryAncestor) {
    engine::Runtime rt;
    auto& train = rt.createObject("Train");
    auto& bogie = train.createChild("Bogie");
    auto& wheel = bogie.createChild("Wheel");
    auto& other = rt.createObject("Other");
    bogie.transform().setLocalPosition({0, 0, 5});
    wheel.transform().setLocalPosition({1, 0, 0});
    EXPECT_TRUE(near(wheel.transform().position(), {1, 0, 5}));

    // Only the middle is read after the root moves; the wheel below must still follow.
    train.transform().setPosition({0, 10, 0});
    EXPECT_TRUE(near(bogie.transform().position(), {0, 10, 5}));
    train.transform().setEulerAngles({0, 90, 0});
    EXPECT_TRUE(near(wheel.transform().position(), {5, 10, -1}));
    EXPECT_TRUE(near(wheel.transform().lossyScale(), {1, 1, 1}));
    train.transform().setLocalScale({2, 2, 2});
    EXPECT_TRUE(near(wheel.transform().lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(near(wheel.transform().position(), {10, 10, -2}));

    // A new parent without keeping the pose: the cached world values go with the old one.
    other.transform().setPosition({100, 0, 0});
    const auto before = wheel.transform().revision();
    bogie.setParent(&other, false);
    EXPECT_TRUE(near(wheel.transform().position(), {101, 0, 5}));
    EXPECT_TRUE(near(wheel.transform().localToWorld()[3], {101, 0, 5}));
    other.transform().setLocalPosition({0, 0, 0});
    EXPECT_NE(wheel.transform().revision(), before);
    EXPECT_TRUE(near(wheel.transform().transformPoint({0, 1, 0}), {1, 1, 5}));
}

// The inverse is kept between writes like the forward matrix; after any ancestor is
// written it must be the inverse of the new pose, to the bit.
TEST(Transform, KeptInverseFollowsEveryWriteAbove) {
    engine::Runtime rt;
    auto& train = rt.createObject("Train");
    auto& car = train.createChild("Car");
    auto& body = car.createChild("Body");
    car.transform().setLocalPosition({0, 0, 8});
    const auto freshInverse = [](const engine::Transform& t) { return glm::inverse(t.localToWorld()); };
    const auto writes = std::vector<std::function<void()>>{
        [&] { train.transform().setPosition({3, 0, 0}); },
        [&] { train.transform().setEulerAngles({0, 30, 0}); },
        [&] { car.transform().setLocalScale({1, 2, 1}); },
        [&] { body.setParent(&train, true); },
        [&] { car.transform().setLocalPosition({0, 1, 2}); },
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        (void)car.transform().worldToLocal();  // kept from before the write
        writes[i]();
        EXPECT_EQ(car.transform().worldToLocal(), freshInverse(car.transform())) << "write " << i;
        EXPECT_EQ(body.transform().worldToLocal(), freshInverse(body.transform())) << "write " << i;
    }
    // Placing a child in world terms goes through the parent's inverse.
    body.setParent(&car, true);
    body.transform().setPosition({5, 5, 5});
    EXPECT_TRUE(near(body.transform().position(), {5, 5, 5}));
}

// Objects that are only asked where they are (a vehicle on its path) work out their
// matrix only when it is asked for: it must be the product of the chain as it stands
// then, to the bit, however many writes and position reads came before.
TEST(Transform, MatrixWorkedOutLaterIsTheChainsProduct) {
    engine::Runtime rt;
    auto& road = rt.createObject("Road");
    auto& car = road.createChild("Car");
    auto& cab = car.createChild("Cab");
    road.transform().setPosition({2, 0, -4});
    road.transform().setEulerAngles({0, 40, 0});
    cab.transform().setLocalPosition({0, 1.5f, 1});
    const auto product = [](const engine::Transform& t) { return t.parent()->localToWorld() * t.localMatrix(); };
    const auto steps = std::vector<std::function<void()>>{
        [&] { car.transform().setPosition({7, 0, 3}); },
        [&] { car.transform().setRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0))); },
        [&] { road.transform().setLocalScale({1, 1, 2}); },
        [&] { road.transform().setPosition({-1, 2, 0}); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        (void)car.transform().position();  // only where it is
        (void)cab.transform().rotation();
        if (i % 2 == 0) continue;  // and sometimes not even the matrix after that
        EXPECT_EQ(car.transform().localToWorld(), product(car.transform())) << "step " << i;
        EXPECT_EQ(cab.transform().localToWorld(), product(cab.transform())) << "step " << i;
        EXPECT_EQ(cab.transform().worldToLocal(), glm::inverse(product(cab.transform()))) << "step " << i;
    }
    EXPECT_TRUE(near(glm::vec3(cab.transform().localToWorld()[3]), cab.transform().position()));
}

TEST(Transform, EulerAnglesRoundTripInZxyOrder) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(350, 45, 5), glm::vec3(89, 10, 0)}) {
        const glm::vec3 back = engine::eulerDegreesFromQuat(engine::quatFromEulerDegrees(e));
        EXPECT_TRUE(near(back, e, 1e-3f))
            << e.x << "," << e.y << "," << e.z << " came back as " << back.x << "," << back.y << "," << back.z;
    }
}

TEST(Transform, ReparentingKeepsWorldPoseUnlessAskedNot) {
    engine::Runtime rt;
    auto& a = rt.createObject("A");
    auto& b = rt.createObject("B");
    a.transform().setPosition({5, 0, 0});
    b.transform().setPosition({1, 2, 3});
    b.setParent(&a);
    EXPECT_TRUE(near(b.transform().position(), {1, 2, 3}));
    EXPECT_EQ(rt.scene().roots().size(), 1u);
    b.setParent(nullptr, false);
    EXPECT_TRUE(near(b.transform().position(), {-4, 2, 3}));
    EXPECT_THROW(a.setParent(&a), std::invalid_argument);
}

}  // namespace
