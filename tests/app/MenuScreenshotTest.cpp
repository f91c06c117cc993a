#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "render/XvfbDisplay.h"
#include "support/GameScreenshot.h"

namespace {

namespace fs = std::filesystem;

using test_support::Pixels;

// Runs the program's screenshot mode and reads the picture back. With a `script`, the
// picture is taken when the script has played.
Pixels shoot(const std::string& scene, int frames, const std::string& size, const std::string& tag,
             const std::string& script = "") {
    const fs::path dir = fs::temp_directory_path() / ("rw-menu-shot-" + std::to_string(::getpid()) + "-" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "shot.png";
    std::string arguments = "--scene " + scene + " --frames " + std::to_string(frames) + " --size " + size +
                            " --data-dir " + (dir / "data").string();
    if (!script.empty()) {
        const fs::path play = dir / "shot.play";
        FILE* f = std::fopen(play.c_str(), "w");
        if (f) {
            std::fputs(script.c_str(), f);
            std::fclose(f);
        }
        arguments += " --script " + play.string();
    }
    const std::string command = test_support::screenshotCommand(RAILWRIGHT_BINARY, file, arguments);
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    Pixels px = test_support::readPicture(file);
    EXPECT_TRUE(px.data) << "no picture at " << file;
    fs::remove_all(dir);
    return px;
}

// Counts the pixels of a region (fractions of the picture) that `match`.
template <typename Match>
int countIn(const Pixels& px, glm::vec2 from, glm::vec2 to, Match match) {
    int n = 0;
    for (float x = from.x; x < to.x; x += 0.01f)
        for (float y = from.y; y < to.y; y += 0.01f) n += match(px.atFraction(x, y));
    return n;
}

// The menu once its camera has flown in (and the day's bonus, which comes up over it
// on a fresh start, closed), at a wide, a phone-long and a squarer screen: sky at the
// top, the green PLAY button at the bottom middle, the blue settings button in the
// bottom-left corner and the white title across the top.
TEST(MenuScreenshot, TheMenuIsLaidOutOnEveryScreenShape) {
    auto& display = railwright::testing::XvfbDisplay::shared();
    if (!display.available()) GTEST_SKIP() << display.reason();
    for (const char* size : {"640x360", "780x360", "640x480"}) {
        const Pixels px =
            shoot("MenuScene", 100000, size, size, "wait-object DailyBonusClose 30\nclick DailyBonusClose\nwait 2\n");
        ASSERT_TRUE(px.data) << size;
        const glm::ivec3 sky = px.atFraction(0.05f, 0.04f);
        EXPECT_GT(sky.b, sky.r) << size << ": sky at the top";
        const glm::ivec3 play = px.atFraction(0.5f, 0.66f);
        EXPECT_GT(play.g, 150) << size << ": PLAY";
        EXPECT_GT(play.g, play.r + 40) << size << ": PLAY is green";
        EXPECT_GT(play.g, play.b + 40) << size;
        int settings = 0;  // somewhere in the corner the blue settings button shows
        for (float x = 0.02f; x < 0.16f; x += 0.01f)
            for (float y = 0.80f; y < 0.98f; y += 0.01f) {
                const glm::ivec3 c = px.atFraction(x, y);
                settings += c.b > 180 && c.r < 100;
            }
        EXPECT_GT(settings, 5) << size << ": settings button";
        int title = 0;
        for (float x = 0.3f; x < 0.7f; x += 0.01f) {
            const glm::ivec3 c = px.atFraction(x, 0.14f);
            title += c.r > 235 && c.g > 235 && c.b > 235;
        }
        EXPECT_GT(title, 4) << size << ": the title's white letters";
    }
}

// The daily bonus over the menu of a fresh start, at the same three shapes: the dark
// board in the middle, the first day's green claim button on the left, the blue back
// button under the ladder, and the ladder's gold amounts.
TEST(MenuScreenshot, TheDailyBonusIsLaidOutOnEveryScreenShape) {
    auto& display = railwright::testing::XvfbDisplay::shared();
    if (!display.available()) GTEST_SKIP() << display.reason();
    for (const char* size : {"640x360", "780x360", "640x480"}) {
        const Pixels px = shoot("MenuScene", 100000, size, std::string("daily-") + size,
                                "wait-object DailyBonusClose 30\nwait 1\n");
        ASSERT_TRUE(px.data) << size;
        const glm::ivec3 board = px.atFraction(0.5f, 0.45f);
        EXPECT_LT(board.r, 90) << size << ": the board";
        EXPECT_GT(board.b, board.r) << size;
        const int claim = countIn(px, {0.0f, 0.4f}, {0.4f, 0.8f},
                                  [](glm::ivec3 c) { return c.g > 140 && c.r < 90 && c.b < 100; });
        EXPECT_GT(claim, 3) << size << ": the first day's claim button";
        const int back = countIn(px, {0.42f, 0.6f}, {0.58f, 0.95f},
                                 [](glm::ivec3 c) { return c.b > 200 && c.r < 90 && c.g > 100; });
        EXPECT_GT(back, 3) << size << ": the back button";
        const int gold = countIn(px, {0.1f, 0.3f}, {0.9f, 0.7f},
                                 [](glm::ivec3 c) { return c.r > 220 && c.g > 180 && c.b < 120; });
        EXPECT_GT(gold, 10) << size << ": the amounts";
    }
}

// The loading page: sky, the grass with the red locomotive on it, the empty bar.
TEST(MenuScreenshot, TheLoadingPageShowsItsTrainAndBar) {
    auto& display = railwright::testing::XvfbDisplay::shared();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const Pixels px = shoot("LoadingScene", 60, "640x360", "loading");
    ASSERT_TRUE(px.data);
    const glm::ivec3 sky = px.atFraction(0.5f, 0.4f);
    EXPECT_GT(sky.b, 200);
    const glm::ivec3 grass = px.atFraction(0.05f, 0.95f);
    EXPECT_GT(grass.g, grass.r + 40);
    const glm::ivec3 engine = px.atFraction(0.18f, 0.70f);
    EXPECT_GT(engine.r, 180) << "the red locomotive";
    EXPECT_LT(engine.g, 100);
    const glm::ivec3 bar = px.atFraction(0.5f, 0.90f);
    EXPECT_LT(bar.g, grass.g) << "the darker bar track on the grass";
}

}  // namespace
