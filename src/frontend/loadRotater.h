#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A loading spinner: turns 3 degrees about -z every frame; its optional label counts
// dots ("Loading.", "Loading..", ...) and its optional background fades in.
class loadRotater : public engine::Component {
public:
    engine::Text* loadingText = nullptr;
    engine::GameObject* background = nullptr;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void AddDot();
};
