#pragma once

#include <functional>
#include <string>

#include "platform/AnalyticsSink.h"
#include "platform/FacebookClient.h"

// The social network on a PC. App events go to the analytics sinks (service
// "facebook"); link sharing opens the network's web share page in the browser. A
// login needs an app registered with the network, which a PC build does not have, so
// login (and with it the name and the picture) answers "not available on this
// computer" and the handler takes its failure path.
class DesktopFacebookClient : public FacebookClient {
public:
    static constexpr const char* kNotAvailable = "not available on this computer";

    // `sharePage` has "{text}" where the shared address goes, URL-encoded; `openLink`
    // opens an address in the browser (false when it cannot).
    DesktopFacebookClient(AnalyticsSink& sink, std::string sharePage, std::function<bool(const std::string&)> openLink)
        : sink_(sink), sharePage_(std::move(sharePage)), openLink_(std::move(openLink)) {}

    bool isInitialized() const override { return initialized_; }
    void init(std::function<void()> done) override;
    void activateApp() override {}
    bool isLoggedIn() const override { return false; }
    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(LoginResult)> done) override;
    void graphGet(const std::string& path, std::function<void(GraphResult)> done) override;
    void downloadPicture(const std::string& url, std::function<void(PictureResult)> done) override;
    void shareLink(const std::string& url, std::function<void(ShareResult)> done) override;
    void useWebShareDialog() override {}
    void logOut() override {}
    void logAppEvent(const std::string& name, double valueToSum, const Parameters& parameters) override;

private:
    AnalyticsSink& sink_;
    std::string sharePage_;
    std::function<bool(const std::string&)> openLink_;
    bool initialized_ = false;
};
