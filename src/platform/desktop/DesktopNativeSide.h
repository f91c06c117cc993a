#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/NativeFunctionalities.h"
#include "platform/desktop/ExitWebPage.h"
#include "platform/desktop/InstalledApps.h"
#include "platform/desktop/NativeOverlay.h"
#include "platform/desktop/ProcessLauncher.h"
#include "platform/desktop/ReminderTimers.h"
#include "platform/desktop/WebAddresses.h"

namespace engine {
class Runtime;
}

// The words of the stand-in exit panel.
struct ExitChoiceTexts {
    std::string title = "Leaving already?";
    std::string message = "Thanks for playing! Rate the game, or play on.";
    std::string leave = "Exit";
    std::string playOn = "Play on";
    std::string rate = "Rate US";
};

// The native side on a PC, each call doing the job a desktop can do: toasts, the
// loading indicator and dialogs drawn by the game (NativeOverlay); sharing through
// the target's web share page in the player's browser, or the clipboard for the
// share sheet; the installed-app test through the desktop's application entries;
// reminders as user timers. Answers go back as named messages through `send`.
class DesktopNativeSide final : public NativeFunctionalities {
public:
    struct Setup {
        StorePages store;
        std::string facebookSharePage, twitterSharePage, whatsAppSharePage;  // "{text}" patterns
        // Puts text on the clipboard; false when there is none to put it on.
        std::function<bool(const std::string&)> setClipboard;
        // Whether the player has turned daily reminders on.
        std::function<bool()> remindersOn;
        std::function<std::string(int, int, int)> roundedSprite;
        std::function<void(bool)> modal;  // see NativeOverlay
        EnvironmentLookup env = processEnvironment;
        // The stand-in exit panel's words in the player's language, asked each time it
        // opens (none: English).
        std::function<ExitChoiceTexts()> exitChoiceTexts;
        // The share sheet's toast in the player's language (none: English).
        std::function<std::string()> linkCopiedText;
        // The language tag ("ja", "ar", ...) the overlay's panels are drawn in.
        std::function<std::string()> language;
        // The run's HTTP client for the exit web page (null or none: offline).
        std::function<engine::net::HttpClient*()> http;
    };
    static constexpr const char* kOpener = "xdg-open";

    DesktopNativeSide(engine::Runtime& runtime, ProcessLauncher& launcher, MessageSender send, Setup setup);

    // Opens an address in the browser: http(s) as they are, store addresses on their
    // web pages; anything else is refused. False when nothing was opened.
    bool openAddress(const std::string& url);
    NativeOverlay& overlay() { return overlay_; }
    ExitWebPage& exitPage() { return exitPage_; }

    void Initilize(const std::string& callbackObject) override;
    void createNotificationChannel(const std::string&, const std::string&, const std::string&) override {}
    bool isAppInstalled(const std::string& packageId) override;
    void showMessage(const std::string& text) override;
    void showLoading(const std::string& title, const std::string& message) override;
    void dismissLoading() override;
    void nativeShare(const std::string& packageId, const std::string& text) override;
    void nativeIntentShare(const std::string& text) override;
    void showWebView(const std::string& url, const std::string& callbackObject) override;
    void showWebView() override;
    void hideWebView() override;
    void showAlertDialog(const std::string& title, const std::string& message, const std::string& yes,
                         const std::string& no, bool showTextField) override;
    // A PC has no launcher icon to hide.
    void hideIcon(int, int) override {}
    void unHideIcon() override {}
    void SetNotification(int id, std::int64_t milliseconds, const std::string& title, const std::string& message,
                         const std::string& largeIcon, const std::string& smallIcon, const std::string& packageId,
                         const std::string& channel) override;
    void CancelNotification(int id) override;
    void shareText(const std::string& title, const std::string& text) override;
    void shareTextFB(const std::string& title, const std::string& text) override;
    void shareTextWA(const std::string& title, const std::string& text) override;
    void shareTextTwitter(const std::string& title, const std::string& text) override;
    bool holdsBackKey() const override { return overlay_.panelShowing(); }

private:
    // The web share page of a target app, "" for one without.
    std::string sharePage(const std::string& packageId, const std::string& text) const;
    void logOnce(const std::string& what);
    // The exit page's three choices, answered as its links would be: what stands in
    // for a page that cannot be fetched or drawn.
    void standInExitPanel();

    engine::Runtime& runtime_;
    ProcessLauncher& launcher_;
    MessageSender send_;
    Setup setup_;
    NativeOverlay overlay_;
    ExitWebPage exitPage_;
    ReminderTimers reminders_;
    std::string callbackObject_ = "PluginManager";
    std::string webViewObject_;
    std::set<std::string> logged_;
};
