/*
 * Checks how the separately built video module is found and loaded, and that the game binary does
 * not itself depend on FFmpeg. Loading walks a list of candidate paths in order and gives back a
 * function table, or null with an error text. The paths of the module and the game come from
 * macros set by the build.
 */
#include "engine/video/VideoModule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "support/TempFolder.h"

namespace {

namespace videomodule = engine::videomodule;

TEST(VideoModule, TheFirstCandidateThatIsAVideoModuleIsTakenAndTheRestSaySoWithoutACrash) {
    test_support::TempFolder folder{"video-module"};
    const auto notElf = folder.write("railwright-video.so", "not a library");
    const std::string module = RAILWRIGHT_VIDEO_MODULE;

    std::string error;
    EXPECT_EQ(videomodule::load({folder / "missing.so", notElf}, error), nullptr);
    EXPECT_NE(error.find(notElf.string()), std::string::npos) << error;

    error.clear();
    EXPECT_EQ(videomodule::load({}, error), nullptr);
    EXPECT_NE(error.find("railwright-video.so"), std::string::npos) << error;

    // A real library that is no video module (the C library's maths).
    error.clear();
    // This library loads properly, so the refusal has to come from checking what it offers, not
    // from a failed load.
    EXPECT_EQ(videomodule::load({"/lib/x86_64-linux-gnu/libm.so.6"}, error), nullptr);
    EXPECT_NE(error.find("not a video module"), std::string::npos) << error;

    error.clear();
    // The bad candidates stand first, so the load must carry on past a missing file and a text
    // file to reach the module.
    const videomodule::Functions* functions = videomodule::load({folder / "missing.so", notElf, module}, error);
    ASSERT_NE(functions, nullptr) << error;
    EXPECT_EQ(functions->version, videomodule::kVersion);
    EXPECT_EQ(functions, videomodule::shared(error)) << "the game finds the one this build made";
}

// The game itself must not load FFmpeg before a video is asked for: its program file
// names none of FFmpeg's libraries; the module does.
TEST(VideoModule, OnlyTheModuleLinksFfmpeg) {
    auto needed = [](const std::string& file) {
        std::string out;
        // The pointer closes the pipe on every way out, and does not call pclose when popen gave
        // null.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(("readelf -d '" + file + "'").c_str(), "r"), ::pclose);
        if (!pipe) return out;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe.get()))
            if (std::string line = buffer; line.find("(NEEDED)") != std::string::npos) out += line;
        return out;
    };
    const std::string game = needed(RAILWRIGHT_BINARY);
    const std::string module = needed(RAILWRIGHT_VIDEO_MODULE);
    // Without this, a failed readelf would give empty text, and the checks that the game names no
    // FFmpeg library would pass for nothing.
    ASSERT_NE(game.find("libc.so"), std::string::npos) << "readelf did not read the game";
    for (const char* library : {"libavcodec", "libavformat", "libavutil", "libswscale", "libswresample"}) {
        EXPECT_EQ(game.find(library), std::string::npos) << library;
        EXPECT_NE(module.find(library), std::string::npos) << library;
    }
}

}  // namespace
