#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

// On a station marker: the marker's colour swings to `_ToColor` and back, `_Time`
// seconds each way, for as long as the marker stands.
class StationPointAnimation : public engine::Component {
public:
    glm::vec4 _ToColor{1.0f};
    float _Time = 1.0f;

    void start() override;
};
