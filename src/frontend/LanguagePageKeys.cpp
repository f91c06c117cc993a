/*
 * Moves a coloured highlight through the entries of the open language list and passes the chosen
 * entry to the panel. `focus_` holds the highlighted index, or -1 for none, and `normal_` the one
 * colour to put back. Closing the list clears both the highlight and the index.
 */
#include "frontend/LanguagePageKeys.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "localisation/languagePanel.h"
#include "localisation/languageSetup.h"

// Only one colour is remembered, so the old entry must be painted off before the next is painted
// on. An index outside the list is ignored, which lets callers pass -1.
void LanguagePageKeys::paint(int index, bool on) {
    if (!panel || index < 0 || index >= static_cast<int>(panel->languageList.size())) return;
    engine::GameObject* entry = panel->languageList[static_cast<std::size_t>(index)];
    auto* image = entry ? entry->getComponent<engine::Image>() : nullptr;
    if (!image) return;
    if (on) {
        normal_ = image->color();
        image->setColor(focusColour);
    } else {
        image->setColor(normal_);
    }
}

void LanguagePageKeys::update() {
    if (!panel) return;
    if (!languagePanel::langListOpen) {
        paint(focus_, false);
        focus_ = -1;
        return;
    }
    const engine::Input* input = engine::Input::of(runtime());
    if (!input) return;
    const int count = static_cast<int>(panel->languageList.size());
    if (count == 0) return;
    constexpr int kColumns = 4;  // as the page lays its entries out
    int step = 0;
    if (input->getKeyDown(engine::Key::Right)) step = 1;
    if (input->getKeyDown(engine::Key::Left)) step = -1;
    if (input->getKeyDown(engine::Key::Down)) step = kColumns;
    if (input->getKeyDown(engine::Key::Up)) step = -kColumns;
    if (step != 0) {
        const int from = focus_ >= 0 ? focus_ : languageSetup::CurrentlangIndex;
        // The first arrow press only lights the current language; later ones move and wrap. With
        // 12 entries, Down from 10 gives 14 % 12 = 2, and Up from 1 gives -3, which the added
        // count turns into 9.
        const int to = focus_ >= 0 ? ((from + step) % count + count) % count : from;
        paint(focus_, false);
        focus_ = to;
        paint(focus_, true);
    }
    if (input->getKeyDown(engine::Key::Enter) && focus_ >= 0)
        if (engine::GameObject* entry = panel->languageList[static_cast<std::size_t>(focus_)])
            panel->selectLang(*entry);
}
