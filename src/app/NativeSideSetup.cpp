/*
 * Connects the desktop native side to the studio settings, SDL, the preferences and the language
 * tables, and carries its answers back to game objects. The page addresses are taken once, when
 * the setup is built, while texts, language and the reminder switch are looked up at each call and
 * so follow later changes. The runtime is held by reference and must outlive both the setup and
 * the message sender.
 */
#include "app/NativeSideSetup.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "frontend/ClickEventManager.h"
#include "localisation/LanguageHandler.h"
#include "localisation/Languages.h"
#include "localisation/TextKeys.h"
#include "scenes/MenuArt.h"
#include "services/LocalNotificationHandler_Korvane.h"

DesktopNativeSide::Setup nativeSideSetup(const StudioSettings& settings, engine::Runtime& runtime) {
    DesktopNativeSide::Setup setup;
    setup.store = {settings.storePage, settings.publisherPage};
    setup.facebookSharePage = settings.facebookSharePage;
    setup.twitterSharePage = settings.twitterSharePage;
    setup.whatsAppSharePage = settings.whatsAppSharePage;
    // The first test keeps SDL's clipboard call from running without the video subsystem; SDL
    // reports success as 0, hence the comparison.
    setup.setClipboard = [](const std::string& text) {
        // Only a window has a clipboard; a headless run has none.
        return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
    };
    // A switch that was never stored reads as 0, so reminders count as off until the preference is
    // exactly 1.
    setup.remindersOn = [&runtime] {
        return runtime.hasPreferences() &&
               runtime.preferences().getInt(LocalNotificationHandler_Korvane::kSwitchKey, 0) == 1;
    };
    setup.roundedSprite = [](int w, int h, int r) { return menuart::roundedBox(w, h, r); };
    setup.modal = [](bool up) { ClickEventManager::SetCoveredByOutsidePage(up); };
    setup.exitChoiceTexts = [] {
        ExitChoiceTexts words;
        // Words without a translation keep the defaults of ExitChoiceTexts.
        auto take = [](std::string& into, const char* key) {
            if (std::string text = LanguageHandler::Text(key); !text.empty()) into = std::move(text);
        };
        take(words.title, servicetext::exit_leaving_already);
        take(words.message, servicetext::exit_thanks_for_playing);
        take(words.leave, servicetext::exit);
        take(words.playOn, servicetext::play_on);
        take(words.rate, servicetext::rate_us);
        return words;
    };
    setup.linkCopiedText = [] {
        std::string text = LanguageHandler::Text(servicetext::link_copied);
        return text.empty() ? std::string("Link copied to the clipboard") : text;
    };
    setup.language = [] {
        const LanguageHandler* handler = LanguageHandler::Instance();
        const int index = handler ? handler->currentLanguageIndex() : 0;
        // Without a handler the index is 0, the first language of the table. An index of -1 or
        // kCount gives an empty tag instead of a read outside kAll.
        return index >= 0 && index < languages::kCount ? std::string(languages::kAll[static_cast<std::size_t>(index)].tag)
                                                       : std::string();
    };
    return setup;
}

MessageSender postedMessages(engine::Runtime& runtime) {
    return [&runtime](const std::string& object, const std::string& method, const std::string& argument) {
        // The three strings are copied, as the sender's may be gone when the frame starts. The
        // receiver is looked up at that point, so an object that has disappeared in between ends
        // in the warning, which quotes at most 40 bytes of the argument.
        runtime.post([&runtime, object, method, argument] {
            if (!runtime.sendMessage(object, method, argument))
                spdlog::warn("native answer {}(\"{}\") found no {} to take it", method, argument.substr(0, 40), object);
        });
    };
}
