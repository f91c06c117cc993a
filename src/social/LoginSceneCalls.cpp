/*
 * Runs a login page from button names, keys and login results. OnButton sends a login through
 * loginWith to LoginHandler, and the outcome returns by static events to OnAuthenticated or
 * OnAuthenticateFailed, which both end in openNextScene. The shared leaving_ flag is set when a
 * scene change begins; from then on buttons, keys and late results are ignored. The back key
 * undoes one layer per press: the open list, then a stacked page or the language board, then the
 * page itself.
 */
#include "social/LoginSceneCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Dropdown.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/LanguageSelection.h"
#include "services/PluginManager.h"
#include "services/StackManager.h"
#include "social/DataConsent.h"
#include "social/LoginHandler.h"
#include "state/GlobalVariables.h"

namespace {

void toast(const char* key) {
    if (PluginManager::Instance) PluginManager::Instance->ShowToast(LanguageHandler::Text(key));
}

}  // namespace

void LoginSceneCalls::awake() {
    // The events are static and outlive this page, so the returned handles are kept for onDestroy
    // to remove the listeners.
    authenticatedListener_ = LoginHandler::Authenticated.addListener([this] { OnAuthenticated(); });
    failedListener_ = LoginHandler::AuthenticateFailed.addListener([this] { OnAuthenticateFailed(); });
}

void LoginSceneCalls::start() {
    // Without preferences both consents stay false, and loginWith refuses until the boxes are
    // ticked on this page.
    if (runtime().hasPreferences()) {
        privacy_ = dataconsent::privacyPolicy(runtime().preferences());
        agreement_ = dataconsent::userAgreement(runtime().preferences());
    }
    if (Loading) Loading->setActive(false);
    showTicks();
}

// The page answers the back key itself, so the bridge does not offer the exit dialog
// over it while nothing is stacked.
void LoginSceneCalls::onEnable() {
    // The counter is shared, so the flag makes this page add at most one to it, and onDisable
    // takes away only what was added here.
    if (!countedForBackKey_) ++KorvaneLibHandler_Korvane::interfaceBackKeyListeners;
    countedForBackKey_ = true;
}

void LoginSceneCalls::onDisable() {
    if (countedForBackKey_) --KorvaneLibHandler_Korvane::interfaceBackKeyListeners;
    countedForBackKey_ = false;
}

void LoginSceneCalls::dropdownKeys(const engine::Input& in) {
    // While the language board is showing, it alone offers the choice and the list's keys are
    // ignored.
    if (!languageDropdown || (LanguageSelection && LanguageSelection->gameObject().activeSelf())) return;
    if (in.getKeyDown(engine::Key::L)) {
        languageDropdown->expanded() ? languageDropdown->hide() : languageDropdown->show();
        // Returning here keeps an arrow or Enter pressed in the same frame from acting on a list
        // that has only just opened.
        return;
    }
    if (!languageDropdown->expanded()) return;
    if (in.getKeyDown(engine::Key::Up)) languageDropdown->moveHighlight(-1);
    if (in.getKeyDown(engine::Key::Down)) languageDropdown->moveHighlight(1);
    if (in.getKeyDown(engine::Key::Enter)) languageDropdown->chooseHighlighted();
}

void LoginSceneCalls::update() {
    const engine::Input* in = engine::Input::of(runtime());
    if (!in || leaving_) return;
    dropdownKeys(*in);
    if (!in->backKeyDown()) return;
    // An open list uses up the key press; without the return the same press could also close the
    // board or leave the page.
    if (languageDropdown && languageDropdown->expanded()) {
        languageDropdown->hide();
        return;
    }
    // An open board is on the page stack: the bridge closes it (this frame, before
    // or after this page looks).
    const auto* bridge = KorvaneLibHandler_Korvane::Instance;
    if (bridge && ((bridge->StackManager && !bridge->StackManager->pages.empty()) || bridge->backKeyTakenThisFrame()))
        return;
    if (LanguageSelection && LanguageSelection->gameObject().activeSelf()) {
        LanguageSelection->OnCloseClick();
        return;
    }
    // Set before the load is requested, so a login result that arrives afterwards cannot ask for
    // another scene.
    leaving_ = true;
    GlobalVariables::sSceneToBeLoaded = menuScene;
    runtime().loadScene(menuScene);
}

void LoginSceneCalls::onDestroy() {
    LoginHandler::Authenticated.removeListener(authenticatedListener_);
    LoginHandler::AuthenticateFailed.removeListener(failedListener_);
}

void LoginSceneCalls::OnButton(const std::string& name) {
    if (leaving_) return;
    if (name == kPrivacyBox || name == kAgreementBox) {
        // The reference binds to whichever field the name selects, so one flip serves both boxes.
        // Clicking an unticked privacy box turns privacy_ from false to true, stores true and
        // shows its tick; agreement_ is untouched.
        bool& box = name == kPrivacyBox ? privacy_ : agreement_;
        box = !box;
        if (runtime().hasPreferences()) {
            auto& prefs = runtime().preferences();
            name == kPrivacyBox ? dataconsent::setPrivacyPolicy(prefs, box) : dataconsent::setUserAgreement(prefs, box);
        }
        showTicks();
    } else if (name == kGuest) {
        loginWith(static_cast<int>(LoginHandler::LoginType::GUEST));
    } else if (name == kFacebook) {
        loginWith(static_cast<int>(LoginHandler::LoginType::FACEBOOK));
    } else if (name == kTwitter) {
        loginWith(static_cast<int>(LoginHandler::LoginType::TWITTER));
    } else if (name == kPrivacyLink || name == kAgreementLink) {
        // Without a hub there are no settings to take an address from, so the click does nothing.
        if (PluginManager* hub = PluginManager::Instance)
            hub->OpenLink(name == kPrivacyLink ? hub->Settings.privacyPolicyPage : hub->Settings.userAgreementPage);
    } else if (name == kLanguage && LanguageSelection) {
        LanguageSelection->gameObject().setActive(true);
    } else if (name == kFriends) {
        leaving_ = true;
        runtime().loadScene("FriendsScene");
    }
}

void LoginSceneCalls::loginWith(int type) {
    // The boxes are checked in order and the first one missing ends the attempt: with neither
    // ticked, only the privacy toast appears.
    if (!privacy_) {
        toast(servicetext::agree_privacy);
        return;
    }
    if (!agreement_) {
        toast(servicetext::agree_user_agreement);
        return;
    }
    // Login returns no result; the outcome reaches this page through the two listeners added in
    // awake.
    if (LoginHandler::Instance) LoginHandler::Instance->Login(static_cast<LoginHandler::LoginType>(type));
}

void LoginSceneCalls::OnAuthenticated() {
    if (Loading) Loading->setActive(true);
    openNextScene();
}

void LoginSceneCalls::OnAuthenticateFailed() {
    toast(servicetext::authentication_failed);
    // A failure moves on like a success, but without the loading panel.
    openNextScene();
}

void LoginSceneCalls::openNextScene() {
    // A result can come in after the back key or the friends button has already begun a scene
    // change; this check lets the first change stand.
    if (leaving_) return;
    leaving_ = true;
    const std::string next = PluginManager::Instance ? PluginManager::Instance->NextScene : menuScene;
    runtime().loadScene(next);
}

void LoginSceneCalls::showTicks() {
    // The tick objects are optional; consent is held in privacy_ and agreement_, not in what is
    // visible.
    if (privacyPolicyCheckbox) privacyPolicyCheckbox->setActive(privacy_);
    if (userAgreementCheckbox) userAgreementCheckbox->setActive(agreement_);
}
