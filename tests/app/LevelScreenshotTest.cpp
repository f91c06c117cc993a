#include <gtest/gtest.h>
#include <sys/wait.h>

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
using test_support::readPicture;
using test_support::screenshotCommand;

// The game's own level scene, after its opening shots, as the program renders it:
// sky at the top, the line and land below, and the driving interface where it belongs.
TEST(LevelScreenshot, TheFirstLevelShowsSkyTrackAndTheDrivingInterface) {
    auto& display = railwright::testing::XvfbDisplay::shared();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const fs::path dir = fs::temp_directory_path() / ("rw-level-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "level1.png";
    const std::string command =
        screenshotCommand(RAILWRIGHT_BINARY, file,
                          "--scene GreenIland_theme --frames 300 --size 640x360 --data-dir " + (dir / "data").string());
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    const Pixels px = readPicture(file);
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
