#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for. Parsed once in main(); each mode reads it.
struct AppOptions {
    enum class Mode { Window, Headless, Screenshot };
    Mode mode = Mode::Window;

    bool autoplay = false;
    int firstLevel = 1;
    int lastLevel = 1;
    int passes = 1;                // autoplay: levels A to B this many times in a row
    int train = 1;                 // 1 to 10
    bool unlockAll = false;        // autoplay, a testing aid: every train may be driven
    std::uint64_t seed = 1;
    std::string dataDir;           // empty: the default persistent data folder
    std::string scriptFile;        // --script
    std::string logLevel = "info";
    bool devKeys = false;          // the developer's test keys (Space: the train breaks up)
    bool noAds = false;            // --no-ads: no ad network at all
    std::string studioServer;      // --studio-server: every studio address on this one server
    std::string language;          // --language: this run's language (not stored); empty: the stored one

    // Screenshot mode.
    std::string screenshotFile;
    std::string sceneName;         // empty: the start scene
    std::optional<int> level;
    int frames = 120;
    int width = 1280;
    int height = 720;
    std::string layoutDumpFile;  // --layout-dump: the shown widgets of the last frame, as JSON

    float frameTime = 1.0f / 60.0f;  // fixed frame time of headless runs
    bool pauseOnFocusLoss = true;    // window: the game pauses while another window has focus
    std::string quitOnFirstFrameOf;  // window: say on stdout when this scene's ("*": any) first frame is shown, then quit
};
