#pragma once

#include "engine/core/Component.h"

namespace engine {
class Dropdown;
}

// Binds a drop-down list of the service table's language names to the service
// layer's language. The drop-down lives on the same page as the handler.
class SelectLanguageHandler : public engine::Component {
public:
    engine::Dropdown* dropDownListMultiLanguage = nullptr;

    void start() override;
    // The drop-down's change: select the language its caption names.
    void SelectLanguage();
};
