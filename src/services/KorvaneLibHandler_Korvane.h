#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "platform/NativeFunctionalities.h"
#include "platform/StudioPlatform.h"

class StackManager;

enum class NativeDialogType { EXITPAGE = 0, SHAREPOPUP = 2, RATEPOPUP = 3, UPDATEPOPUP = 4, WATCHVIDEO = 5, NONE = 6 };
enum class NativeShare { FACEBOOK = 0, TWITTER = 1, WHATSAPP = 2, INSTAGRAM = 3, COMMON = 4 };

// The bridge to the app's native side, on the hub's object "PluginManager": toasts,
// the loading indicator, native dialogs, sharing, the installed-app test, the exit
// web page and local notifications. The native side answers with named messages to
// "PluginManager" (AlertCallback, WebViewCallback, OnShareAppNotFound), handled here.
// The bridge also answers the back key: the last stacked page closes, else the exit
// web page or the exit dialog, by the configuration's `exitPageAdType`.
class KorvaneLibHandler_Korvane : public engine::Component {
public:
    static inline KorvaneLibHandler_Korvane* Instance = nullptr;
    static constexpr const char* BACKBUTONCODE = "BTN_BACK";
    static constexpr const char* kCallbackObject = "PluginManager";
    // Interface pages that answer the back key themselves ("OvlenBackButton") while
    // no page is stacked; counted by the click pipeline of each interface scene.
    static inline int interfaceBackKeyListeners = 0;

    // `platform` opens links (store pages) for the web page's answers.
    KorvaneLibHandler_Korvane(NativeFunctionalities& native, StudioPlatform& platform)
        : native_(native), platform_(platform) {}

    NativeFunctionalities* nativeFunctionalities = nullptr;  // set on the first frame
    bool isWebViewShown = false;
    ::StackManager* StackManager = nullptr;
    NativeDialogType nativeDialogType = NativeDialogType::NONE;
    std::string productName = "Railwright";

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    bool IsGameAlreadyInstalled(const std::string& packageName);
    void ShowToast(const std::string& msg);
    void ShowLoading();
    void DismissLoading();
    void NativeSharing(NativeShare type);
    void LoadWebView();
    void ShowWebView();
    void HideWebView();
    void ShowAlertDialog(const std::string& msg, const std::string& YesNameButton, const std::string& NoNameButton,
                         NativeDialogType type);
    void SetLocalNotification(int id, std::int64_t timeInMilliSeconds, const std::string& message);
    void CancelNotification(int id);
    void CreateNotificationChannel(const std::string& channel_name, const std::string& channel_description,
                                   const std::string& channel_id);
    void HideIcon(int HideDelayTime, int UnHideDelaytime);
    void UnHideIcon();
    void OnBackButton();
    // When online with the configuration asking for an exit page (`exitPageAdType` 1
    // or 2), shows or hides the exit web page, or opens the hub's exit game page, and
    // answers true; false leaves the press to the caller's own exit question. Pages
    // that ask the player whether to leave (the main menu) offer this first.
    bool OfferExitPage();
    // Whether this frame's back key closed a stacked page, so that nothing else in the
    // frame takes the same press (the stack may be empty by the time others look).
    bool backKeyTakenThisFrame() const;

    // The native side's answers (also reachable as named messages).
    void AlertCallback(const std::string& answer);
    void WebViewCallback(const std::string& action);
    void OnShareAppNotFound(const std::string& packageId);

    // The package of the app a share goes through ("" for the share sheet).
    static std::string packageNameOf(NativeShare type);

    // Saves the studio's record, then ends the run.
    void quitApp();

private:
    // Writes `what` to the log the first time only.
    void logOnce(const std::string& what);

    NativeFunctionalities& native_;
    StudioPlatform& platform_;
    bool dialogOpen_ = false;  // a dialog is waiting for its one answer
    std::uint64_t stackBackFrame_ = UINT64_MAX;
    std::set<std::string> logged_;
};
