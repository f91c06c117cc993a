/*
 * Logs the player in to Facebook and fetches their name and picture, handing the results to
 * listeners through static events. Login leads to AuthCallback, which raises the outcome and, on
 * success, starts the picture and name requests; each answer raises its own event later on.
 * Answers that need the handler pass through whileAlive, which ties them to alive_, so they do
 * nothing once onDestroy has run. Failed requests are logged and raise no event; only a failed
 * login has one.
 */
#include "facebook/FacebookHandler_Korvane.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <cstring>

#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"

// The returned function holds a weak reference to alive_, whose one strong owner is the handler.
// It tests that reference before it touches the raw this pointer, so an answer that comes after
// onDestroy is dropped without reading the handler.
template <typename T>
std::function<void(T)> FacebookHandler_Korvane::whileAlive(
    std::function<void(FacebookHandler_Korvane&, const T&)> call) {
    return [this, alive = std::weak_ptr<char>(alive_), call = std::move(call)](T answer) {
        if (!alive.expired()) call(*this, answer);
    };
}

void FacebookHandler_Korvane::awake() { Instance = this; }

// Resetting alive_ expires every weak reference handed out by whileAlive and Initialize. Instance
// is cleared only if it still points here, so a handler that woke later keeps its place.
void FacebookHandler_Korvane::onDestroy() {
    alive_.reset();
    if (Instance == this) Instance = nullptr;
}

void FacebookHandler_Korvane::Initialize() {
    // A client that is already initialised needs no second init, but this handler still has to
    // activate the app and set its own flag.
    if (client_.isInitialized()) {
        initialised();
        return;
    }
    client_.init([this, alive = std::weak_ptr<char>(alive_)] {
        if (!alive.expired()) initialised();
    });
}

void FacebookHandler_Korvane::initialised() {
    client_.activateApp();
    isInitialized = true;
}

// Without a network the player only gets a toast and no event is raised. Otherwise every path ends
// in AuthCallback, unless the handler is destroyed before the client answers.
void FacebookHandler_Korvane::Login() {
    if (!networkAvailable()) {
        if (hub_.showToast) hub_.showToast(LanguageHandler::Text(servicetext::internet_not_available));
        return;
    }
    if (client_.isLoggedIn()) {
        // An empty result is enough, because AuthCallback asks the client whether the player is
        // logged in. Listeners get the same events as after a fresh login.
        AuthCallback({});
        return;
    }
    client_.logInWithReadPermissions({"public_profile", "email"},
                                     whileAlive<FacebookClient::LoginResult>(
                                         [](FacebookHandler_Korvane& self, const FacebookClient::LoginResult& result) {
                                             self.AuthCallback(result);
                                         }));
}

// The client's login state decides the outcome; the result only supplies the reason for a failure.
// FacebookAuthenticated goes out before the picture and name are requested, and FacebookShare is
// raised without being tied to their answers.
void FacebookHandler_Korvane::AuthCallback(const FacebookClient::LoginResult& result) {
    // A success clears the error of an earlier attempt. A cancelled login with no error text
    // leaves this empty too.
    lastLoginError = client_.isLoggedIn() ? std::string() : result.error;
    if (!client_.isLoggedIn()) {
        if (!result.error.empty())
            spdlog::info("facebook: login failed: {}", result.error);
        else if (result.cancelled)
            spdlog::info("facebook: login cancelled");
        FacebookAuthenticateFailed.raise();
        return;
    }
    FacebookAuthenticated.raise(FACEBOOK);
    // The network is checked before each request; without it the login still counts, just with no
    // picture or name.
    if (networkAvailable()) LoadProfilePicture();
    if (networkAvailable()) LoadName();
    FacebookShare.raise();
}

std::string FacebookHandler_Korvane::DeserializePictureUrl(const std::string& rawResult) {
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and so ends in the empty string. For example, {"data":{"url":"abc"}} gives abc, while
    // {"data":[]} or a numeric url gives an empty string.
    const auto json = nlohmann::json::parse(rawResult, nullptr, false);
    if (!json.is_object()) return {};
    const auto data = json.find("data");
    if (data == json.end() || !data->is_object()) return {};
    const auto url = data->find("url");
    return url != data->end() && url->is_string() ? url->get<std::string>() : std::string();
}

