#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Opens the star-rating popup after a completed level when the configuration asks
// for it: only with a configuration loaded, `RatePopUp.isEnabled`, the level among
// `RatePopUp.levelNumbers`, and the game data there and not rated yet.
class RatePopHandler : public engine::Component {
public:
    static inline RatePopHandler* Instance = nullptr;
    engine::GameObject* RatePopObj = nullptr;

    void awake() override;
    void onDestroy() override;

    // True when the popup was shown.
    bool ShowRatePopUp(int levelNumber);
};
