#include <gtest/gtest.h>
#include <stb_image.h>

#include <glm/glm.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>

#include "render/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;

struct Pixels {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    glm::ivec3 at(int x, int y) const {  // y from the top
        const unsigned char* p = data.get() + (static_cast<std::size_t>(y) * w + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

// The game's own level scene, after its opening shots, as the program renders it:
// sky at the top, the line and land below, and the driving interface where it belongs.
TEST(LevelScreenshot, TheFirstLevelShowsSkyTrackAndTheDrivingInterface) {
    auto& display = railwright::testing::XvfbDisplay::shared();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const fs::path dir = fs::temp_directory_path() / ("rw-level-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "level1.png";
    // The GL and X libraries keep memory to the end of the process; in the sanitizer
    // build that is not this test's business.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 ") + RAILWRIGHT_BINARY + " --screenshot " +
                                file.string() +
                                " --scene GreenIland_theme --frames 300 --size 640x360 --log-level warn --data-dir " +
                                (dir / "data").string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    Pixels px;
    int n = 0;
    px.data.reset(stbi_load(file.c_str(), &px.w, &px.h, &n, 4));
    ASSERT_TRUE(px.data) << "no picture at " << file;
    ASSERT_EQ(px.w, 640);
    ASSERT_EQ(px.h, 360);

    const glm::ivec3 sky = px.at(200, 20);  // between the pause button and the clock
    EXPECT_GT(sky.b, sky.r) << "sky is blue at the top";
    EXPECT_GT(sky.b, 150);
    const glm::ivec3 field = px.at(40, 260);
    EXPECT_GT(field.g, field.r) << "green land on the left of the line";
    // The brake button (bottom right) and the horn button (bottom left) are drawn.
    const glm::ivec3 brake = px.at(640 - 135, 360 - 50);
    EXPECT_GT(brake.r, 180);
    EXPECT_LT(brake.g, 120);
    const glm::ivec3 horn = px.at(25, 335);  // clear of its label
    EXPECT_GT(horn.r, 180);
    EXPECT_GT(horn.g, 140);
    EXPECT_LT(horn.b, 100);
    fs::remove_all(dir);
}

}  // namespace
