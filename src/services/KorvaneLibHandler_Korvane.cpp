/*
 * Links the game to the app's native side in both directions and decides what a back key press
 * does. Outgoing calls go through nativeFunctionalities, which start() sets, so before the first
 * frame they do nothing. Answers come back as named messages registered in awake(); a dialog
 * answer says only yes or no, so ShowAlertDialog stores the dialog's type and AlertCallback picks
 * the action by it. A back press goes to the stacked page first, then to the configured exit page,
 * then to the exit dialog.
 */
#include "services/KorvaneLibHandler_Korvane.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "services/GameDataHandler.h"
#include "services/LocalNotificationHandler_Korvane.h"
#include "services/PluginManager.h"
#include "services/ServerDataHandler.h"
#include "services/StackManager.h"

namespace {

const char* const kChannelId = "channel_id";

// True only when the hub exists, so code behind this test may use PluginManager::Instance without
// a null check of its own.
bool online() { return PluginManager::Instance && PluginManager::Instance->isInternetAvailable; }

// Null until a configuration is there. The pointer leads into the handler's own data, so callers
// fetch it anew for each use instead of storing it.
const BaseData* baseData() {
    return ServerDataHandler::Instance && ServerDataHandler::Instance->BaseData ? &*ServerDataHandler::Instance->BaseData
                                                                                : nullptr;
}

}  // namespace

void KorvaneLibHandler_Korvane::awake() {
    Instance = this;
    // A stack assigned before awake() is kept; the shared one only fills the gap.
    if (!StackManager) StackManager = StackManager::Instance;
    answerMessage("AlertCallback", [this](const std::string& a) { AlertCallback(a); });
    answerMessage("WebViewCallback", [this](const std::string& a) { WebViewCallback(a); });
    answerMessage("OnShareAppNotFound", [this](const std::string& a) { OnShareAppNotFound(a); });
}

void KorvaneLibHandler_Korvane::start() {
    // Must come first: CreateNotificationChannel and the other calls test this pointer and would
    // silently do nothing.
    nativeFunctionalities = &native_;
    nativeFunctionalities->Initilize(kCallbackObject);
    // SetLocalNotification posts to the same kChannelId. Android 8 and later drop a notification
    // whose channel does not exist, so the channel is made at start-up.
    CreateNotificationChannel("channel name", "channel_description", kChannelId);
    if (LocalNotificationHandler_Korvane::Instance) LocalNotificationHandler_Korvane::Instance->CancelNotifications();
}

void KorvaneLibHandler_Korvane::onDestroy() {
    // The test keeps a bridge that goes away late from clearing the Instance of a newer one.
    if (Instance == this) Instance = nullptr;
}

void KorvaneLibHandler_Korvane::update() {
    const engine::Input* input = engine::Input::of(runtime());
    if (!input || !input->backKeyDown()) return;
    // While the native side holds the back key the press is left to it, otherwise one press could
    // act in both places.
    if (nativeFunctionalities && nativeFunctionalities->holdsBackKey()) return;
    // An interface page that takes the back key itself answers it while nothing is stacked.
    const bool stacked = StackManager && !StackManager->pages.empty();
    // With one listener and an empty stack the press is left to the listener; with one page
    // stacked, OnBackButton runs and closes that page although a listener is counted.
    if (!stacked && interfaceBackKeyListeners > 0) return;
    OnBackButton();
}

void KorvaneLibHandler_Korvane::logOnce(const std::string& what) {
    // insert() reports true only for a text not seen before. Callers cut foreign text to 40
    // characters, so answers that differ only after that share one log line.
    if (logged_.insert(what).second) spdlog::warn("native bridge: {}", what);
}

bool KorvaneLibHandler_Korvane::IsGameAlreadyInstalled(const std::string& packageName) {
    return nativeFunctionalities && nativeFunctionalities->isAppInstalled(packageName);
}

void KorvaneLibHandler_Korvane::ShowToast(const std::string& msg) {
    if (nativeFunctionalities) nativeFunctionalities->showMessage(msg);
}

