#pragma once

#include <functional>

#include "platform/StudioPlatform.h"

// The PC build's outside world. This build carries no HTTP client, game service or
// ad network, so it answers as a phone without network would: the probe fails at
// once (the hub then starts offline), no documents, signed out, no ads. Toasts go to
// the log; links open in the player's browser through the link opener when one is
// set (DesktopNativeSide::openAddress), else they are logged.
class DesktopStudioPlatform : public NullStudioPlatform {
public:
    void setLinkOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }

    void showNativeToast(const std::string& message) override;
    void openLink(const std::string& url) override;
    void share(ShareTarget target) override;
    void signIn(std::function<void(bool)> done) override;
    void showLeaderboard() override;
    void showAchievements() override;

private:
    std::function<bool(const std::string&)> opener_;
};
