#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "facebook/FacebookFriends.h"
#include "facebook/StaticEvent.h"
#include "platform/FacebookClient.h"

// The player's picture from the social network: the whole downloaded texture, its
// pivot at the lower left corner (0, 0).
struct ProfilePicture {
    engine::TexturePtr texture;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
};

// Everything that reaches the social network: start-up, login with read permissions,
// the player's name and picture, link sharing, sign-out and app events. Results go
// out through the static notices the login handler listens to. Lives with the
// service hub for the whole run.
class FacebookHandler_Korvane : public engine::Component {
public:
    // The login page's login type for this network, carried by FacebookAuthenticated.
    static constexpr int FACEBOOK = 1;

    // What the handler asks of the service hub, which it sits with.
    struct Hub {
        std::function<bool()> isInternetAvailable;
        std::function<void(const std::string&)> showToast;
        // The configuration's share link; none until the configuration is loaded.
        std::function<std::optional<std::string>()> facebookShareLink;
    };

    FacebookHandler_Korvane(FacebookClient& client, Hub hub) : client_(client), hub_(std::move(hub)) {}

    static inline FacebookHandler_Korvane* Instance = nullptr;

    static inline StaticEvent<int> FacebookAuthenticated;
    static inline StaticEvent<> FacebookAuthenticateFailed;
    static inline StaticEvent<> FacebookShare;
    static inline StaticEvent<const ProfilePicture&> FacebookLoadPicture;
    static inline StaticEvent<const std::string&> FacebookLoadName;

    // Pictures larger than this a side are refused, whatever the network sends.
    static constexpr int kLargestPictureSide = 1024;

    bool isInitialized = false;
    std::string userName;
    // Why the last login failed, as the client said (empty: it did not fail).
    std::string lastLoginError;

    void awake() override;
    void onDestroy() override;

    void Initialize();
    void Login();
    void SignOut();
    void LogEvent(const std::string& page);
    void LogEvent(const std::string& page, int levelNo);
    // Shares the configuration's link; only once the configuration is loaded.
    void FacebookshareMainThread();

    // Steps of a login, public for the handler's own callbacks.
    void AuthCallback(const FacebookClient::LoginResult& result);
    void LoadProfilePicture();
    void LoadName();
    // `data.url` of the picture answer; empty when it is missing or the text is no document.
    static std::string DeserializePictureUrl(const std::string& rawResult);
    // Decoded RGBA of a sane size: at least one pixel, at most kLargestPictureSide a side.
    static bool usablePicture(const FacebookClient::PictureResult& picture);

    // For the friends page, once logged in: the player's friends who play the game,
    // and a friend's picture. `done` hears only a usable answer; failures are logged.
    void LoadFriends(std::function<void(const FacebookFriends&)> done);
    void LoadUserPicture(const std::string& userId, std::function<void(const ProfilePicture&)> done);

private:
    void initialised();
    void loadPicture(const std::string& graphPath, std::function<void(const ProfilePicture&)> done);
    // Wraps a client answer so that it is dropped once this handler is gone.
    template <typename T>
    std::function<void(T)> whileAlive(std::function<void(FacebookHandler_Korvane&, const T&)> call);

    bool networkAvailable() const { return hub_.isInternetAvailable && hub_.isInternetAvailable(); }

    FacebookClient& client_;
    Hub hub_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};
