#pragma once

#include <string>

#include "engine/core/Component.h"
#include "platform/NativeFunctionalities.h"

// The older native bridge, used by the legacy ad front: the same native side, with
// the legacy front's own web page and the text-sharing calls. Its dialogs answer the
// legacy front's AlertCallback, not the hub's.
class KorvaneLibHandler : public engine::Component {
public:
    explicit KorvaneLibHandler(NativeFunctionalities& native) : native_(native) {}

    NativeFunctionalities* nativeFunctionalities = nullptr;  // set on the first frame
    std::string productName = "Railwright";

    void start() override { nativeFunctionalities = &native_; }

    bool IsGameInstalled(const std::string& packageName);
    void ShowToast(const std::string& msg);
    void ShowLoading(const std::string& title, const std::string& message);
    void DismissLoading();
    // Loads the legacy front's exit page, answering to this bridge's own object.
    void LoadWebview(const std::string& exitPageUrl);
    void ShowWebView();
    void HideWebView();
    void ShowAlertDialog(const std::string& msg, const std::string& yes, const std::string& no);
    void ShareText(const std::string& title, const std::string& text);
    void ShareTextFB(const std::string& title, const std::string& text);
    void ShareTextWA(const std::string& title, const std::string& text);
    void ShareTextTwitter(const std::string& title, const std::string& text);

private:
    // The native side before the first frame too, as the legacy front may call early.
    NativeFunctionalities& native() { return nativeFunctionalities ? *nativeFunctionalities : native_; }

    NativeFunctionalities& native_;
};
