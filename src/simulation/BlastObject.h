#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class BoxCollider;
class GameObject;
class Rigidbody;
}

// A prop that can be blasted or thrown: road vehicles, crates, the train's own loose
// parts when it breaks up.
class BlastObject : public engine::Component {
public:
    bool IsBlast = false;
    std::vector<engine::GameObject*> Particles;
    engine::Rigidbody* rigidbodyComponent = nullptr;
    engine::BoxCollider* Collider = nullptr;
    bool isColliderOn = true;

    void start() override;

    // Blown away by a train (road vehicles): spun, thrown, and gone 2.5 s later.
    void BlastVehicle();
    // Blown off the player's train when it breaks up.
    void BlastThisObject();
    // Flung off the player's train when it breaks up.
    void ThrowThisObject();
    void destroyThis();
    void testing();
    void triggerTest();

private:
    void takeOwnParts();
};
