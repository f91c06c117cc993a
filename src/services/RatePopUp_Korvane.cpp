/*
 * Runs the star-rating popup from opening to answer. onEnable() resets it; a tap or digit key
 * reaches StarClicked(), which sets selectedStars and swaps the two answer buttons; the chosen
 * answer then deactivates the object it was given and reports to PluginManager. The hub, the
 * configuration and the game data are reached through static pointers that are checked at each
 * use.
 */
#include "services/RatePopUp_Korvane.h"

#include <spdlog/spdlog.h>

#include "analytics/EventNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "services/GameDataHandler.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"

namespace {

// Popup parts are optional: one that is not assigned is skipped.
void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// The analytics page of a choice, reported through the hub when there is one.
void reached(std::string_view page) {
    spdlog::debug("rate popup: {}", page);
    if (PluginManager::Instance) PluginManager::Instance->SetReachedPage(std::string(page));
}

}  // namespace

void RatePopUp_Korvane::awake() { Instance = this; }

void RatePopUp_Korvane::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RatePopUp_Korvane::onEnable() {
    const bool later = ServerDataHandler::Instance && ServerDataHandler::Instance->BaseData &&
                       ServerDataHandler::Instance->BaseData->RatePopUp.isNotNowButton;
    show(LaterButton, later);
    // Fills left from an earlier opening would otherwise still show.
    for (engine::GameObject* star : Stars)
        if (star && star->childCount() > 0) star->child(0).setActive(false);
    selectedStars = 0;
    // Before the first tap neither answer is offered.
    show(RateButton, false);
    show(ThankYouButton, false);
    if (holdPageBelow) holdPageBelow(true);
}

void RatePopUp_Korvane::onDisable() {
    // Releases the page held in onEnable(), so the answer handlers need no call of their own.
    if (holdPageBelow) holdPageBelow(false);
}

void RatePopUp_Korvane::update() {
    const engine::Input* input = engine::Input::of(runtime());
    if (!input) return;
    static constexpr engine::Key kDigits[] = {engine::Key::Digit1, engine::Key::Digit2, engine::Key::Digit3,
                                              engine::Key::Digit4, engine::Key::Digit5};
    // Digit 1 stands for Stars[0] and digit 5 for Stars[4].
    for (int i = 0; i < 5; ++i)
        if (input->getKeyDown(kDigits[i]) && Stars[static_cast<std::size_t>(i)])
            StarClicked(*Stars[static_cast<std::size_t>(i)]);
    // Enter follows whichever answer button is active, so before the first star it does nothing.
    // The handlers get the popup's own object, which they then hide.
    if (input->getKeyDown(engine::Key::Enter)) {
        if (RateButton && RateButton->activeSelf())
            RateButtonClicked(gameObject());
        else if (ThankYouButton && ThankYouButton->activeSelf())
            ThankYouButtonClicked(gameObject());
    } else if (input->backKeyDown()) {
        CloseButton(gameObject());
    }
}

// Takes the position from the object's name: star "3" gives index 3, selectedStars 4, the rate
// button and fills on Stars[0] to Stars[3]. An empty name leaves index at -1 and is refused.
void RatePopUp_Korvane::StarClicked(const engine::GameObject& star) {
    int index = -1;
    for (char c : star.name()) {
        // The index limit ends long digit names before the multiplication can overflow: at most
        // 100 * 10 + 9 = 1009 is reached.
        if (c < '0' || c > '9' || index > 100) return;  // only the stars' own names
        index = (index < 0 ? 0 : index * 10) + (c - '0');
    }
    if (index < 0 || index >= static_cast<int>(Stars.size())) return;
    selectedStars = index + 1;
    if (selectedStars < 4)
        EnableThankYou();
    else
        EnableRate();
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i] && Stars[i]->childCount() > 0) Stars[i]->child(0).setActive(static_cast<int>(i) < selectedStars);
}

void RatePopUp_Korvane::EnableThankYou() {
    show(ThankYouButton, true);
    show(RateButton, false);
}

void RatePopUp_Korvane::EnableRate() {
    show(RateButton, true);
    show(ThankYouButton, false);
}

void RatePopUp_Korvane::markRated() {
    if (GameDataHandler::Instance && GameDataHandler::Instance->GameData)
        GameDataHandler::Instance->GameData->isRated = true;
}

void RatePopUp_Korvane::RateButtonClicked(engine::GameObject& obj) {
    obj.setActive(false);
    // Set before the store is asked for, so the game counts as rated whatever the player does
    // there.
    markRated();
    reached(eventnames::kRateButton);
    if (PluginManager::Instance) PluginManager::Instance->RateUS();
}

void RatePopUp_Korvane::ThankYouButtonClicked(engine::GameObject& obj) {
    obj.setActive(false);
    markRated();
    if (PluginManager::Instance)
        PluginManager::Instance->ShowToast(LanguageHandler::Text(servicetext::thank_you_feedback));
    reached(eventnames::kThankYouButton);
}

void RatePopUp_Korvane::LaterButtonClicked(engine::GameObject& obj) {
    obj.setActive(false);
    reached(eventnames::kLaterButton);
}

void RatePopUp_Korvane::CloseButton(engine::GameObject& obj) { obj.setActive(false); }

void OnClickRate::awake() {
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick().addListener([this] {
            // The popup is looked up at tap time, so it may wake after the star does.
            if (RatePopUp_Korvane::Instance) RatePopUp_Korvane::Instance->StarClicked(gameObject());
        });
}
