/*
 * Drives the friends page from login to friend list. awake() subscribes to the static login events
 * before start() may repeat a remembered Facebook login, and success leads through
 * OnAuthenticated() to the friends request, whose answer is stored and raised for the list. The
 * selection and the requests grouped by sender are kept here, where the friend list reads or
 * resets them while it builds its rows.
 */
#include "social/FacebookRequestFriendsHandler.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "facebook/FacebookHandler_Korvane.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "services/PluginManager.h"
#include "social/DataConsent.h"
#include "social/LoginHandler.h"
#include "social/UserItem.h"

namespace {

// Without a plugin manager the message is dropped.
void toast(const std::string& text) {
    if (PluginManager::Instance) PluginManager::Instance->ShowToast(text);
}

}  // namespace

// The events are static and outlive the page, while two of the listeners capture `this`; the
// returned ids are kept so that onDestroy() can remove them.
void FacebookRequestFriendsHandler::awake() {
    Instance = this;
    authenticatedListener_ = LoginHandler::Authenticated.addListener([this] { OnAuthenticated(); });
    failedListener_ = LoginHandler::AuthenticateFailed.addListener([this] { OnAuthenticateFailed(); });
    nameListener_ = LoginHandler::LoadName.addListener(
        [](const std::string& name) { spdlog::info("friends page: logged in as {}", name); });
}

void FacebookRequestFriendsHandler::start() {
    if (m_FacebookRequestButton) m_FacebookRequestButton->setActive(false);
    if (SelectAll) {
        SelectAll->setInteractable(false);
        SelectAll->onValueChanged().addListener([this](bool on) {
            // Rows are looked up at each change rather than once here, since they are made only
            // when the friends arrive.
            for (UserItem* row : gameObject().getComponentsInChildren<UserItem>())
                if (row->checkBox) row->checkBox->setIsOn(on);
        });
    }
    if (AskSelectedButton) AskSelectedButton->setInteractable(false);
    const bool rememberedFacebook =
        runtime().hasPreferences() && runtime().preferences().getInt(LoginHandler::kLoginTypeKey, 0) ==
                                          static_cast<int>(LoginHandler::LoginType::FACEBOOK);
    // Comes last so that a login answered at once finds the buttons already in their starting
    // state; earlier, the lines above would undo what OnAuthenticated() shows.
    if (rememberedFacebook && LoginHandler::Instance) LoginHandler::Instance->Login(LoginHandler::LoginType::FACEBOOK);
}

void FacebookRequestFriendsHandler::update() {
    const engine::Input* in = engine::Input::of(runtime());
    if (in && in->backKeyDown()) Back();
}

void FacebookRequestFriendsHandler::onDestroy() {
    LoginHandler::Authenticated.removeListener(authenticatedListener_);
    LoginHandler::AuthenticateFailed.removeListener(failedListener_);
    LoginHandler::LoadName.removeListener(nameListener_);
    if (Instance == this) Instance = nullptr;
}

void FacebookRequestFriendsHandler::LoginButton() {
    // Logging in sends the player's data away: only with both consents.
    if (runtime().hasPreferences()) {
        const auto& prefs = runtime().preferences();
        // Each missing consent ends the call with its own message, the privacy policy first, so
        // only one toast appears per press.
        if (!dataconsent::privacyPolicy(prefs)) return toast(LanguageHandler::Text(servicetext::agree_privacy));
        if (!dataconsent::userAgreement(prefs)) return toast(LanguageHandler::Text(servicetext::agree_user_agreement));
    }
    // Clears the message of an earlier failed attempt before trying again.
    say({});
    if (LoginHandler::Instance) LoginHandler::Instance->Login(LoginHandler::LoginType::FACEBOOK);
}

void FacebookRequestFriendsHandler::AskSelected() {
    if (selectedFriends.empty()) toast(languageSetup::getNsetText(gametext::friends_select_one));
}

void FacebookRequestFriendsHandler::Back() {
    // The back key and the back button can both get here before the scene changes; the flag lets
    // only the first request load it.
    if (leaving_) return;
    leaving_ = true;
    runtime().loadScene(backScene);
}

// Checking does not look for an existing entry, and unchecking removes the first match only: from
// A, B, A, turning A off leaves B, A. Turning off an id that is not selected does nothing.
void FacebookRequestFriendsHandler::Select(const std::string& userId, bool on) {
    if (on) {
        selectedFriends.push_back(userId);
    } else if (const auto it = std::ranges::find(selectedFriends, userId); it != selectedFriends.end()) {
        selectedFriends.erase(it);
    }
}

// Adds to the groups already there, so passing the same requests twice lists them twice.
// ShowFriends() reads the groups only while it builds rows, so grouping done later does not change
// the buttons already shown.
void FacebookRequestFriendsHandler::DivideAppRequestByFriend(const ::AppRequests& requests) {
    for (const AppRequest& request : requests.data) {
        // The group is made before the kind is tested, so a sender with only other kinds has one
        // with empty lists, which turns both buttons of that friend's row off.
        AppRequestsAskGet& group = AppRequestsByFriend[request.from.id];
        if (request.data == "ask")
            group.asks.push_back(request);
        else if (request.data == "give")
            group.gives.push_back(request);
        else if (request.data.empty())
            group.empty.push_back(request);
    }
}

void FacebookRequestFriendsHandler::GetGameAuthenticatedAllFriends() {
    FacebookHandler_Korvane* network = FacebookHandler_Korvane::Instance;
    if (!network) return;
    network->LoadFriends([](const ::FacebookFriends& friends) {
        // The answer may come after the page is gone, so the callback asks for the current
        // instance instead of capturing `this`.
        FacebookRequestFriendsHandler* page = Instance;
        if (!page) return;
        page->FacebookFriends = friends;
        if (friends.data.empty()) page->say(languageSetup::getNsetText(gametext::friends_none));
        // Raised for an empty list too, so that the list removes the rows of an earlier one.
        OnFacebookFriendsLoaded.raise(friends);
    });
}

void FacebookRequestFriendsHandler::OnAuthenticated() {
    if (m_FacebookLoginButton) m_FacebookLoginButton->setActive(false);
    if (m_FacebookRequestButton) m_FacebookRequestButton->setActive(true);
    say({});
    GetGameAuthenticatedAllFriends();
}

void FacebookRequestFriendsHandler::OnAuthenticateFailed() {
    if (m_FacebookLoginButton) m_FacebookLoginButton->setActive(false);
    const FacebookHandler_Korvane* network = FacebookHandler_Korvane::Instance;
    // Only this error gets the "not available" text; any other failure, or no network handler at
    // all, gets the general one.
    const bool notHere = network && network->lastLoginError == FacebookClient::kNotAvailable;
    say(notHere ? languageSetup::getNsetText(gametext::friends_not_available)
                : LanguageHandler::Text(servicetext::authentication_failed));
}

// An empty text hides the status line, which is how say({}) clears it.
void FacebookRequestFriendsHandler::say(const std::string& text) {
    if (!Status) return;
    Status->setText(text);
    Status->gameObject().setActive(!text.empty());
}
