#pragma once

#include "localisation/Observer.h"

namespace engine {
class Dropdown;
}

// Binds a drop-down list of the service table's language names to the service
// layer's language: it starts on the current language, a choice selects the language
// its caption names, and it follows a language chosen elsewhere (the board).
class SelectLanguageHandler : public Observer {
public:
    engine::Dropdown* dropDownListMultiLanguage = nullptr;

    void start() override;
    // The drop-down's change: select the language its caption names.
    void SelectLanguage();
    void OnLanguageChanged(const std::string& value) override;
};
