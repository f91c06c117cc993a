#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "services/StackManager.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The exit game page: offered by the back key when the configuration asks for it
// (`exitPageAdType` 2, through the hub's ExitPage()), it shows one of the studio's
// other games (the hub's `gameExitTexture`, fetched once the configuration is in) with
// three choices: leave the game, get that game (its store page) or play on. It pushes
// one page-stack entry when it opens, so the back key plays on; playing on takes the
// entry off again. Without the picture (not fetched yet, or never) the page still
// offers its choices. Keys: Enter leaves, G gets the game.
class ExitGamePage : public engine::Component {
public:
    static inline ExitGamePage* Instance = nullptr;

    engine::GameObject* page = nullptr;     // hidden while the page is closed
    engine::Image* exitTexture = nullptr;   // the other game's picture
    engine::GameObject* noPicture = nullptr;  // shown in the picture's place until it is there
    CallMethod callMethod;
    // Brings the menu's cross-promotion side icon back when the player plays on.
    std::function<void()> showMenuAdIcon;
    // Told true while the page is up, so the page under it holds still.
    std::function<void(bool)> holdPageBelow;

    void awake() override;
    void onDestroy() override;
    void update() override;

    void Open();
    bool isOpen() const;
    void onExitPage();
    void cancleQuit();
    void openExitgameURL();

private:
    // Puts the hub's picture on the page once it has arrived.
    void showPicture();
};
