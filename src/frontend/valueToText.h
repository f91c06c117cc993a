#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

// A count-up shown in a text: from exampleInt to 100 over one second, easing out.
class valueToText : public engine::Component {
public:
    int exampleInt = 0;
    engine::Text* txt = nullptr;

    void start() override;
};
