#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/text/FontLibrary.h"

namespace engine {
class Text;
}

// Puts the game-table text of a key into its object's text, in the typeface of the
// language's script and at a size that suits the translation's length; refreshes
// whenever the language changes. A key the table lacks leaves the text as it is.
//
// Size: `txtFontSize` (0 or less: leave the size alone). A button keeps it (ten
// less in Russian). Another text takes txtFontSize x English length / length + 5
// when the translation is longer than the English, else one less from the Dutch
// column on. Under that rule sits a floor: text that still does not fit its box is
// drawn smaller, down to `minimumFontSize` (0: 45 % of the size), then cut with an
// ellipsis, never drawn outside the box.
class setLanguageText : public engine::Component {
public:
    std::string txtAttribute;  // the key; the object's name when empty
    engine::Text* txtRef = nullptr;
    std::string textFrmXml;
    std::string englishtextFrmXml;
    bool isFB_Txt = false;  // take the key from the object's name at every refresh
    bool isButton = false;
    int txtFontSize = 0;
    int minimumFontSize = 0;
    std::string fillValue;  // put in place of the wording's "{0}" (a count, a level number)

    // Shows the text of `key` with `value` in its "{0}", and keeps it so across
    // language changes. Nothing is redone while key and value stay the same.
    void show(const std::string& key, const std::string& value = {});

    void onEnable() override;
    void onDisable() override;
    void start() override;

    void setText();

    // The size rule alone, for a text of `englishUnits` and `translatedUnits` UTF-16
    // units in the language at `currentIndex` (column `selectedColumn`).
    static int fontSizeFor(int txtFontSize, bool isButton, int currentIndex, int selectedColumn,
                           std::size_t englishUnits, std::size_t translatedUnits);

private:
    int listener_ = 0;
    std::string shown_;  // the text last put up, to tell when someone else wrote over it
};

// The typeface for a language's script (0 English ... 11 Arabic): the table owner's
// LanguageFonts, the CJK one in the face of the language; English buttons have
// their own.
engine::FontRole fontForLanguage(int language, bool isButton = false);

// Gives `text` the table's text of `key` and keeps it in the player's language: the
// way scene builders put a localised text on screen. Returns the widget.
setLanguageText& localise(engine::Text& text, const std::string& key, bool isButton = false);

// The text's widget, made (with the text's size as its reference) when it has none:
// for texts the game rewrites as it runs, through setLanguageText::show.
setLanguageText& localisedWidget(engine::Text& text);

// `wording` with `value` in place of its first "{0}".
std::string fillIn(std::string wording, const std::string& value);
