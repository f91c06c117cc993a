#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// On the volume where a fixed camera shot begins: with a camera point the view
// switches to the bridge view while the train passes, without one to the cab view.
class TrainStaticCamera : public engine::Component {
public:
    engine::GameObject* _staticCameraTransform = nullptr;
};
