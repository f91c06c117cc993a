#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "facebook/FacebookFriends.h"
#include "facebook/StaticEvent.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

// The friends page: a Facebook login button until the player is logged in, then the
// request bar (select every friend, ask the selected ones) over the friend list.
// A player who logged in with Facebook before is logged in again on the first
// frame. The login waits for both consents, as the login page's does. Once logged
// in the page asks for the friends who play the game and raises
// OnFacebookFriendsLoaded for the list. The status line says what failed; the back
// key and the back button return to `backScene`.
class FacebookRequestFriendsHandler : public engine::Component {
public:
    // Received requests, and friends, as the Graph API lists them.
    ::AppRequests AppRequests;
    ::FacebookFriends FacebookFriends;

    static constexpr const char* kLoginButton = "FriendsFacebookLogin";
    static constexpr const char* kAskButton = "AskSelected";
    static constexpr const char* kSelectAll = "SelectAll";
    static constexpr const char* kBack = "FriendsBack";

    static inline FacebookRequestFriendsHandler* Instance = nullptr;
    static inline StaticEvent<const ::FacebookFriends&> OnFacebookFriendsLoaded;

    engine::GameObject* m_FacebookLoginButton = nullptr;
    engine::GameObject* m_FacebookRequestButton = nullptr;
    engine::Toggle* SelectAll = nullptr;
    engine::Button* AskSelectedButton = nullptr;
    engine::Text* Status = nullptr;
    // Requests grouped by the id of the friend who sent them.
    std::map<std::string, AppRequestsAskGet> AppRequestsByFriend;
    // Ids of the checked rows, in the order they were checked (one entry a check).
    std::vector<std::string> selectedFriends;
    std::string backScene = "LoginScene";

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void LoginButton();
    void AskSelected();
    void Back();
    // A row's check box went on (its id joins the selection) or off (one entry leaves).
    void Select(const std::string& userId, bool on);
    // Groups received requests by sender: "ask", "give", or none; other kinds are
    // dropped, though the sender's group is made.
    void DivideAppRequestByFriend(const ::AppRequests& requests);
    // Asks the network for the friends who play the game, for the list.
    void GetGameAuthenticatedAllFriends();

private:
    void OnAuthenticated();
    void OnAuthenticateFailed();
    void say(const std::string& text);

    int authenticatedListener_ = 0, failedListener_ = 0, nameListener_ = 0;
    bool leaving_ = false;
};
