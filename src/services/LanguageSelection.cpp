/*
 * Keeps the language board, the service texts and the page stack in step. Enabling the board marks
 * the current language and enters the board as a page; arrow keys and buttons both end in
 * OnLanguageSelect, which changes the shared LanguageHandler first and repaints afterwards.
 * Closing takes the page off the stack and deactivates the object.
 */
#include "services/LanguageSelection.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "localisation/LanguageHandler.h"
#include "services/PluginManager.h"
#include "services/StackManager.h"

void LanguageSelection::onEnable() {
    HighLightButton();
    if (StackManager* stack = StackManager::Instance) {
        // The owner check keeps a board that is enabled again while on top from being stacked
        // twice.
        const bool onTop = !stack->pages.empty() && stack->pages.back().owner == this;
        if (!onTop) stack->push(CallMethod{{}, MethodType::NONPARAMETERIZED, [this] { OnCloseClick(); }, {}, {}, this});
    }
}

void LanguageSelection::onDestroy() {
    // Gone with its scene while open: the back key must not reach for it any more.
    if (StackManager* stack = StackManager::Instance)
        std::erase_if(stack->pages, [this](const CallMethod& page) { return page.owner == this; });
}

void LanguageSelection::update() {
    const engine::Input* input = engine::Input::of(runtime());
    LanguageHandler* handler = LanguageHandler::Instance();
    if (!input || !handler || !Board || Board->childCount() == 0) return;
    if (input->getKeyDown(engine::Key::Enter)) {
        OnCloseClick();
        return;
    }
    int step = 0;
    if (input->getKeyDown(engine::Key::Right)) step = 1;
    // The tests run in sequence and a later one overrides, so Right and Down pressed in one frame
    // move by a row.
    if (input->getKeyDown(engine::Key::Left)) step = -1;
    if (input->getKeyDown(engine::Key::Down)) step = columns;
    if (input->getKeyDown(engine::Key::Up)) step = -columns;
    if (step == 0) return;
    const int count = static_cast<int>(Board->childCount());
    // C++ remainders keep the sign, hence the second round. With 10 languages, 4 columns and index
    // 1, Up gives (1 - 4) % 10 = -3, then -3 + 10 = 7.
    OnLanguageSelect(((handler->currentLanguageIndex() + step) % count + count) % count);
}

void LanguageSelection::HighLightButton() {
    LanguageHandler* handler = LanguageHandler::Instance();
    if (!Board || !handler) return;
    const int current = handler->currentLanguageIndex();
    // A child without an Image is passed over but still uses up its index, so child order has to
    // match the language table.
    for (std::size_t i = 0; i < Board->childCount(); ++i)
        if (auto* image = Board->child(i).getComponent<engine::Image>())
            image->setSprite(static_cast<int>(i) == current ? hilighttx : normaltx);
}

void LanguageSelection::OnLanguageSelect(int indx) {
    if (LanguageHandler* handler = LanguageHandler::Instance()) handler->SetLanguageIndex(indx);
    HighLightButton();
    // The sign-in caption is a service text too: said again in the new language.
    if (PluginManager* hub = PluginManager::Instance) hub->OnSignIn(hub->isSignedIn());
}

void LanguageSelection::OnCloseClick() {
    if (StackManager::Instance) StackManager::Instance->removeLast();
    gameObject().setActive(false);
    if (PluginManager* hub = PluginManager::Instance)
        if (hub->hideMoreGamesSide) hub->hideMoreGamesSide();
}
