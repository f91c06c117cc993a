#pragma once

#include "engine/core/Component.h"

// The studio's advert step of "BaseScene": this build shows no full-screen advert, so
// on its first frame it opens the scene the hub names next (the main menu). A name
// no scene answers to, or no hub at all, leads to "MenuScene".
class MenuAdvertHandOver : public engine::Component {
public:
    void start() override;
};
