#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// A trigger volume that swaps sets of path objects when the engine (the collider
// named "Engine", never a car or another train) runs into it.
class PathEnabler_arj : public engine::Component {
public:
    std::vector<engine::GameObject*> EnablePaths;
    std::vector<engine::GameObject*> DisablePaths;

    void onTriggerEnter(engine::Collider& other) override;
};
