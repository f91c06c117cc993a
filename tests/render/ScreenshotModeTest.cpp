/*
 * Calls runScreenshot in this process and checks the status it returns against what is left on
 * disk. The tests draw on the shared X display and are skipped when there is none. They write into
 * a folder named after the process id: SetUp makes it, options() puts the file names under it and
 * TearDown removes it.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "app/ScreenshotMode.h"
#include "render/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;

class ScreenshotModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& display = railwright::testing::XvfbDisplay::shared();
        if (!display.available()) GTEST_SKIP() << display.reason();
        dir_ = fs::temp_directory_path() / ("railwright-shot-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // TearDown also runs after a skip, when dir_ is still empty. The error_code overload
        // reports a failed removal instead of throwing.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    AppOptions options(const std::string& scene, const std::string& file) {
        AppOptions o;
        o.mode = AppOptions::Mode::Screenshot;
        o.sceneName = scene;
        o.screenshotFile = (dir_ / file).string();
        o.frames = 3;
        o.width = 320;
        o.height = 180;
        return o;
    }
    fs::path dir_;
};

TEST_F(ScreenshotModeTest, WritesAPictureOfTheAskedSize) {
    const AppOptions o = options("RenderCheck", "check.png");
    ASSERT_EQ(runScreenshot(o), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(o.screenshotFile.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << o.screenshotFile;
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    stbi_image_free(pixels);
}

TEST_F(ScreenshotModeTest, RefusesWhatItCannotDoAndWritesNothing) {
    struct Case {
        const char* what;
        AppOptions options;
        int status;
    };
    AppOptions unknown = options("NoSuchScene", "unknown.png");
    AppOptions zero = options("RenderCheck", "zero.png");
    zero.width = 0;
    AppOptions noFrames = options("RenderCheck", "none.png");
    noFrames.frames = 0;
    AppOptions unwritable = options("RenderCheck", "x.png");
    // Scene, size and frame count are fine here and only the parent folder is missing, so this
    // case expects 1 where the three bad requests expect 2.
    unwritable.screenshotFile = (dir_ / "no-such-folder" / "x.png").string();
    const Case cases[] = {{"unknown scene", unknown, 2},
                          {"zero width", zero, 2},
                          {"no frames", noFrames, 2},
                          {"folder missing", unwritable, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(runScreenshot(c.options), c.status) << c.what;
        EXPECT_FALSE(fs::exists(c.options.screenshotFile)) << c.what;
    }
}

}  // namespace
