/*
 * Turns a table key into finished text on an engine Text. The wording is looked up in the selected
 * language and in English, sized by comparing the two lengths, given its line breaks and fill
 * value, then set with a typeface and language tag. Enabling, start, the language event, show and
 * localise all go through setText, which needs txtRef and a key. It keeps the text it last set in
 * shown_, so that show can skip repeats.
 */
#include "localisation/setLanguageText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "localisation/Languages.h"
#include "localisation/languageSetup.h"

namespace {

// Length in UTF-16 units, as the size rule counts.
std::size_t utf16Length(const std::string& utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Continuation bytes add nothing, and a four-byte lead counts two for its surrogate pair:
        // "é" (C3 A9) gives 1, an emoji starting with F0 gives 2.
        if ((c & 0xC0) == 0x80) continue;
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

}  // namespace

engine::FontRole fontForLanguage(int current, bool isButton) {
    const languageSetup* owner = languageSetup::langObj;
    const auto& fonts = owner ? owner->LanguageFonts : languageSetup::kLanguageFonts;
    engine::FontRole font = fonts[0];
    if (current == languages::kEnglish && isButton) font = owner ? owner->buttonsFont : engine::FontRole::Latin;
    if (current > 7) {
        font = fonts[1];
        // One CJK family, in the face that draws the language's own Han forms.
        if (font == engine::FontRole::CjkJapanese) {
            static constexpr engine::FontRole kCjk[] = {engine::FontRole::CjkKorean, engine::FontRole::CjkJapanese,
                                                        engine::FontRole::CjkSimplified};
            // The faces start at language 8: 8 takes Korean, 9 Japanese, 10 Simplified. Language
            // 11 passes here too, so min holds the subscript at 2 until the next check replaces
            // the font.
            font = kCjk[std::min(current - 8, 2)];
        }
    }
    if (current > 10) font = fonts[2];
    return font;
}

int setLanguageText::fontSizeFor(int txtFontSize, bool isButton, int currentIndex, int selectedColumn,
                                 std::size_t englishUnits, std::size_t translatedUnits) {
    if (isButton) return currentIndex == languages::kRussian ? txtFontSize - 10 : txtFontSize;
    // The translation is the longer one here, so the divisor is at least 1. At size 40, 10 English
    // units against 20 give 40 * 10 / 20 + 5 = 25.
    if (englishUnits < translatedUnits)
        return static_cast<int>(static_cast<std::size_t>(txtFontSize) * englishUnits / translatedUnits) + 5;
    if (selectedColumn > 5) return txtFontSize - 1;
    return txtFontSize;
}

void setLanguageText::onEnable() {
    if (!txtRef) txtRef = gameObject().getComponent<engine::Text>();
    if (!listener_) listener_ = languageSetup::languageSetupEvent.addListener([this] { setText(); });
    setText();
}

void setLanguageText::onDisable() {
    if (listener_) languageSetup::languageSetupEvent.removeListener(listener_);
    listener_ = 0;
}

void setLanguageText::start() {
    if (txtAttribute.empty()) {
        txtAttribute = gameObject().name();
        setText();
    }
}

void setLanguageText::setText() {
    if (isFB_Txt) txtAttribute = gameObject().name();
    if (!txtRef || txtAttribute.empty()) return;
    const std::string key = languages::lowerCase(txtAttribute);
    std::string t = languageSetup::getTxtFromXml(key);
    const std::string e = languageSetup::getEnglishTxtFromXml(key);
    textFrmXml = t;
    englishtextFrmXml = e;
    const int current = languages::clamp(languageSetup::CurrentlangIndex);
    if (t.empty()) return;  // no such key: the designed text stays
    const int column = languageSetup::langObj ? languageSetup::langObj->selectedLanguageIndex : current + 1;
    int size = txtRef->fontSize();
    // Lengths come from the raw wording, before the fill value goes in, so a longer count does not
    // change the size.
    if (txtFontSize > 0) size = fontSizeFor(txtFontSize, isButton, current, column, utf16Length(e), utf16Length(t));
    txtRef->setFontSize(size);
    // Done before the fill, so underscores inside fillValue survive.
    std::replace(t.begin(), t.end(), '_', '\n');
    t = fillIn(std::move(t), fillValue);

    txtRef->setFont(fontForLanguage(current, isButton));
    txtRef->setLanguage(std::string(languages::kAll[static_cast<std::size_t>(current)].tag));
    txtRef->setAlignToParagraphStart(true);
    // Size 40 gives a floor of 18. The max keeps tiny sizes from rounding to 0, and the min below
    // keeps a large minimumFontSize from exceeding the size.
    const int floor = minimumFontSize > 0 ? minimumFontSize : std::max(1, static_cast<int>(std::lround(size * 0.45)));
    txtRef->setShrinkToFit(std::min(floor, size));
    shown_ = t;
    txtRef->setText(std::move(t));
}

void setLanguageText::show(const std::string& key, const std::string& value) {
    // Comparing the current text with shown_ notices when other code has overwritten it; the
    // wording is then put back even for the same key and value.
    if (key == txtAttribute && value == fillValue && txtRef && !shown_.empty() && txtRef->text() == shown_) return;
    txtAttribute = key;
    fillValue = value;
    setText();
}

std::string fillIn(std::string wording, const std::string& value) {
    if (const auto at = wording.find("{0}"); at != std::string::npos) wording.replace(at, 3, value);
    return wording;
}

setLanguageText& localisedWidget(engine::Text& text) {
    if (auto* widget = text.gameObject().getComponent<setLanguageText>()) return *widget;
    auto& widget = text.gameObject().addComponent<setLanguageText>();
    widget.txtRef = &text;
    widget.txtFontSize = text.fontSize();
    return widget;
}

setLanguageText& localise(engine::Text& text, const std::string& key, bool isButton) {
    auto& widget = text.gameObject().addComponent<setLanguageText>();
    widget.txtRef = &text;
    widget.txtAttribute = key;
    widget.isButton = isButton;
    // Taken before setText changes the text's size, so later refreshes scale from this size and
    // not from an earlier result.
    widget.txtFontSize = text.fontSize();
    widget.setText();
    return widget;
}
