/*
 * Keeps three things in step while the exit page opens and closes: its visibility, its page-stack
 * entry and the hold on the page below. While open, it polls the hub's texture and the keyboard
 * each update.
 */
#include "services/ExitGamePage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "services/StudioSettings.h"

void ExitGamePage::awake() {
    Instance = this;
    callMethod.MethodType = MethodType::NONPARAMETERIZED;
    // The stack entry carries this callback with a raw `this`, which is why onDestroy takes the
    // entry off while the page is still open.
    callMethod.fun = [this] { cancleQuit(); };
}

void ExitGamePage::onDestroy() {
    // A page that goes with its scene while open takes its entry with it.
    if (isOpen() && StackManager::Instance) StackManager::Instance->removeLast();
    if (isOpen() && holdPageBelow) holdPageBelow(false);
    if (Instance == this) Instance = nullptr;
}

bool ExitGamePage::isOpen() const { return page && page->activeSelf(); }

void ExitGamePage::Open() {
    // Opening twice would push a second entry, while closing takes off only one.
    if (!page || isOpen()) return;
    page->setActive(true);
    if (StackManager::Instance) StackManager::Instance->push(callMethod);
    if (holdPageBelow) holdPageBelow(true);
    showPicture();
}

void ExitGamePage::showPicture() {
    const PluginManager* hub = PluginManager::Instance;
    // Texture 0 stands for no picture, and it also covers a scene without a hub; the placeholder
    // shows in that case.
    const std::uint32_t texture = hub ? hub->gameExitTexture : 0;
    if (exitTexture) {
        exitTexture->setTexture(texture);
        exitTexture->gameObject().setActive(texture != 0);
    }
    if (noPicture) noPicture->setActive(texture == 0);
}

void ExitGamePage::update() {
    if (!isOpen()) return;
    // The picture may arrive while the page is up.
    if (exitTexture && PluginManager::Instance && exitTexture->texture() != PluginManager::Instance->gameExitTexture)
        showPicture();
    const engine::Input* input = engine::Input::of(runtime());
    if (!input) return;
    if (input->getKeyDown(engine::Key::Enter))
        onExitPage();
    else if (input->getKeyDown(engine::Key::G))
        openExitgameURL();
}

void ExitGamePage::onExitPage() {
    if (KorvaneLibHandler_Korvane::Instance)
        KorvaneLibHandler_Korvane::Instance->quitApp();
    else
        runtime().quit();
}

void ExitGamePage::cancleQuit() {
    // removeLast takes whatever entry is on top, so calling it with the page closed could remove
    // another page's entry.
    if (!isOpen()) return;
    if (showMenuAdIcon) showMenuAdIcon();
    if (StackManager::Instance) StackManager::Instance->removeLast();
    page->setActive(false);
    if (holdPageBelow) holdPageBelow(false);
}

void ExitGamePage::openExitgameURL() {
    const ServerDataHandler* config = ServerDataHandler::Instance;
    if (!config || !config->BaseData || !PluginManager::Instance) return;
    const std::string& package = config->BaseData->ExitGame.gamePackage;
    // Only a plain package id makes a store address.
    if (package.empty() || packageIdForFileName(package) != package) return;
    // The id is appended as it stands, which is why an id that the file-name check would alter is
    // refused first.
    PluginManager::Instance->OpenLink("market://details?id=" + package);
}
