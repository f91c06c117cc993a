#include "platform/desktop/DesktopStudioPlatform.h"

#include <spdlog/spdlog.h>

void DesktopStudioPlatform::showNativeToast(const std::string& message) { spdlog::info("toast: {}", message); }

void DesktopStudioPlatform::openLink(const std::string& url) {
    if (opener_ && opener_(url)) return;
    spdlog::info("link not opened: {}", url);
}

void DesktopStudioPlatform::share(ShareTarget) { spdlog::info("sharing is not available on the desktop"); }

void DesktopStudioPlatform::signIn(std::function<void(bool)> done) {
    spdlog::info("game services are not available on the desktop; staying signed out");
    done(false);
}

void DesktopStudioPlatform::showLeaderboard() { spdlog::info("the leaderboard is not available on the desktop"); }

void DesktopStudioPlatform::showAchievements() { spdlog::info("achievements are not available on the desktop"); }
