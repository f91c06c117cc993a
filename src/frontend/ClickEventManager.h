#pragma once

#include <optional>
#include <string>

#include "state/GameEnums.h"

namespace engine {
class GameObject;
}

class ButtonPage;

// The router between the click pipeline and the pages: a button name goes to the page
// registered for the current scene (GlobalVariables::mCurrentScene). Main thread only.
//
// A page registers itself when it is created and unregisters when it goes:
//
//     void MenuPageHandler::awake() { ClickEventManager::RegisterPage(eCURRENT_SCENE::Menu, *this); }
//     void MenuPageHandler::onDestroy() { ClickEventManager::UnregisterPage(eCURRENT_SCENE::Menu, *this); }
class ClickEventManager {
public:
    ClickEventManager() = delete;

    // A missing name, or one containing "MoreGames", is dropped. Otherwise the name
    // goes to the page of mCurrentScene when that is Menu, TrainSelection or GamePlay
    // and a page is registered for it; any other scene value routes nowhere. The
    // clicked object is passed along for callers that have one; routing ignores it.
    static void CheckGUIClick(const std::optional<std::string>& clickedGUI, engine::GameObject* _obj = nullptr);

    // One page per scene value; registering another replaces the first.
    static void RegisterPage(eCURRENT_SCENE scene, ButtonPage& page);
    // Only removes the page if it is the one registered, so a page that goes after its
    // successor registered does not unhook the successor.
    static void UnregisterPage(eCURRENT_SCENE scene, const ButtonPage& page);
    static ButtonPage* PageFor(eCURRENT_SCENE scene);
    // While a page from outside the game covers it (a video ad), every name is
    // dropped: the player's touches belong to that page, not to the one beneath.
    static void SetCoveredByOutsidePage(bool covered);
    // The same for one of several outside pages that may be up at once (the game
    // service's screens over a closing dialog): covered while any holds it.
    static void SetCoveredBy(const void* page, bool covered);
    static bool CoveredByOutsidePage();
    // Forgets every page (tests).
    static void ClearPages();
};
