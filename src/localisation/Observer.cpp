/*
 * Widgets join the handler's shared observer list when enabled, leave it when disabled, and redraw
 * from the handler's current language when called. Pictures are picked by language index, while
 * texts show the value passed in and then take their font and language tag from the matching game
 * language.
 */
#include "localisation/Observer.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageHandler.h"
#include "localisation/Languages.h"
#include "localisation/TextReader.h"
#include "localisation/setLanguageText.h"

void Observer::onEnable() {
    auto& all = LanguageHandler::observers;
    // The search keeps a widget that is enabled twice from being listed, and so notified, twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
    // During a scene change the scene-loaded update fills every observer at once.
    if (!LanguageHandler::isSceneLoading)
        if (LanguageHandler* handler = LanguageHandler::Instance())
            OnLanguageChanged(handler->GetCurrentLanguageText(key));
}

void Observer::onDisable() { std::erase(LanguageHandler::observers, this); }

void ImageObserver::OnLanguageChanged(const std::string&) {
    LanguageHandler* handler = LanguageHandler::Instance();
    if (!targetImg || !handler) return;
    const int i = handler->currentLanguageIndex();
    // With 11 pictures, index 11 is logged and the previous picture stays.
    if (i < 0 || i >= static_cast<int>(sourceSprites.size())) {
        spdlog::error("language pictures of {}: {} pictures, none for language {}", gameObject().name(),
                      sourceSprites.size(), i);
        return;
    }
    targetImg->setSprite(sourceSprites[static_cast<std::size_t>(i)]);
}

void TextObserver::OnLanguageChanged(const std::string& value) {
    // An empty value keeps the previous text, font and tag.
    if (!textHolder || value.empty()) return;
    textHolder->setText(value);
    // In the typeface of the service language's script, as the game's own texts are.
    const LanguageHandler* handler = LanguageHandler::Instance();
    const auto* reader = Localization::TextReader::Instance;
    if (!handler || !reader) return;
    const int i = handler->currentLanguageIndex();
    if (i < 0 || i >= static_cast<int>(reader->allLanguages.size())) return;
    // The index belongs to the service table, so it is carried over by name: "FRENCH" gives game
    // index 1 whatever its service column.
    if (const auto game = languages::indexOf(reader->allLanguages[static_cast<std::size_t>(i)].name)) {
        textHolder->setFont(fontForLanguage(*game));
        textHolder->setLanguage(std::string(languages::kAll[static_cast<std::size_t>(*game)].tag));
    }
}

void UITextObserver::OnLanguageChanged(const std::string& value) {
    // This must precede the base call, which writes through textHolder.
    if (auto* own = gameObject().getComponent<engine::Text>()) textHolder = own;
    TextObserver::OnLanguageChanged(value);
}
