#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The app's native side, as the bridge sees it: one object with the native class's
// calls, arguments in the native class's order. Answers come back later as named
// messages with one text argument (the `MessageSender`), addressed to the object
// named in `Initilize` ("AlertCallback", "WebViewCallback", "OnShareAppNotFound").
// The older bridge makes the same calls plus the text-sharing ones.
class NativeFunctionalities {
public:
    virtual ~NativeFunctionalities() = default;

    virtual void Initilize(const std::string& callbackObject) = 0;
    virtual void createNotificationChannel(const std::string& name, const std::string& description,
                                           const std::string& id) = 0;
    virtual bool isAppInstalled(const std::string& packageId) = 0;
    virtual void showMessage(const std::string& text) = 0;
    virtual void showLoading(const std::string& title, const std::string& message) = 0;
    virtual void dismissLoading() = 0;
    virtual void nativeShare(const std::string& packageId, const std::string& text) = 0;
    virtual void nativeIntentShare(const std::string& text) = 0;
    // Loads the page into a web view that stays hidden; answers go to `callbackObject`.
    virtual void showWebView(const std::string& url, const std::string& callbackObject) = 0;
    // Shows the loaded web view.
    virtual void showWebView() = 0;
    virtual void hideWebView() = 0;
    virtual void showAlertDialog(const std::string& title, const std::string& message, const std::string& yes,
                                 const std::string& no, bool showTextField) = 0;
    virtual void hideIcon(int hideDelay, int unhideDelay) = 0;
    virtual void unHideIcon() = 0;
    virtual void SetNotification(int id, std::int64_t milliseconds, const std::string& title,
                                 const std::string& message, const std::string& largeIcon,
                                 const std::string& smallIcon, const std::string& packageId,
                                 const std::string& channel) = 0;
    virtual void CancelNotification(int id) = 0;
    // The older bridge's text sharing: generic, Facebook, WhatsApp, Twitter.
    virtual void shareText(const std::string& title, const std::string& text) = 0;
    virtual void shareTextFB(const std::string& title, const std::string& text) = 0;
    virtual void shareTextWA(const std::string& title, const std::string& text) = 0;
    virtual void shareTextTwitter(const std::string& title, const std::string& text) = 0;

    // True while the native side shows something modal that answers the back key
    // itself (a dialog does); the game then leaves that press alone.
    virtual bool holdsBackKey() const { return false; }
};

// How the native side answers: a named message with one text to the named object.
// Callable from any thread; the receiver delivers it on the main thread.
using MessageSender =
    std::function<void(const std::string& object, const std::string& method, const std::string& argument)>;

// A build without a native side: nothing is shown, no app is installed.
class NullNativeFunctionalities : public NativeFunctionalities {
public:
    void Initilize(const std::string&) override {}
    void createNotificationChannel(const std::string&, const std::string&, const std::string&) override {}
    bool isAppInstalled(const std::string&) override { return false; }
    void showMessage(const std::string&) override {}
    void showLoading(const std::string&, const std::string&) override {}
    void dismissLoading() override {}
    void nativeShare(const std::string&, const std::string&) override {}
    void nativeIntentShare(const std::string&) override {}
    void showWebView(const std::string&, const std::string&) override {}
    void showWebView() override {}
    void hideWebView() override {}
    void showAlertDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                         bool) override {}
    void hideIcon(int, int) override {}
    void unHideIcon() override {}
    void SetNotification(int, std::int64_t, const std::string&, const std::string&, const std::string&,
                         const std::string&, const std::string&, const std::string&) override {}
    void CancelNotification(int) override {}
    void shareText(const std::string&, const std::string&) override {}
    void shareTextFB(const std::string&, const std::string&) override {}
    void shareTextWA(const std::string&, const std::string&) override {}
    void shareTextTwitter(const std::string&, const std::string&) override {}
};
