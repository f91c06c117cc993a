#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

// A blinking image: every f_Targettimer seconds its colour switches between _color2
// and _color1, starting with _color2, while it is active.
class glowingA : public engine::Component {
public:
    engine::UiColor _color1{1.0f};
    engine::UiColor _color2{1.0f, 1.0f, 1.0f, 0.5f};
    float f_Targettimer = 0.5f;

    void onEnable() override;
    void onDisable() override;

private:
    void Glow();
    bool showingSecond_ = false;
};
