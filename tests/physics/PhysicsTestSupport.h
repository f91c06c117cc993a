#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

constexpr float kDt = 0.02f;

// Writes every physics report its object receives into a shared log, as
// "<receiver> <event> <other collider's object>".
class Reports : public engine::Component {
public:
    explicit Reports(std::vector<std::string>& log) : log_(log) {}
    void onTriggerEnter(engine::Collider& other) override { add("enter", other); }
    void onTriggerExit(engine::Collider& other) override { add("exit", other); }
    void onCollisionEnter(const engine::Collision& c) override {
        collisions.push_back(c);
        add("hit", *c.collider);
    }
    std::vector<engine::Collision> collisions;

private:
    void add(const char* what, engine::Collider& other) {
        log_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    std::vector<std::string>& log_;
};

// A runtime with a physics world and helpers to put simple things in it.
class PhysicsScene {
public:
    engine::Runtime runtime;
    engine::PhysicsWorld world{runtime};

    engine::GameObject& object(const std::string& name, const glm::vec3& position) {
        auto& o = runtime.createObject(name);
        o.transform().setPosition(position);
        return o;
    }
    // A box; with a mass it is a dynamic body, without one static scenery.
    engine::GameObject& box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                            float mass = 0.0f) {
        auto& o = object(name, position);
        o.addComponent<engine::BoxCollider>().setSize(size);
        if (mass > 0.0f) o.addComponent<engine::Rigidbody>().setMass(mass);
        return o;
    }
    engine::GameObject& ball(const std::string& name, const glm::vec3& position, float radius, float mass = 1.0f) {
        auto& o = object(name, position);
        o.addComponent<engine::SphereCollider>().setRadius(radius);
        if (mass > 0.0f) o.addComponent<engine::Rigidbody>().setMass(mass);
        return o;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(kDt);
    }
};

inline engine::Rigidbody& body(engine::GameObject& o) { return *o.getComponent<engine::Rigidbody>(); }

}  // namespace physics_test
