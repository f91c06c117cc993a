/*
 * Moves on from the advert step as soon as it starts, by loading the scene PluginManager names.
 */
#include "services/MenuAdvertHandOver.h"

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "services/PluginManager.h"

void MenuAdvertHandOver::start() { LoadGameScene(); }

void MenuAdvertHandOver::LoadGameScene() {
    std::string next = PluginManager::Instance ? PluginManager::Instance->NextScene : "MenuScene";
    // Checked before loading, so a wrong name ends in the menu with a warning.
    if (!runtime().sceneRegistry().contains(next)) {
        spdlog::warn("no scene \"{}\" to open after the advert; opening MenuScene", next);
        next = "MenuScene";
    }
    runtime().loadScene(next);
}
