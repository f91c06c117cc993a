/*
 * Parks and unparks an object's physics by its distance from the player's engine, compared as
 * squares to spare a root. Between the two limits the present state stays: at 160 m a parked
 * vehicle remains parked and a simulated one simulated, so it does not flicker at a border.
 * switchedOff_ is filled by park and emptied by unpark.
 */
#include "simulation/TrafficPhysicsSwitch.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "simulation/TrainMovementScript.h"

namespace {

const engine::GameObject* playerEngine() {
    const TrainMovementScript* train = TrainMovementScript::Instance;
    return train ? train->MyEngine : nullptr;
}

}  // namespace

void TrafficPhysicsSwitch::update() {
    const engine::GameObject* player = playerEngine();
    if (!player) {
        if (parked_) unpark();
        return;
    }
    const glm::vec3 d = transform().position() - player->transform().position();
    const float distance2 = glm::dot(d, d);
    if (parked_ && distance2 < kOnWithin * kOnWithin)
        unpark();
    else if (!parked_ && distance2 > kOffBeyond * kOffBeyond)
        park();
}

// Only forgets the pointers; nothing is switched back on.
void TrafficPhysicsSwitch::onDestroy() { switchedOff_.clear(); }

void TrafficPhysicsSwitch::park() {
    parked_ = true;
    auto collect = [this](auto components) {
        for (auto* c : components)
            if (c->enabled()) switchedOff_.push_back(c);
    };
    // Colliders go in before bodies because unpark walks the list backwards and needs the bodies
    // first.
    collect(gameObject().getComponentsInChildren<engine::Collider>());
    collect(gameObject().getComponentsInChildren<engine::Rigidbody>());
    for (engine::Component* c : switchedOff_) c->setEnabled(false);
}

void TrafficPhysicsSwitch::unpark() {
    parked_ = false;
    // Bodies first, so that their colliders join them rather than the scenery.
    for (auto it = switchedOff_.rbegin(); it != switchedOff_.rend(); ++it) (*it)->setEnabled(true);
    switchedOff_.clear();
}
