/*
 * Turns the argument list into an AppOptions, or into a text and an exit code. CLI11 fills the
 * plain options and checks their ranges while it parses; levels, size and seed arrive as strings
 * and go through the small parsers here afterwards. Rules that join several options come last,
 * once the mode is known. The first failure ends the reading, and the options are stored in the
 * result only at the very end, so a result without them means the program should print and exit.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <sstream>

#include "app/Version.h"

namespace {

// Accepts a whole decimal number and nothing around it. A leading minus is allowed, so callers
// check the sign themselves; "12x" fails because from_chars stops before the end, and a number too
// big for an int fails through the error code.
std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Digits only: no sign, no exponent, nothing past 2^64 - 1 (a stream read would take
// "-1" and wrap it, or clamp "1e23").
std::optional<std::uint64_t> parseSeed(std::string_view text) {
    std::uint64_t value = 0;
    // On "1e23" this reads 1, reports no error and stops at the e, so it is the end test that
    // turns the text down.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Set as the footer of the help text and written by hand, so a new mode or a changed rule between
// options has to be entered here too.
const char* kModes =
    "Modes:\n"
    "  railwright                                  open the game window on the start scene\n"
    "  railwright --headless --autoplay [--levels A-B] [--train K] [--seed N] [--data-dir DIR]\n"
    "                                              no window or sound; the autopilot plays levels A to B\n"
    "                                              and prints one JSON line per level and a summary;\n"
    "                                              --passes P plays them P times in a row\n"
    "  railwright --headless --script FILE         play a script (clicks, waits, checks) without a window\n"
    "  railwright --script FILE                    the same in a window\n"
    "  railwright --screenshot FILE [--scene NAME] [--level N] [--frames N] [--size WxH]\n"
    "                                              render N frames of a scene and write a PNG\n"
    "  ... --layout-dump FILE                      with --screenshot or --headless --script: also write\n"
    "                                              the last frame's shown widgets as JSON\n"
    "  railwright --help | --version\n";

}  // namespace

// Checks only the form; bounds and order are left to the caller.
std::optional<std::pair<int, int>> parseLevelRange(const std::string& text) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        auto n = parseInt(text);
        if (!n) return std::nullopt;
        return std::make_pair(*n, *n);
    }
    // The first dash splits the text, so "-3" has an empty first half and is refused, while "3--7"
    // comes out as {3, -7} and falls to the caller's range check.
    auto a = parseInt(std::string_view(text).substr(0, dash));
    auto b = parseInt(std::string_view(text).substr(dash + 1));
    if (!a || !b) return std::nullopt;
    return std::make_pair(*a, *b);
}

// Takes a small or a capital x. A second one, as in "12x34x5", stays in the height part and makes
// it fail.
std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto w = parseInt(std::string_view(text).substr(0, x));
    auto h = parseInt(std::string_view(text).substr(x + 1));
    // With each side at 8192 or less, width times height is at most 67108864, which still fits an
    // int.
    if (!w || !h || *w <= 0 || *h <= 0 || *w > 8192 || *h > 8192) return std::nullopt;
    return std::make_pair(*w, *h);
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    AppOptions o;
    CLI::App app{"Railwright: drive trains through fifty levels.", "railwright"};
    app.footer(kModes);
    app.set_version_flag("--version", std::string("railwright ") + kRailwrightVersion);

    // These have no direct place in the options: headless helps to choose the mode, and the
    // strings are parsed and checked after CLI11 is done.
    bool headless = false;
    std::string levels, size, screenshot;
    std::optional<int> level;
    app.add_flag("--headless", headless, "Run without a window or an audio device");
    app.add_flag("--autoplay", o.autoplay, "Let the autopilot play (with --headless)");
    app.add_option("--levels", levels, "Levels to play, A-B (1 to 50)");
    app.add_option("--passes", o.passes, "Autoplay: play the levels this many times in a row, seed N+k on pass k")
        ->check(CLI::Range(1, 100));
    app.add_option("--train", o.train, "Train to drive, 1 to 10")->check(CLI::Range(1, 10));
    app.add_flag("--unlock-all", o.unlockAll,
                 "Autoplay, a testing aid: unlock every train first (else a locked train is bought with coins "
                 "when the train page sells it, or refused)");
    app.add_flag("--no-ads", o.noAds, "No adverts: the game's house ads are off");
    // Kept as text so that parseSeed alone decides what counts as a number, not the library's own
    // conversion.
    std::string seed;
    auto* seedOption = app.add_option("--seed", seed, "Seed of the run's random numbers, 0 to 18446744073709551615");
    auto* dataDirOption =
        app.add_option("--data-dir", o.dataDir, "Folder for saved progress (default: $XDG_DATA_HOME/railwright)");
    app.add_option("--script", o.scriptFile, "Play script: clicks, waits and checks, one a line (see README)")
        ->check(CLI::ExistingFile);
    auto* screenshotOption = app.add_option("--screenshot", screenshot, "Write a PNG of a rendered scene to this file");
    app.add_option("--scene", o.sceneName, "Scene to open on (screenshot and script runs)");
    app.add_option("--level", level, "Level to show (screenshot mode), 1 to 50")->check(CLI::Range(1, 50));
    app.add_option("--frames", o.frames, "Frames to render before the screenshot")->check(CLI::Range(1, 100000));
    app.add_option("--size", size, "Image size WxH (screenshot mode; the screen of a headless script)");
    auto* layoutOption = app.add_option("--layout-dump", o.layoutDumpFile,
                                        "Screenshot or headless script: write the shown widgets of the last frame "
                                        "(rectangles, texts, colours) to this JSON file");
    // The lower bound keeps the step above zero: the autoplay run divides its time budget by it to
    // limit the number of frames.
    app.add_option("--frame-time", o.frameTime, "Fixed frame time of headless runs, seconds")
        ->check(CLI::Range(0.001f, 0.1f));
    // The flag is the opposite of pauseOnFocusLoss and is turned round when it is stored below.
    bool keepRunning = false;
    app.add_flag("--keep-running-unfocused", keepRunning, "Window: keep playing while another window has focus");
    app.add_option("--quit-on-first-frame-of", o.quitOnFirstFrameOf,
                   "Window: print a line when the first frame of this scene (*: of any) is shown, then quit");
    app.add_flag("--dev-keys", o.devKeys, "Developer keys: Space breaks the train apart (off by default)");
    app.add_option("--language", o.language,
                   "Play this run in a language (english, french, spanish, portuguese, italian, dutch, russian, "
                   "german, korean, japanese, chinese, arabic); not stored");
    app.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));

    app.add_option("--studio-server", o.studioServer,
                   "Point every studio address (probe, clock, install count, configuration) at this "
                   "http:// or https:// server, e.g. the studio server of tools/studio-server");

    CommandLineResult result;
    try {
        // This overload of CLI11's parse takes its arguments from the back of the vector, so they
        // go in last first; in the given order, options and their values would be read the wrong
        // way round.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CLI11 signals help and version by exceptions that derive from ParseError, so their
        // handlers must stay ahead of the general one. The exit code keeps its 0.
        result.output = app.help();
        return result;
    } catch (const CLI::CallForVersion&) {
        result.output = std::string("railwright ") + kRailwrightVersion + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        // Unknown options, bad conversions and failed range checks all end here with status 2.
        std::ostringstream msg;
        msg << "railwright: " << e.what() << "\nRun 'railwright --help' for the modes and options.\n";
        result.exitCode = 2;
        result.output = msg.str();
        return result;
    }

    // Fills the shared result and returns a copy of it, with the options still empty, so a failed
    // rule can leave the function in one statement.
    auto fail = [&](const std::string& why) {
        result.exitCode = 2;
        result.output = "railwright: " + why + "\nRun 'railwright --help' for the modes and options.\n";
        return result;
    };
    // An empty path would quietly mean the real save folder, or no picture at all.
    if (dataDirOption->count() && o.dataDir.empty()) return fail("--data-dir wants a folder, got an empty path");
    if (screenshotOption->count() && screenshot.empty()) return fail("--screenshot wants a file, got an empty path");
    if (layoutOption->count() && o.layoutDumpFile.empty()) return fail("--layout-dump wants a file, got an empty path");
    // Asks whether the option was given, not whether its text is empty, so an empty seed is
    // refused instead of quietly leaving the default of 1.
    if (seedOption->count()) {
        auto value = parseSeed(seed);
        if (!value)
            return fail("--seed wants a whole number from 0 to 18446744073709551615 in digits, got '" + seed + "'");
        o.seed = *value;
    }
    if (!levels.empty()) {
        auto range = parseLevelRange(levels);
        // The last test refuses "7-3". The autoplay run counts lastLevel - firstLevel + 1 levels,
        // 5 for "3-7", and so relies on the first not being above the last.
        if (!range || range->first < 1 || range->second > 50 || range->first > range->second)
            return fail("--levels wants A-B with 1 <= A <= B <= 50, got '" + levels + "'");
        o.firstLevel = range->first;
        o.lastLevel = range->second;
    }
    if (!size.empty()) {
        auto wh = parseSize(size);
        if (!wh) return fail("--size wants WxH such as 1280x720, got '" + size + "'");
        o.width = wh->first;
        o.height = wh->second;
    }
    o.level = level;
    o.pauseOnFocusLoss = !keepRunning;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. It is case-sensitive, and an empty address means the option is unused.
    if (!o.studioServer.empty() && o.studioServer.rfind("http://", 0) != 0 && o.studioServer.rfind("https://", 0) != 0)
        return fail("--studio-server wants an http:// or https:// address, got '" + o.studioServer + "'");
    // Settles the mode: a picture file selects Screenshot, the headless flag selects Headless, and
    // with neither the default Window stays, where a script may also run.
    if (!screenshot.empty()) {
        if (headless) return fail("--screenshot renders a picture and cannot be --headless");
        o.mode = AppOptions::Mode::Screenshot;
        o.screenshotFile = screenshot;
    } else if (headless) {
        o.mode = AppOptions::Mode::Headless;
        if (!o.autoplay && o.scriptFile.empty())
            return fail("--headless needs --autoplay or --script FILE: with no window, nobody could play");
    }
    // Has to follow the choice of mode above, since before it the mode is still Window and every
    // autoplay run would be refused.
    if (o.autoplay && o.mode != AppOptions::Mode::Headless) return fail("--autoplay runs with --headless");
    // A headless run with autoplay is refused here even when a script is named as well.
    if (!o.layoutDumpFile.empty() && o.mode != AppOptions::Mode::Screenshot &&
        !(o.mode == AppOptions::Mode::Headless && !o.autoplay))
        return fail("--layout-dump goes with --screenshot or with --headless --script");
    result.options = o;
    return result;
}
