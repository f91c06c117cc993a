/*
 * Passes a choice to LanguageHandler and paints the board from the index read back from it, so the
 * highlight follows the handler's state.
 */
#include "localisation/LanguageSelection.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "localisation/LanguageHandler.h"

void LanguageSelection::onEnable() { HighLightButton(); }

void LanguageSelection::HighLightButton() {
    LanguageHandler* handler = LanguageHandler::Instance();
    if (!Board || !handler) return;
    const int current = handler->currentLanguageIndex();
    // A child's position is its language index, so a child without an Image is skipped but still
    // counts.
    for (std::size_t i = 0; i < Board->childCount(); ++i)
        if (auto* image = Board->child(i).getComponent<engine::Image>())
            image->setSprite(static_cast<int>(i) == current ? hilighttx : normaltx);
}

void LanguageSelection::OnLanguageSelect(int indx) {
    if (LanguageHandler* handler = LanguageHandler::Instance()) handler->SetLanguageIndex(indx);
    // Must follow SetLanguageIndex, or the old button would stay lit.
    HighLightButton();
    if (onLanguageChosen) onLanguageChosen();
}

void LanguageSelection::OnCloseClick() {
    gameObject().setActive(false);
    if (onClosed) onClosed();
}
