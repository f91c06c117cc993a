/*
 * Turns the phone-style native calls of the game into desktop actions. Sharing to a named app goes
 * from nativeShare through sharePage to openAddress, which hands the address to the system's
 * opener. Dialogs and the exit page reply later through send_, addressed to the callback object
 * that was current when they were set up. The exit page has a fallback panel that replies with the
 * same message name, so the receiver handles both alike.
 */
#include "platform/desktop/DesktopNativeSide.h"

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"

namespace {

// Android package ids, used here as keys that choose a share page; nothing is launched under these
// names.
const char* const kFacebook = "com.facebook.katana";
const char* const kTwitter = "com.twitter.android";
const char* const kWhatsApp = "com.whatsapp";

}  // namespace

// The members after setup_ are built from the stored copy, because the parameter has already been
// moved from; setup_ must stay declared ahead of them. The callbacks given to exitPage_ capture
// this, so the object has to stay at one address.
DesktopNativeSide::DesktopNativeSide(engine::Runtime& runtime, ProcessLauncher& launcher, MessageSender send,
                                     Setup setup)
    : runtime_(runtime),
      launcher_(launcher),
      send_(std::move(send)),
      setup_(std::move(setup)),
      overlay_(runtime, setup_.roundedSprite, setup_.modal),
      exitPage_(runtime, overlay_,
                ExitWebPage::Setup{setup_.http, [this](const std::string& url) { return openAddress(url); },
                                   [this] { standInExitPanel(); }, {}}),
      reminders_(launcher, setup_.env) {
    overlay_.setLanguage(setup_.language);
}

// The set remembers the full text, so a message repeats in the log only when its wording differs.
void DesktopNativeSide::logOnce(const std::string& what) {
    if (logged_.insert(what).second) spdlog::info("desktop: {}", what);
}

void DesktopNativeSide::Initilize(const std::string& callbackObject) { callbackObject_ = callbackObject; }

bool DesktopNativeSide::isAppInstalled(const std::string& packageId) {
    return isDesktopAppInstalled(packageId, setup_.env);
}

void DesktopNativeSide::showMessage(const std::string& text) { overlay_.toast(text); }

void DesktopNativeSide::showLoading(const std::string& title, const std::string& message) {
    overlay_.showLoading(title, message);
}

void DesktopNativeSide::dismissLoading() { overlay_.dismissLoading(); }

bool DesktopNativeSide::openAddress(const std::string& url) {
    const std::string address = desktopAddress(url, setup_.store);
    if (address.empty()) {
        // The cut at 80 bytes also shortens the key logOnce compares: two refused addresses that
        // share their first 80 bytes produce one log line.
        logOnce("not opened (only web addresses are): " + url.substr(0, 80));
        return false;
    }
    // Checked ahead of the launch so that a missing opener gets its own log line and the caller
    // still receives false.
    if (!launcher_.available(kOpener)) {
        logOnce(std::string("no ") + kOpener + " to open web pages with");
        return false;
    }
    return launcher_.launch({kOpener, address});
}

// An unknown package id leaves pattern null; that and a blank pattern both give "", which
// nativeShare treats as a target it cannot reach.
std::string DesktopNativeSide::sharePage(const std::string& packageId, const std::string& text) const {
    const std::string* pattern = nullptr;
    if (packageId == kFacebook) pattern = &setup_.facebookSharePage;
    if (packageId == kTwitter) pattern = &setup_.twitterSharePage;
    if (packageId == kWhatsApp) pattern = &setup_.whatsAppSharePage;
    return pattern && !pattern->empty() ? fillPattern(*pattern, "text", text) : "";
}

void DesktopNativeSide::nativeShare(const std::string& packageId, const std::string& text) {
    const std::string page = sharePage(packageId, text);
    // As on the phone: a target that cannot be reached reports itself missing.
    if (page.empty() || !openAddress(page)) send_(callbackObject_, "OnShareAppNotFound", packageId);
}

void DesktopNativeSide::nativeIntentShare(const std::string& text) {
    // When the clipboard is absent or refuses the text, the toast shows the text itself, so the
    // player can at least read it.
    if (setup_.setClipboard && setup_.setClipboard(text))
        overlay_.toast(setup_.linkCopiedText ? setup_.linkCopiedText() : "Link copied to the clipboard");
    else
        overlay_.toast(text);
}

void DesktopNativeSide::showWebView(const std::string& url, const std::string& callbackObject) {
    webViewObject_ = callbackObject;
    exitPage_.load(url, [this, object = callbackObject](const std::string& answer) {
        send_(object, "WebViewCallback", answer);
    });
}

void DesktopNativeSide::showWebView() { exitPage_.show(); }

void DesktopNativeSide::standInExitPanel() {
    const ExitChoiceTexts words = setup_.exitChoiceTexts ? setup_.exitChoiceTexts() : ExitChoiceTexts{};
    // Each button is an id, a label and the answer sent back: pressing the rate button sends
    // "rateit" as WebViewCallback. The false leaves out the text field.
    overlay_.panel(words.title, words.message,
                   {{NativeOverlay::kYes, words.leave, "close"}, {NativeOverlay::kNo, words.playOn, "no"},
                    {"ExitRate", words.rate, "rateit"}},
                   false, [this, object = webViewObject_](const std::string& answer) {
                       send_(object, "WebViewCallback", answer);
                   });
}

void DesktopNativeSide::hideWebView() {
    exitPage_.hide();
    overlay_.closePanel();
}

void DesktopNativeSide::showAlertDialog(const std::string& title, const std::string& message, const std::string& yes,
                                        const std::string& no, bool showTextField) {
    overlay_.panel(title, message, {{NativeOverlay::kYes, yes, "yes"}, {NativeOverlay::kNo, no, "no"}}, showTextField,
                   [this, object = callbackObject_](const std::string& answer) {
                       send_(object, "AlertCallback", answer);
                   });
}

void DesktopNativeSide::SetNotification(int id, std::int64_t milliseconds, const std::string& title,
                                        const std::string& message, const std::string&, const std::string&,
                                        const std::string&, const std::string&) {
    // The setting is asked on each call, and a missing callback counts as off. The icon, package
    // and channel arguments have no use here.
    if (!setup_.remindersOn || !setup_.remindersOn()) {
        logOnce("daily reminders are off (settings page)");
        return;
    }
    reminders_.schedule(id, milliseconds, title, message);
}

// Does not look at the setting, so a reminder can be removed while reminders are off.
void DesktopNativeSide::CancelNotification(int id) { reminders_.cancel(id); }

void DesktopNativeSide::shareText(const std::string&, const std::string& text) { nativeIntentShare(text); }

// The three app-specific calls drop the title and fix the package id, so they report a missing
// target just as nativeShare does.
void DesktopNativeSide::shareTextFB(const std::string&, const std::string& text) { nativeShare(kFacebook, text); }

void DesktopNativeSide::shareTextWA(const std::string&, const std::string& text) { nativeShare(kWhatsApp, text); }

void DesktopNativeSide::shareTextTwitter(const std::string&, const std::string& text) { nativeShare(kTwitter, text); }
