/*
 * Turns a login choice into static events that pages can listen to. Login answers a guest on the
 * spot and hands a Facebook login to FacebookHandler_Korvane, whose notices return through the
 * subscriptions made in awake and are raised again as this class's own events. The stored
 * preference, not the loginType field, is what getAuthenticatedType and isAuthenticated consult,
 * so a guest login raises Authenticated but stores nothing.
 */
#include "social/LoginHandler.h"

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "facebook/FacebookHandler_Korvane.h"
#include "services/PluginManager.h"

void LoginHandler::awake() {
    if (Instance) return;
    Instance = this;
    // Each subscription is keyed by this and its lambda captures this, so onDestroy must remove
    // every one of them or a later notice would reach a destroyed object.
    FacebookHandler_Korvane::FacebookAuthenticated.subscribe(
        this, [this](int type) { OnFacebookAuthenticated(static_cast<LoginType>(type)); });
    FacebookHandler_Korvane::FacebookAuthenticateFailed.subscribe(this, [this] { OnFacebookAuthenticationFailed(); });
    FacebookHandler_Korvane::FacebookLoadName.subscribe(this,
                                                        [this](const std::string& name) { OnFacebookLoadName(name); });
    // The reference becomes a pointer because LoadPicture also has to carry null, as it does for a
    // guest.
    FacebookHandler_Korvane::FacebookLoadPicture.subscribe(
        this, [this](const ProfilePicture& picture) { OnFacebookLoadPicture(&picture); });
    FacebookHandler_Korvane::FacebookShare.subscribe(this, [this] { FacebookShare(); });
}

void LoginHandler::onDestroy() {
    // A duplicate returned from awake before subscribing, so it has nothing to undo and must leave
    // Instance alone.
    if (Instance != this) return;
    FacebookHandler_Korvane::FacebookAuthenticated.unsubscribe(this);
    FacebookHandler_Korvane::FacebookAuthenticateFailed.unsubscribe(this);
    FacebookHandler_Korvane::FacebookLoadName.unsubscribe(this);
    FacebookHandler_Korvane::FacebookLoadPicture.unsubscribe(this);
    FacebookHandler_Korvane::FacebookShare.unsubscribe(this);
    Instance = nullptr;
}

void LoginHandler::Login(LoginType type) {
    loginType = type;
    switch (type) {
        case LoginType::GUEST:
            Authenticated.invoke();
            LoadName.invoke("Guest");
            LoadPicture.invoke(nullptr);
            break;
        case LoginType::FACEBOOK: {
            PluginManager* hub = PluginManager::Instance;
            // Without the network the method returns with neither Authenticated nor
            // AuthenticateFailed raised, so listeners hear nothing of this attempt.
            if (!hub || !hub->isInternetAvailable) {
                if (hub) hub->ShowToast(LanguageHandler::Text(servicetext::network_not_available));
                return;
            }
            // A missing Facebook handler is reported as a failed login, so that listeners still
            // get an answer.
            if (FacebookHandler_Korvane::Instance)
                FacebookHandler_Korvane::Instance->Login();
            else
                OnFacebookAuthenticationFailed();
            break;
        }
        case LoginType::TWITTER:
            break;
    }
}

void LoginHandler::SignOut() {
    // This has to come before the keys are deleted: getAuthenticatedType reads kLoginTypeKey, and
    // with the key gone it would return 0 and skip the Facebook sign-out.
    if (getAuthenticatedType() == static_cast<int>(LoginType::FACEBOOK) && FacebookHandler_Korvane::Instance)
        FacebookHandler_Korvane::Instance->SignOut();
    if (runtime().hasPreferences()) {
        runtime().preferences().deleteKey(kLoginTypeKey);
        runtime().preferences().deleteKey(kPlayerNameKey);
    }
    spdlog::info("Sign OUt Successfully");
}

int LoginHandler::getAuthenticatedType() const {
    // The default 0 equals GUEST, so this result cannot tell "nothing stored" from a stored guest;
    // isAuthenticated can, because it tests for the key itself.
    const int type = runtime().hasPreferences() ? runtime().preferences().getInt(kLoginTypeKey, 0) : 0;
    spdlog::debug("login type {}", type);
    return type;
}

bool LoginHandler::isAuthenticated() const {
    return runtime().hasPreferences() && runtime().preferences().hasKey(kLoginTypeKey);
}

std::string LoginHandler::playerName() const {
    return runtime().hasPreferences() ? runtime().preferences().getString(kPlayerNameKey, "Guest") : "Guest";
}

void LoginHandler::OnFacebookAuthenticated(LoginType type) {
    // Stored before the event is raised, so a listener that asks isAuthenticated already gets the
    // new state. A Facebook login stores 1.
    if (runtime().hasPreferences()) runtime().preferences().setInt(kLoginTypeKey, static_cast<int>(type));
    Authenticated.invoke();
}

void LoginHandler::OnFacebookAuthenticationFailed() { AuthenticateFailed.invoke(); }

void LoginHandler::OnFacebookLoadName(const std::string& name) { LoadName.invoke(name); }

void LoginHandler::OnFacebookLoadPicture(const ProfilePicture* picture) { LoadPicture.invoke(picture); }

void LoginHandler::FacebookShare() { Share.invoke(); }

void LoginHandler::OnTwitterAuthenticated(LoginType type) { OnFacebookAuthenticated(type); }

void LoginHandler::OnTwitterAuthenticationFailed() { OnFacebookAuthenticationFailed(); }

void LoginHandler::OnTwitterLoadName(const std::string& name) { OnFacebookLoadName(name); }

void LoginHandler::OnTwitterLoadPicture(const ProfilePicture* picture) { OnFacebookLoadPicture(picture); }

void LoginHandler::twitterShare() { FacebookShare(); }