// Works in two steps: the graph request returns JSON with the picture's address, then the client
// downloads the pixels from it. Both answers are guarded by whileAlive, and done runs only after
// the pixels have passed usablePicture.
void FacebookHandler_Korvane::loadPicture(const std::string& graphPath,
                                          std::function<void(const ProfilePicture&)> done) {
    client_.graphGet(
        graphPath,
        whileAlive<FacebookClient::GraphResult>([done = std::move(done)](FacebookHandler_Korvane& self,
                                                                        const FacebookClient::GraphResult& result) {
            if (!result.error.empty()) {
                spdlog::info("facebook: picture address: {}", result.error);
                return;
            }
            self.client_.downloadPicture(
                DeserializePictureUrl(result.rawResult),
                self.whileAlive<FacebookClient::PictureResult>([done](FacebookHandler_Korvane&,
                                                                      const FacebookClient::PictureResult& picture) {
                    if (!picture.error.empty()) {
                        spdlog::info("facebook: picture download: {}", picture.error);
                        return;
                    }
                    // This must come before the copy below, which takes its length from the target
                    // and relies on the source holding just as many bytes.
                    if (!usablePicture(picture)) {
                        spdlog::info("facebook: picture download: not a picture of at most {} pixels a side",
                                     kLargestPictureSide);
                        return;
                    }
                    engine::Picture pixels(picture.width, picture.height);
                    std::memcpy(pixels.data(), picture.rgba.data(), pixels.byteSize());
                    ProfilePicture sprite;
                    sprite.texture = std::make_shared<engine::Texture>(std::move(pixels), "facebook-profile");
                    done(sprite);
                }));
        }));
}

bool FacebookHandler_Korvane::usablePicture(const FacebookClient::PictureResult& picture) {
    // The signs are checked before the casts to an unsigned type, and the upper limit keeps the
    // product small. A 128 by 128 picture must hold exactly 65536 bytes, four for each pixel.
    return picture.width > 0 && picture.height > 0 && picture.width <= kLargestPictureSide &&
           picture.height <= kLargestPictureSide &&
           picture.rgba.size() == static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
}

void FacebookHandler_Korvane::LoadProfilePicture() {
    // With redirect=false the service answers with JSON describing the picture instead of the
    // image itself, which is what loadPicture parses.
    loadPicture("/me/picture?g&width=128&height=128&redirect=false",
                [](const ProfilePicture& picture) { FacebookLoadPicture.raise(picture); });
}

void FacebookHandler_Korvane::LoadUserPicture(const std::string& userId,
                                              std::function<void(const ProfilePicture&)> done) {
    // The id becomes part of the request path, so an unusable one is refused before any request is
    // made, and done is never called.
    if (!facebookfriends::usableUserId(userId)) return;
    loadPicture("/" + userId + "/picture?width=96&height=96&redirect=false", std::move(done));
}

void FacebookHandler_Korvane::LoadFriends(std::function<void(const FacebookFriends&)> done) {
    // The limit goes into the single request made here; no further page of friends is asked for.
    client_.graphGet("me/friends?fields=name,id&limit=" + std::to_string(facebookfriends::kMostFriends),
                     whileAlive<FacebookClient::GraphResult>(
                         [done = std::move(done)](FacebookHandler_Korvane&, const FacebookClient::GraphResult& result) {
                             if (!result.error.empty()) {
                                 spdlog::info("facebook: friends: {}", result.error);
                                 return;
                             }
                             done(facebookfriends::parseFriends(result.rawResult));
                         }));
}

void FacebookHandler_Korvane::LoadName() {
    client_.graphGet("me?fields=name",
                     whileAlive<FacebookClient::GraphResult>([](FacebookHandler_Korvane& self,
                                                                const FacebookClient::GraphResult& result) {
                         if (!result.error.empty()) {
                             spdlog::info("facebook: name: {}", result.error);
                             return;
                         }
                         const auto json = nlohmann::json::parse(result.rawResult, nullptr, false);
                         const auto name = json.is_object() ? json.find("name") : json.end();
                         if (!json.is_object() || name == json.end()) {
                             spdlog::info("facebook: name: the answer holds no name");
                             return;
                         }
                         // A name that is not a string is kept as its JSON text, so 42 becomes
                         // "42". userName is set before the event, so listeners that read the
                         // field see the new value.
                         self.userName = name->is_string() ? name->get<std::string>() : name->dump();
                         FacebookLoadName.raise(self.userName);
                     }));
}

void FacebookHandler_Korvane::FacebookshareMainThread() {
    // Both an unset hub function and a configuration not yet loaded give no link, and then nothing
    // is shared.
    const std::optional<std::string> link = hub_.facebookShareLink ? hub_.facebookShareLink() : std::nullopt;
    if (!link) return;
    // This callback captures nothing from the handler, so it needs no whileAlive.
    client_.shareLink(*link,
                      [](const FacebookClient::ShareResult& result) {
                          if (!result.error.empty())
                              spdlog::info("facebook: share failed: {}", result.error);
                          else if (result.cancelled)
                              spdlog::info("facebook: share cancelled");
                      });
}

void FacebookHandler_Korvane::SignOut() {
    // Only the client's session ends here: userName keeps its last value and no event is raised.
    if (client_.isLoggedIn()) client_.logOut();
}

void FacebookHandler_Korvane::LogEvent(const std::string& page) {
    // Events logged before the client is initialised are dropped, not queued.
    if (!client_.isInitialized()) return;
    client_.logAppEvent(page, 1.0, {});
}

void FacebookHandler_Korvane::LogEvent(const std::string& page, int levelNo) {
    if (!client_.isInitialized()) return;
    // The page name serves as both event name and parameter key: page "Level" with levelNo 3 logs
    // "Level" with the parameter Level = 3.
    client_.logAppEvent(page, 1.0, {{page, levelNo}});
}
