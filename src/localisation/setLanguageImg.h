#pragma once

#include <string>

#include "engine/core/Component.h"

// Shows the localised picture named after the widget (the folder of the table
// owner, "english/", followed by `imgName`) on its object's image, and again at
// every language change. A missing picture shows an empty image.
class setLanguageImg : public engine::Component {
public:
    std::string imgName;  // the object's name when empty
    std::string loadedSprite;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

    void setImage();

private:
    int listener_ = 0;
};
