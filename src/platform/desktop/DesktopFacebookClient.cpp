#include "platform/desktop/DesktopFacebookClient.h"

#include "platform/desktop/WebAddresses.h"

void DesktopFacebookClient::init(std::function<void()> done) {
    initialized_ = true;
    if (done) done();
}

void DesktopFacebookClient::logInWithReadPermissions(const std::vector<std::string>&,
                                                     std::function<void(LoginResult)> done) {
    done(LoginResult{false, kNotAvailable});
}

void DesktopFacebookClient::graphGet(const std::string&, std::function<void(GraphResult)> done) {
    done(GraphResult{kNotAvailable, {}});
}

void DesktopFacebookClient::downloadPicture(const std::string&, std::function<void(PictureResult)> done) {
    done(PictureResult{kNotAvailable, 0, 0, {}});
}

void DesktopFacebookClient::shareLink(const std::string& url, std::function<void(ShareResult)> done) {
    const std::string page = sharePage_.empty() || url.empty() ? std::string() : fillPattern(sharePage_, "text", url);
    const bool opened = !page.empty() && openLink_ && openLink_(page);
    if (done) done(opened ? ShareResult{} : ShareResult{false, "no share page to open"});
}

void DesktopFacebookClient::logAppEvent(const std::string& name, double valueToSum, const Parameters& parameters) {
    TrackedEvent event;
    event.service = "facebook";
    event.name = name;
    event.valueToSum = valueToSum;
    for (const auto& [key, value] : parameters) event.parameters.emplace(key, value);
    sink_.record(event);
}
