#include <gtest/gtest.h>

#include "platform/desktop/DesktopStudioPlatform.h"

namespace {

// Without a client the desktop answers at once as a phone without network.
TEST(DesktopStudioPlatform, WithoutAClientEverythingIsOffline) {
    DesktopStudioPlatform desktop;
    desktop.reachability = [] { return true; };
    std::optional<bool> probed;
    desktop.probeConnection([&](bool up) { probed = up; });
    std::optional<WebAnswer> answer;
    desktop.fetchText("http://127.0.0.1:1/time.php", [&](WebAnswer a) { answer = a; });
    EXPECT_EQ(probed, false);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->delivered);
    EXPECT_FALSE(desktop.networkReachable());
}

}  // namespace
