/*
 * Passes each call on to the native side through native(), which falls back on the constructor's
 * reference until start() has set the public pointer, so calls work before the first frame too.
 */
#include "services/KorvaneLibHandler.h"

#include "engine/core/GameObject.h"
#include "services/StudioSettings.h"

bool KorvaneLibHandler::IsGameInstalled(const std::string& packageName) { return native().isAppInstalled(packageName); }

void KorvaneLibHandler::ShowToast(const std::string& msg) { native().showMessage(msg); }

void KorvaneLibHandler::ShowLoading(const std::string& title, const std::string& message) {
    native().showLoading(title, message);
}

void KorvaneLibHandler::DismissLoading() { native().dismissLoading(); }

void KorvaneLibHandler::LoadWebview(const std::string& exitPageUrl) {
    // An address that isWebAddress refuses is dropped without a log line. The object's name goes
    // along because the page's answers are addressed to an object by name.
    if (isWebAddress(exitPageUrl)) native().showWebView(exitPageUrl, gameObject().name());
}

void KorvaneLibHandler::ShowWebView() { native().showWebView(); }

void KorvaneLibHandler::HideWebView() { native().hideWebView(); }

void KorvaneLibHandler::ShowAlertDialog(const std::string& msg, const std::string& yes, const std::string& no) {
    // productName is read at the call, so a changed value goes out with the next dialog.
    native().showAlertDialog(productName, msg, yes, no, false);
}

void KorvaneLibHandler::ShareText(const std::string& title, const std::string& text) { native().shareText(title, text); }

void KorvaneLibHandler::ShareTextFB(const std::string& title, const std::string& text) {
    native().shareTextFB(title, text);
}

void KorvaneLibHandler::ShareTextWA(const std::string& title, const std::string& text) {
    native().shareTextWA(title, text);
}

void KorvaneLibHandler::ShareTextTwitter(const std::string& title, const std::string& text) {
    native().shareTextTwitter(title, text);
}
