#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

// Elapsed play time, "Time - MM : SS", counting only during play.
class TimerForLevels : public engine::Component {
public:
    engine::Text* _text = nullptr;
    float mf_TimerVal = 0.0f;
    int min = 0;
    int sec = 0;

    void awake() override;
    void update() override;
};
