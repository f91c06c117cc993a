#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

// One train standing on the train page: where the camera looks at it from and the
// point it looks at. The camera's place can be dragged about; the page puts it back
// here when the player moves on to a neighbouring train.
class SelectionTrainScript : public engine::Component {
public:
    engine::GameObject* TrainFrontViewCameraPos = nullptr;
    engine::GameObject* TrainEngineTarget = nullptr;
    glm::vec3 _startPos{0.0f};
    glm::quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void awake() override;
    // The camera's place back where the scene put it.
    void ResetCameraPosition();
};
