#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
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

// The train page as the program draws it on a phone-shaped, a long and a squarish
// screen: the back button stays in the top-left corner and the play button in the
// bottom-right one, over the depot.
TEST(TrainSelectionScreenshot, ThePageKeepsItsCornersOnEveryScreenShape) {
    auto& display = railwright::testing::XvfbDisplay::shared();
    if (!display.available()) GTEST_SKIP() << display.reason();
    const fs::path dir = fs::temp_directory_path() / ("rw-selection-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (const glm::ivec2 size : {glm::ivec2(640, 360), glm::ivec2(780, 360), glm::ivec2(480, 360)}) {
        const std::string label = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(label);
        const fs::path file = dir / (label + ".png");
        const std::string command = screenshotCommand(
            RAILWRIGHT_BINARY, file,
            "--scene TrainSelection --frames 120 --size " + label + " --data-dir " + (dir / "data").string());
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        const Pixels px = readPicture(file);
        ASSERT_TRUE(px.data) << "no picture at " << file;

        // The page is laid out for 1280 x 720 and scaled between width and height.
        const float s = std::sqrt(static_cast<float>(size.x) / 1280.0f * static_cast<float>(size.y) / 720.0f);
        auto units = [&](float canvasUnits) { return static_cast<int>(canvasUnits * s); };
        const glm::ivec3 back = px.at(units(40), units(40));
        EXPECT_GT(back.b, 180) << "the back button, top left";
        EXPECT_LT(back.r, 110);
        const glm::ivec3 play = px.at(size.x - units(50), size.y - units(40));
        EXPECT_GT(play.g, 150) << "the play button, bottom right";
        EXPECT_LT(play.r, 120);
        const glm::ivec3 sky = px.at(size.x / 2, units(150));
        EXPECT_GT(sky.b, sky.r) << "sky above the depot, below the name";
        EXPECT_LT(px.at(size.x / 2 - units(240), units(40)).b, 120) << "the name panel, top middle";
    }
    fs::remove_all(dir);
}

}  // namespace
