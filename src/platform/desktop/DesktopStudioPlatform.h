#pragma once

#include "platform/StudioPlatform.h"

// The PC build's outside world. This build carries no HTTP client, game service or
// ad network, so it answers as a phone without network would: the probe fails at
// once (the hub then starts offline), no documents, signed out, no ads. What a
// player would see on a phone (toasts, links the game opens) goes to the log, so
// that nothing is lost silently; links are never opened by the desktop build.
class DesktopStudioPlatform : public NullStudioPlatform {
public:
    void showNativeToast(const std::string& message) override;
    void openLink(const std::string& url) override;
    void share(ShareTarget target) override;
    void signIn(std::function<void(bool)> done) override;
    void showLeaderboard() override;
    void showAchievements() override;
};
