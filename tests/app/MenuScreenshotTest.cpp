#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "render/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    glm::ivec3 at(float fx, float fy) const {  // fractions of the width and height, y from the top
        const int x = static_cast<int>(fx * static_cast<float>(w - 1));
        const int y = static_cast<int>(fy * static_cast<float>(h - 1));
        const unsigned char* p = data.get() + (static_cast<std::size_t>(y) * w + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

// Runs the program's screenshot mode and reads the picture back.
Picture shoot(const std::string& scene, int frames, const std::string& size, const std::string& tag) {
    const fs::path dir = fs::temp_directory_path() / ("rw-menu-shot-" + std::to_string(::getpid()) + "-" + tag);
    fs::remove_all(dir);
    const fs::path file = dir / "shot.png";
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 ") + RAILWRIGHT_BINARY + " --screenshot " +
                                file.string() + " --scene " + scene + " --frames " + std::to_string(frames) +
                                " --size " + size + " --log-level warn --data-dir " + (dir / "data").string();
    const int status = std::system(command.c_str());
    Picture px;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    int n = 0;
    px.data.reset(stbi_load(file.c_str(), &px.w, &px.h, &n, 4));
    EXPECT_TRUE(px.data) << "no picture at " << file;
    fs::remove_all(dir);
    return px;
}

// The menu once its camera has flown in, at a wide, a phone-long and a squarer screen:
// sky at the top, the green PLAY button at the bottom middle, the blue settings button
// in the bottom-left corner and the white title across the top.
TEST(MenuScreenshot, TheMenuIsLaidOutOnEveryScreenShape) {
    auto& display = railwright::testing::XvfbDisplay::shared();
    if (!display.available()) GTEST_SKIP() << display.reason();
    for (const char* size : {"640x360", "780x360", "640x480"}) {
        const Picture px = shoot("MenuScene", 420, size, size);
        ASSERT_TRUE(px.data) << size;
        const glm::ivec3 sky = px.at(0.05f, 0.04f);
        EXPECT_GT(sky.b, sky.r) << size << ": sky at the top";
        const glm::ivec3 play = px.at(0.5f, 0.66f);
        EXPECT_GT(play.g, 150) << size << ": PLAY";
        EXPECT_GT(play.g, play.r + 40) << size << ": PLAY is green";
        EXPECT_GT(play.g, play.b + 40) << size;
        int settings = 0;  // somewhere in the corner the blue settings button shows
        for (float x = 0.02f; x < 0.16f; x += 0.01f)
            for (float y = 0.80f; y < 0.98f; y += 0.01f) {
                const glm::ivec3 c = px.at(x, y);
                settings += c.b > 180 && c.r < 100;
            }
        EXPECT_GT(settings, 5) << size << ": settings button";
        int title = 0;
        for (float x = 0.3f; x < 0.7f; x += 0.01f) {
            const glm::ivec3 c = px.at(x, 0.14f);
            title += c.r > 235 && c.g > 235 && c.b > 235;
        }
        EXPECT_GT(title, 4) << size << ": the title's white letters";
    }
}

// The loading page: sky, the grass with the red locomotive on it, the empty bar.
TEST(MenuScreenshot, TheLoadingPageShowsItsTrainAndBar) {
    auto& display = railwright::testing::XvfbDisplay::shared();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const Picture px = shoot("LoadingScene", 60, "640x360", "loading");
    ASSERT_TRUE(px.data);
    const glm::ivec3 sky = px.at(0.5f, 0.4f);
    EXPECT_GT(sky.b, 200);
    const glm::ivec3 grass = px.at(0.05f, 0.95f);
    EXPECT_GT(grass.g, grass.r + 40);
    const glm::ivec3 engine = px.at(0.18f, 0.70f);
    EXPECT_GT(engine.r, 180) << "the red locomotive";
    EXPECT_LT(engine.g, 100);
    const glm::ivec3 bar = px.at(0.5f, 0.90f);
    EXPECT_LT(bar.g, grass.g) << "the darker bar track on the grass";
}

}  // namespace
