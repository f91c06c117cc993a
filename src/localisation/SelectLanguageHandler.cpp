/*
 * Shows the handler's language in the list at start and after each change, and hands the caption
 * of a choice back to the handler.
 */
#include "localisation/SelectLanguageHandler.h"

#include "engine/ui/Dropdown.h"
#include "localisation/LanguageHandler.h"

void SelectLanguageHandler::start() {
    if (!dropDownListMultiLanguage) return;
    // Set silently and before the listener is added, so showing the current language is not taken
    // for a choice.
    if (LanguageHandler* handler = LanguageHandler::Instance())
        dropDownListMultiLanguage->setValueWithoutNotify(handler->currentLanguageIndex());
    dropDownListMultiLanguage->onValueChanged().addListener([this](int) { SelectLanguage(); });
}

void SelectLanguageHandler::SelectLanguage() {
    if (!dropDownListMultiLanguage) return;
    if (LanguageHandler* handler = LanguageHandler::Instance())
        handler->SetLanguageIndex(dropDownListMultiLanguage->captionText());
}

void SelectLanguageHandler::OnLanguageChanged(const std::string&) {
    // A notifying set would call SelectLanguage in the middle of a language change.
    if (dropDownListMultiLanguage)
        if (LanguageHandler* handler = LanguageHandler::Instance())
            dropDownListMultiLanguage->setValueWithoutNotify(handler->currentLanguageIndex());
}
