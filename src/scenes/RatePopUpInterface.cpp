/*
 * Assembles the star-rating popup and connects it to its logic. The handler stays on the canvas
 * and holds the popup object, while the rating component sits on the popup itself and holds the
 * stars and buttons. Presses on the text buttons go to the rating component, each passing the
 * popup along, and the stars react through a component of their own. The popup is built complete
 * and then switched off, to wait for the handler.
 */
#include "scenes/RatePopUpInterface.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/ClickEventManager.h"
#include "localisation/TextKeys.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuWidgets.h"
#include "services/RatePopHandler.h"
#include "services/RatePopUp_Korvane.h"

namespace {

using engine::GameObject;
namespace mw = menuwidgets;
namespace col = menuwidgets::colours;

constexpr int kRatePopUpOrder = 40;  // over the result page and its prompts
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// Each call adds a new Button, so call it once per object and add listeners to the one it returns.
engine::Button& pressable(GameObject& o) { return o.addComponent<engine::Button>(); }

}  // namespace

void buildRatePopUp(engine::Scene& scene) {
    GameObject& canvas = mw::canvas(scene.createObject("RatePopCanvas"), kRatePopUpOrder);
    auto& handler = canvas.addComponent<RatePopHandler>();
    GameObject& popUp = canvas.createChild("RatePopUp");
    popUp.addComponent<engine::RectTransform>().stretch();
    GameObject& dim = popUp.createChild("Dim");
    dim.addComponent<engine::RectTransform>().stretch();
    dim.addComponent<engine::Image>().setColor({0.02f, 0.04f, 0.10f, 0.6f});
    dim.setTag("BG");
    GameObject& board = mw::roundedBox(popUp, "RateBoard", kCentre, {0.0f, 0.0f}, {820.0f, 480.0f}, col::kPanel, 40);
    board.setTag("BG");
    // The label helper chooses its own rectangle, so place is called afterwards to move it: 60
    // units below the board's top edge. The rectangle is used unchecked and has to exist.
    mw::label(board, "Title", gametext::ratepop_title, 50)
        .gameObject()
        .getComponent<engine::RectTransform>()
        ->place({0.5f, 1.0f}, kCentre, {0.0f, -60.0f}, {760.0f, 70.0f});
    mw::label(board, "Hint", gametext::ratepop_hint, 28, {0.85f, 0.90f, 1.0f, 1.0f}, false)
        .gameObject()
        .getComponent<engine::RectTransform>()
        ->place({0.5f, 1.0f}, kCentre, {0.0f, -112.0f}, {760.0f, 40.0f});

    auto& rate = popUp.addComponent<RatePopUp_Korvane>();
    // OnClickRate is given no index here, so keep the star's name, its place in the row and its
    // slot in Stars in step. Stars must have room for five.
    for (int i = 0; i < 5; ++i) {
        GameObject& star = board.createChild(std::to_string(i));
        // Index 2 is the middle star: the centres fall at -250, -125, 0, 125 and 250, and a width
        // of 110 leaves 15 units between neighbours.
        star.addComponent<engine::RectTransform>().place(kCentre, kCentre, {(static_cast<float>(i) - 2.0f) * 125.0f, 20.0f},
                                                         {110.0f, 110.0f});
        auto& empty = star.addComponent<engine::Image>();
        empty.setSprite(menuart::starIcon());
        // The faint star stays in place as the empty slot; lighting a star means switching on the
        // gold child that covers it.
        empty.setColor({1.0f, 1.0f, 1.0f, 0.3f});
        GameObject& filled = star.createChild("Filled");
        filled.addComponent<engine::RectTransform>().stretch();
        auto& gold = filled.addComponent<engine::Image>();
        gold.setSprite(menuart::starIcon());
        gold.setColor({1.0f, 0.80f, 0.20f, 1.0f});
        // Once lit, the gold star covers the button, so it has to let presses through or the
        // rating could not be changed.
        gold.setRaycastTarget(false);
        filled.setTag("BG");
        filled.setActive(false);
        pressable(star);
        star.addComponent<OnClickRate>();
        rate.Stars[static_cast<std::size_t>(i)] = &star;
    }
    const glm::vec2 bottom{0.5f, 0.0f};
    // The rate and thank-you buttons take exactly the same rectangle, so only one of them should
    // be on at a time. That choice is left to the rating component.
    rate.RateButton = &mw::textButton(board, "RateButton", gametext::button_rate, bottom, {-150.0f, 70.0f},
                                      {260.0f, 84.0f}, col::kPlay);
    rate.ThankYouButton = &mw::textButton(board, "ThankYouButton", gametext::button_submit, bottom, {-150.0f, 70.0f},
                                          {260.0f, 84.0f}, col::kPlay);
    rate.LaterButton = &mw::textButton(board, "LaterButton", gametext::button_later, bottom, {150.0f, 70.0f},
                                       {260.0f, 84.0f}, col::kBlue);
    GameObject& close = mw::textButton(board, "RateNoThanks", gametext::button_no_thanks, {1.0f, 1.0f},
                                       {-110.0f, -40.0f}, {190.0f, 56.0f}, col::kRed, 22);
    // The listeners outlive this function, so they copy this pointer; the popup is captured as a
    // reference to the object itself, not to a local.
    RatePopUp_Korvane* popUpLogic = &rate;
    pressable(*rate.RateButton).onClick().addListener([popUpLogic, &popUp] { popUpLogic->RateButtonClicked(popUp); });
    pressable(*rate.ThankYouButton).onClick().addListener([popUpLogic, &popUp] {
        popUpLogic->ThankYouButtonClicked(popUp);
    });
    pressable(*rate.LaterButton).onClick().addListener([popUpLogic, &popUp] { popUpLogic->LaterButtonClicked(popUp); });
    pressable(close).onClick().addListener([popUpLogic, &popUp] { popUpLogic->CloseButton(popUp); });
    // The rating component calls this hook with true to hold the page below, and has to call it
    // with false again or that page stays held.
    rate.holdPageBelow = [](bool on) { ClickEventManager::SetCoveredByOutsidePage(on); };
    handler.RatePopObj = &popUp;
    popUp.setActive(false);
}
