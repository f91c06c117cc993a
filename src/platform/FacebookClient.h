#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The social network's client library as the game's Facebook handler uses it. Every
// answer arrives later, on the main thread, or at once; never on another thread.
class FacebookClient {
public:
    // The failure of a client that cannot reach the network from this device (a PC
    // without an app registered with it), for the pages to tell the player.
    static constexpr const char* kNotAvailable = "not available on this computer";

    // The end of a login attempt; whether a player is logged in is asked afterwards.
    struct LoginResult {
        bool cancelled = false;
        std::string error;  // empty: no error
    };
    // A Graph API answer: the raw JSON text, or an error.
    struct GraphResult {
        std::string error;
        std::string rawResult;
    };
    // A picture downloaded for the player: RGBA rows from the top, or an error.
    struct PictureResult {
        std::string error;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    struct ShareResult {
        bool cancelled = false;
        std::string error;
    };
    // An app event's parameters: name to whole number.
    using Parameters = std::map<std::string, long long>;

    virtual ~FacebookClient() = default;

    virtual bool isInitialized() const = 0;
    virtual void init(std::function<void()> done) = 0;
    virtual void activateApp() = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(LoginResult)> done) = 0;
    // `path` as the Graph API names it, e.g. "me?fields=name".
    virtual void graphGet(const std::string& path, std::function<void(GraphResult)> done) = 0;
    virtual void downloadPicture(const std::string& url, std::function<void(PictureResult)> done) = 0;
    virtual void shareLink(const std::string& url, std::function<void(ShareResult)> done) = 0;
    // The share dialog opens the network's web page instead of its app.
    virtual void useWebShareDialog() = 0;
    virtual void logOut() = 0;
    virtual void logAppEvent(const std::string& name, double valueToSum, const Parameters& parameters) = 0;
};

// A build without the social network: never initialised, every login fails.
class NullFacebookClient : public FacebookClient {
public:
    bool isInitialized() const override { return false; }
    void init(std::function<void()>) override {}
    void activateApp() override {}
    bool isLoggedIn() const override { return false; }
    void logInWithReadPermissions(const std::vector<std::string>&, std::function<void(LoginResult)> done) override {
        done(LoginResult{false, "no social network in this build"});
    }
    void graphGet(const std::string&, std::function<void(GraphResult)> done) override {
        done(GraphResult{"no social network in this build", {}});
    }
    void downloadPicture(const std::string&, std::function<void(PictureResult)> done) override {
        done(PictureResult{"no social network in this build", 0, 0, {}});
    }
    void shareLink(const std::string&, std::function<void(ShareResult)> done) override {
        done(ShareResult{false, "no social network in this build"});
    }
    void useWebShareDialog() override {}
    void logOut() override {}
    void logAppEvent(const std::string&, double, const Parameters&) override {}
};