void KorvaneLibHandler_Korvane::ShowLoading() {
    if (nativeFunctionalities) nativeFunctionalities->showLoading("Loading", "Wait");
}

void KorvaneLibHandler_Korvane::DismissLoading() {
    if (nativeFunctionalities) nativeFunctionalities->dismissLoading();
}

// Used in both directions: NativeSharing picks the target app by it, and OnShareAppNotFound
// compares the id the native side reports with it.
std::string KorvaneLibHandler_Korvane::packageNameOf(NativeShare type) {
    switch (type) {
        case NativeShare::FACEBOOK:
            return "com.facebook.katana";
        case NativeShare::TWITTER:
            return "com.twitter.android";
        case NativeShare::WHATSAPP:
            return "com.whatsapp";
        case NativeShare::INSTAGRAM:
            return "com.instagram.android";
        case NativeShare::COMMON:
            return "";
    }
    return "";
}

void KorvaneLibHandler_Korvane::NativeSharing(NativeShare type) {
    if (!nativeFunctionalities) return;
    if (!online()) {
        nativeFunctionalities->showMessage("Internet Not Available");
        return;
    }
    // online() has just proved that the hub exists.
    const std::string storePage = PluginManager::Instance->Settings.shareLink;
    if (type == NativeShare::COMMON) {
        nativeFunctionalities->nativeIntentShare(storePage);
        return;
    }
    const BaseData* config = baseData();
    std::string text;
    if (config) {
        // COMMON has already returned above, so the default covers Facebook and Instagram only.
        switch (type) {
            case NativeShare::TWITTER:
                text = config->Share.TwitterShare;
                break;
            case NativeShare::WHATSAPP:
                text = config->Share.WhatsAppShare;
                break;
            default:  // Facebook, and Instagram with the Facebook text
                text = config->Share.FacebookShare;
                break;
        }
    }
    // Without a configured text the game's store page is what gets shared.
    if (text.empty()) text = storePage;
    nativeFunctionalities->nativeShare(packageNameOf(type), text);
}

void KorvaneLibHandler_Korvane::LoadWebView() {
    if (!nativeFunctionalities || !ServerDataHandler::Instance || !ServerDataHandler::Instance->CommonData) return;
    const auto& page = ServerDataHandler::Instance->CommonData->ExitPage;
    const bool portrait = PluginManager::Instance && PluginManager::Instance->isPotraitGame;
    // Without a hub, portrait is false and the landscape link is taken.
    const std::string& link = portrait ? page.Portrait_Link : page.Landscape_Link;
    if (!isWebAddress(link)) return;
    nativeFunctionalities->showWebView(link, kCallbackObject);
}

void KorvaneLibHandler_Korvane::ShowWebView() {
    const std::string& scene = runtime().scene().name();
    if (scene == "SampleScene" || scene == "BaseScene" || !online() || !nativeFunctionalities) return;
    // Records what was last asked of the native side. OfferExitPage reads it to choose between
    // showing and hiding, so it changes only when the request is really made.
    isWebViewShown = true;
    nativeFunctionalities->showWebView();
}

void KorvaneLibHandler_Korvane::HideWebView() {
    if (!online() || !nativeFunctionalities) return;
    isWebViewShown = false;
    nativeFunctionalities->hideWebView();
}

void KorvaneLibHandler_Korvane::ShowAlertDialog(const std::string& msg, const std::string& YesNameButton,
                                                const std::string& NoNameButton, NativeDialogType type) {
    if (!nativeFunctionalities) return;
    // The type and the waiting flag are set before the native call, so that an answer arriving at
    // once already finds them.
    nativeDialogType = type;
    dialogOpen_ = true;
    nativeFunctionalities->showAlertDialog(productName, msg, YesNameButton, NoNameButton, false);
}

