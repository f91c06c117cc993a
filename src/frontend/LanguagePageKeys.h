#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

class languagePanel;

// The keyboard on the language list page: the arrow keys move a highlight over the
// entries (starting on the chosen language), Enter chooses the highlighted one.
// The back key closes the page through the menu, like every other page.
class LanguagePageKeys : public engine::Component {
public:
    languagePanel* panel = nullptr;
    engine::UiColor focusColour{0.98f, 0.62f, 0.16f, 1.0f};

    void update() override;
    int focused() const { return focus_; }

private:
    void paint(int index, bool on);

    int focus_ = -1;
    engine::UiColor normal_{};
};
