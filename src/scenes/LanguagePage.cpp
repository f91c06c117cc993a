/*
 * Builds the language page as a dimmed layer with a board on it, holding a title, a grid with one
 * entry per language and a back button. The languagePanel component receives the entries, the
 * page, the board and the pages to hide, and works with them from then on. It sits on the canvas
 * root, as does the key handler that points to it, so both stay outside the page, which starts
 * inactive.
 */
#include "scenes/LanguagePage.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/LanguagePageKeys.h"
#include "localisation/Languages.h"
#include "localisation/TextKeys.h"
#include "localisation/languagePanel.h"
#include "localisation/setLanguageText.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuWidgets.h"

namespace {

using engine::GameObject;
namespace mw = menuwidgets;
namespace col = menuwidgets::colours;

constexpr glm::vec2 kEntry{250.0f, 92.0f};
constexpr int kColumns = 4;

// One entry: [0] the caption in the language's own script, [1] its code, [2] the tick.
GameObject& entry(GameObject& parent, int language, glm::vec2 at) {
    // The index is used unchecked, so it must lie between 0 and kCount - 1, as the loop below
    // ensures.
    const languages::Language& l = languages::kAll[static_cast<std::size_t>(language)];
    GameObject& o = mw::roundedBox(parent, languages::upperCase(l.name), {0.5f, 0.5f}, at, kEntry, col::kBlue, 30);
    engine::Text& caption = mw::label(o, "Caption", "", 34);
    // The caption's text is set directly, not through a text key like the title's, because it
    // stays in its own language whatever the menu shows. Font and language tag therefore follow
    // the entry too.
    caption.setText(std::string(l.caption));
    caption.setFont(fontForLanguage(language));
    caption.setLanguage(std::string(l.tag));
    caption.setShrinkToFit(18);
    // The 56 at each side leaves room for the code on the left and the tick on the right. Of the
    // entry's 250 that leaves 138 for the caption, which is why a long one may shrink down to 18.
    caption.gameObject().getComponent<engine::RectTransform>()->stretch({56.0f, 8.0f}, {56.0f, 8.0f});
    engine::Text& code = mw::label(o, "Code", "", 20, {0.80f, 0.88f, 1.0f, 1.0f});
    code.setText(languages::upperCase(l.code));
    code.setAlignment(engine::TextAnchor::MiddleLeft);
    code.gameObject().getComponent<engine::RectTransform>()->stretch({16.0f, 0.0f}, {0.0f, 0.0f});
    GameObject& tick = mw::roundedBox(o, "Tick", {1.0f, 0.5f}, {-30.0f, 0.0f}, {40.0f, 40.0f}, col::kPlay, 20);
    // Tick and mark both lie on the entry, so both carry the background tag that lets a click
    // through to it.
    tick.setTag("BG");
    GameObject& mark = tick.createChild("Mark");
    mark.addComponent<engine::RectTransform>().stretch(glm::vec2(4.0f), glm::vec2(4.0f));
    mark.addComponent<engine::Image>().setSprite(menuart::tickIcon());
    mark.setTag("BG");
    tick.setActive(false);
    return o;
}

}  // namespace

languagePanel& buildLanguagePage(GameObject& canvasRoot, std::vector<GameObject*> enablepages) {
    auto& panel = canvasRoot.addComponent<languagePanel>();
    GameObject& page = canvasRoot.createChild("LanguageList");
    page.addComponent<engine::RectTransform>().stretch();
    GameObject& dim = page.createChild("Dim");
    dim.addComponent<engine::RectTransform>().stretch();
    dim.addComponent<engine::Image>().setColor({0.02f, 0.04f, 0.10f, 0.6f});
    dim.setTag("BG");
    GameObject& board =
        mw::roundedBox(page, "LanguageBoard", {0.5f, 0.5f}, {0.0f, 0.0f}, {1140.0f, 600.0f}, col::kPanel, 40);
    board.setTag("BG");
    mw::label(board, "Title", gametext::language_title, 50)
        .gameObject()
        .getComponent<engine::RectTransform>()
        ->place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -58.0f}, {900.0f, 70.0f});
    for (int i = 0; i < languages::kCount; ++i) {
        const int row = i / kColumns, column = i % kColumns;
        // The 1.5 is half of kColumns - 1 and centres the four columns, so it has to change with
        // kColumns. Entry 5 is in row 1, column 1, at x = -0.5 * 270 = -135 and y = 130 - 110 =
        // 20.
        const glm::vec2 at{(static_cast<float>(column) - 1.5f) * (kEntry.x + 20.0f),
                           130.0f - static_cast<float>(row) * (kEntry.y + 18.0f)};
        // Entries are added in the order of languages::kAll, so a position in languageList is also
        // the language's index.
        panel.languageList.push_back(&entry(board, i, at));
    }
    mw::textButton(board, "LanguageClose", gametext::button_back, {0.5f, 0.0f}, {0.0f, 62.0f}, {240.0f, 84.0f},
                   col::kPlay);
    page.setActive(false);

    // The selected language's caption, shown on the settings page's language button.
    panel.languageObj = &page;
    panel.enablepages = std::move(enablepages);
    panel.langParentObj = &board;
    canvasRoot.addComponent<LanguagePageKeys>().panel = &panel;
    return panel;
}
