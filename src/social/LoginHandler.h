#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

struct ProfilePicture;

// The social login: a guest, Facebook or Twitter. A guest is in at once and is
// called "Guest"; Facebook goes through the social network's handler
// (FacebookHandler_Korvane, whose notices it hears while it lives; with the network
// only); Twitter does nothing. The results are raised on the static events
// for whichever pages listen (the login page, the friends page). A Facebook login
// is remembered ("login_page_authetication_type") until sign-out, which also
// forgets the player's social name ("player_name").
class LoginHandler : public engine::Component {
public:
    enum class LoginType { GUEST = 0, FACEBOOK = 1, TWITTER = 2 };
    static constexpr const char* kLoginTypeKey = "login_page_authetication_type";
    static constexpr const char* kPlayerNameKey = "player_name";

    static inline LoginHandler* Instance = nullptr;
    static inline engine::UiEvent<> Authenticated;
    static inline engine::UiEvent<> AuthenticateFailed;
    static inline engine::UiEvent<> Share;
    // The player's picture; null for none (a guest).
    static inline engine::UiEvent<const ProfilePicture*> LoadPicture;
    static inline engine::UiEvent<const std::string&> LoadName;

    LoginType loginType = LoginType::GUEST;

    void awake() override;
    void onDestroy() override;

    void Login(LoginType type);
    void SignOut();
    int getAuthenticatedType() const;
    bool isAuthenticated() const;
    // The stored social name, "Guest" when there is none.
    std::string playerName() const;

    void OnFacebookAuthenticated(LoginType type);
    void OnFacebookAuthenticationFailed();
    void OnFacebookLoadName(const std::string& name);
    void OnFacebookLoadPicture(const ProfilePicture* picture);
    void FacebookShare();
    // Nothing subscribes these; they do what their Facebook counterparts do.
    void OnTwitterAuthenticated(LoginType type);
    void OnTwitterAuthenticationFailed();
    void OnTwitterLoadName(const std::string& name);
    void OnTwitterLoadPicture(const ProfilePicture* picture);
    void twitterShare();

};
