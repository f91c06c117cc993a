#pragma once

#include "engine/core/Component.h"

// The advert step of "BaseScene" at its plainest: on its first frame it opens the
// scene the hub names next (the main menu). The studio's full-screen advert
// (promotion/MenuAdHandler_Korvane) builds on it and opens the game the same way.
class MenuAdvertHandOver : public engine::Component {
public:
    void start() override;
    // Opens the hub's next scene; a name no scene answers to, or no hub at all, leads
    // to "MenuScene".
    void LoadGameScene();
};