void KorvaneLibHandler_Korvane::SetLocalNotification(int id, std::int64_t timeInMilliSeconds,
                                                     const std::string& message) {
    if (!nativeFunctionalities) return;
    const std::string packageId = PluginManager::Instance ? PluginManager::Instance->Settings.packageId : "";
    // The id is the handle that CancelNotification takes later, and the time is handed on
    // unchanged.
    nativeFunctionalities->SetNotification(id, timeInMilliSeconds, productName, message,
                                           "ic_onesignal_large_icon_default", "ic_stat_onesignal_default", packageId,
                                           kChannelId);
}

void KorvaneLibHandler_Korvane::CancelNotification(int id) {
    if (nativeFunctionalities) nativeFunctionalities->CancelNotification(id);
}

void KorvaneLibHandler_Korvane::CreateNotificationChannel(const std::string& channel_name,
                                                          const std::string& channel_description,
                                                          const std::string& channel_id) {
    if (nativeFunctionalities) nativeFunctionalities->createNotificationChannel(channel_name, channel_description, channel_id);
}

void KorvaneLibHandler_Korvane::HideIcon(int HideDelayTime, int UnHideDelaytime) {
    if (nativeFunctionalities) nativeFunctionalities->hideIcon(HideDelayTime, UnHideDelaytime);
}

void KorvaneLibHandler_Korvane::UnHideIcon() {
    if (nativeFunctionalities) nativeFunctionalities->unHideIcon();
}

bool KorvaneLibHandler_Korvane::backKeyTakenThisFrame() const {
    // stackBackFrame_ starts at UINT64_MAX, which no real frame reaches, so this is false before
    // the first press. A page closed in frame 120 makes it true for the rest of frame 120 and
    // false again in 121.
    return stackBackFrame_ == runtime().clock().frameCount();
}

void KorvaneLibHandler_Korvane::OnBackButton() {
    if (StackManager && !StackManager->pages.empty()) {
        // Noted before the handler runs, since the handler may empty the stack and later code in
        // this frame could not tell that the press was used.
        stackBackFrame_ = runtime().clock().frameCount();
        // The page's own close handler takes its entry off when it closes.
        const CallMethod page = StackManager->pages.back();
        switch (page.MethodType) {
            case MethodType::PARAMETERIZED:
                if (page.function) page.function(page.parameter);
                break;
            case MethodType::NONPARAMETERIZED:
                if (page.fun) page.fun();
                break;
            case MethodType::SCENEOBJECTPARAM:
                if (page.functionSceneObject) {
                    // This kind of handler expects the pressed button, and a key press has none,
                    // so a temporary object named BACKBUTONCODE stands in for the length of the
                    // call.
                    engine::GameObject& button = runtime().createObject(BACKBUTONCODE);
                    page.functionSceneObject(button);
                    runtime().destroy(button);
                }
                break;
        }
        return;
    }
    if (online() && ServerDataHandler::Instance) {
        const BaseData* config = baseData();
        // A missing configuration counts as 0 and leads to the exit dialog below. With type 1 the
        // press toggles the web page when online, and the same press offline asks the exit
        // question.
        const int type = config ? config->exitPageAdType : 0;
        if (type != 0) {
            OfferExitPage();  // any other type than 1 and 2 does nothing
            return;
        }
    }
    ShowAlertDialog("Do you want to exit?", "Yes", "No", NativeDialogType::EXITPAGE);
}

bool KorvaneLibHandler_Korvane::OfferExitPage() {
    const BaseData* config = baseData();
    // online() also guards the use of the hub in case 2.
    if (!online() || !ServerDataHandler::Instance || !config) return false;
    switch (config->exitPageAdType) {
        case 2:
            PluginManager::Instance->ExitPage();
            return true;
        case 1:
            if (isWebViewShown)
                HideWebView();
            else
                ShowWebView();
            return true;
        default:
            return false;
    }
}

