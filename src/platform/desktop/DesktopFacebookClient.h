#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/AnalyticsSink.h"
#include "platform/FacebookClient.h"

namespace engine::net {
class HttpClient;
}

// The social network on a PC. App events go to the analytics sinks (service
// "facebook"); link sharing opens the network's web share page in the browser.
//
// A login needs an app registered with the network. Without one (no app id and token
// endpoint in the studio settings) login, and with it the name and the picture,
// answer "not available on this computer" and the handler takes its failure path.
// With one, a login opens the network's login page in the browser with a one-time
// state; the page sends the player back to the studio's token endpoint, which holds
// the app's secret and trades the answer for a token; the client asks that endpoint
// for the token of its state every few seconds until it has one, the player said no,
// or the time is up. The token is kept in memory only, goes out only in the
// Authorization header of Graph requests and is never logged.
class DesktopFacebookClient : public FacebookClient {
public:
    // A registered app and how to reach it.
    struct Online {
        std::string appId;
        std::string tokenEndpoint;
        std::string graphUrl = "https://graph.facebook.com";
        std::string loginDialog = "https://www.facebook.com/dialog/oauth";
        engine::net::HttpClient* http = nullptr;
        // Runs `call` after `seconds` on the main thread.
        std::function<void(double seconds, std::function<void()> call)> after;
        double pollSeconds = 2.0;
        double loginSeconds = 180.0;

        bool usable() const;
    };

    // `sharePage` has "{text}" where the shared address goes, URL-encoded; `openLink`
    // opens an address in the browser (false when it cannot).
    DesktopFacebookClient(AnalyticsSink& sink, std::string sharePage, std::function<bool(const std::string&)> openLink,
                          Online online);
    DesktopFacebookClient(AnalyticsSink& sink, std::string sharePage, std::function<bool(const std::string&)> openLink);
    ~DesktopFacebookClient() override;

    bool isInitialized() const override { return initialized_; }
    void init(std::function<void()> done) override;
    void activateApp() override {}
    bool isLoggedIn() const override { return !token_.empty(); }
    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(LoginResult)> done) override;
    void graphGet(const std::string& path, std::function<void(GraphResult)> done) override;
    void downloadPicture(const std::string& url, std::function<void(PictureResult)> done) override;
    void shareLink(const std::string& url, std::function<void(ShareResult)> done) override;
    void useWebShareDialog() override {}
    void logOut() override { token_.clear(); }
    void logAppEvent(const std::string& name, double valueToSum, const Parameters& parameters) override;

private:
    void pollToken();
    void endLogin(LoginResult result);

    AnalyticsSink& sink_;
    std::string sharePage_;
    std::function<bool(const std::string&)> openLink_;
    Online online_;
    bool initialized_ = false;
    std::string token_;
    std::string loginState_;
    std::chrono::steady_clock::time_point loginDeadline_{};
    std::function<void(LoginResult)> loginDone_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};