void KorvaneLibHandler_Korvane::AlertCallback(const std::string& answer) {
    // An unknown word returns before dialogOpen_ is touched, so the dialog goes on waiting for its
    // real answer.
    if (answer != "yes" && answer != "no") {
        logOnce("dialog answer \"" + answer.substr(0, 40) + "\" not understood; ignored");
        return;
    }
    if (!dialogOpen_) {
        logOnce("a dialog answer came with no dialog waiting; ignored");
        return;
    }
    // Cleared before the action runs: if the action opened another dialog, clearing it afterwards
    // would wipe out that dialog's flag and its answer would be ignored.
    dialogOpen_ = false;
    const bool yes = answer == "yes";
    PluginManager* hub = PluginManager::Instance;
    switch (nativeDialogType) {
        case NativeDialogType::EXITPAGE:
            if (yes) quitApp();
            return;
        case NativeDialogType::SHAREPOPUP:
            if (yes && hub) hub->NativeShare(StudioPlatform::ShareTarget::Common);
            return;
        case NativeDialogType::RATEPOPUP:
            if (yes && hub) {
                hub->RateUS();
                // Marks that the player agreed to rate, not that a rating was given. Only the
                // record in memory changes here; it reaches the file with the handler's next save,
                // for instance when the app is paused.
                if (GameDataHandler::Instance && GameDataHandler::Instance->GameData)
                    GameDataHandler::Instance->GameData->isRated = true;
            }
            return;
        case NativeDialogType::UPDATEPOPUP:
            // On yes the type stays UPDATEPOPUP, which is how onApplicationPause recognises the
            // return from the store. On no it is set to NONE before start-up goes on, so that a
            // later resume does not call OnUpdateVersionCancel a second time.
            if (yes) {
                if (hub) hub->RateUS();
            } else {
                nativeDialogType = NativeDialogType::NONE;
                if (hub) hub->OnUpdateVersionCancel();
            }
            return;
        // An answer to WATCHVIDEO or NONE is used up without any action.
        default:
            return;
    }
}

void KorvaneLibHandler_Korvane::onApplicationPause(bool paused) {
    // Back from the store page the update dialog sent the player to: start-up goes on.
    if (paused || nativeDialogType != NativeDialogType::UPDATEPOPUP) return;
    if (PluginManager::Instance) PluginManager::Instance->OnUpdateVersionCancel();
    // Without this reset, each later resume would call OnUpdateVersionCancel again.
    nativeDialogType = NativeDialogType::NONE;
}

void KorvaneLibHandler_Korvane::WebViewCallback(const std::string& action) {
    if (action == "close") {
        quitApp();
    } else if (action == "no") {
        HideWebView();
    } else if (action == "rateit") {
        if (PluginManager::Instance) PluginManager::Instance->RateUS();
    } else if (!action.empty() && packageIdForFileName(action) == action && action.find('.') != std::string::npos) {
        platform_.openLink("market://details?id=" + action);
    } else {
        logOnce("exit page answer \"" + action.substr(0, 40) + "\" is not a package id; ignored");
    }
}

void KorvaneLibHandler_Korvane::OnShareAppNotFound(const std::string& packageId) {
    static const std::pair<NativeShare, const char*> kToasts[] = {
        {NativeShare::FACEBOOK, "Facebook App Not Installed"},
        {NativeShare::TWITTER, "Twitter App Not Installed"},
        {NativeShare::WHATSAPP, "WhatsApp  Not Installed"},
        {NativeShare::INSTAGRAM, "Instagram App Not Installed"},
    };
    // COMMON has no entry in the table, so its empty package name matches nothing here and an
    // empty id is logged as not known.
    for (const auto& [type, toast] : kToasts)
        if (packageNameOf(type) == packageId) {
            ShowToast(toast);
            return;
        }
    logOnce("share app \"" + packageId.substr(0, 40) + "\" not known; ignored");
}

void KorvaneLibHandler_Korvane::quitApp() {
    // The record is written before the run is told to end, so changes made only in memory, such as
    // isRated, are on their way to the file first.
    if (GameDataHandler::Instance && GameDataHandler::Instance->GameData)
        GameDataHandler::Instance->SetLocalData(GameDataHandler::Instance->LocalGameDataPath,
                                                *GameDataHandler::Instance->GameData);
    runtime().quit();
}
