/*
 * Checks how an argument list becomes either a set of options or a printed text with an exit code.
 * Each test hands a list to parse() and reads the result: options is set when the list was
 * accepted and empty when the program has just to print output and leave with exitCode. Help
 * leaves with 0, bad input with 2. The last test calls the range and size readers directly.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// Takes the list by value so a test can write it in braces, {} included, which stands for a start
// without arguments.
CommandLineResult parse(std::vector<std::string> args) { return parseCommandLine(args); }

TEST(CommandLine, ModesAndDefaults) {
    auto window = parse({});
    // ASSERT, not EXPECT, because the next line dereferences options; a refused list must end the
    // test here.
    ASSERT_TRUE(window.options);
    EXPECT_EQ(window.options->mode, AppOptions::Mode::Window);

    auto autoplay = parse({"--headless", "--autoplay", "--levels", "2-5", "--train", "3", "--seed", "9"});
    ASSERT_TRUE(autoplay.options) << autoplay.output;
    EXPECT_EQ(autoplay.options->mode, AppOptions::Mode::Headless);
    EXPECT_EQ(autoplay.options->firstLevel, 2);
    EXPECT_EQ(autoplay.options->lastLevel, 5);
    EXPECT_EQ(autoplay.options->train, 3);
    EXPECT_EQ(autoplay.options->seed, 9u);
    EXPECT_FLOAT_EQ(autoplay.options->frameTime, 1.0f / 60.0f);
    EXPECT_TRUE(window.options->pauseOnFocusLoss);
    EXPECT_FALSE(parse({"--keep-running-unfocused"}).options->pauseOnFocusLoss);
    EXPECT_FALSE(window.options->devKeys) << "the developer's keys are off unless asked for";
    EXPECT_TRUE(parse({"--dev-keys"}).options->devKeys);

    auto shot = parse({"--screenshot", "a.png", "--scene", "MenuScene", "--size", "800x600", "--frames", "3"});
    ASSERT_TRUE(shot.options) << shot.output;
    EXPECT_EQ(shot.options->mode, AppOptions::Mode::Screenshot);
    EXPECT_EQ(shot.options->width, 800);
    EXPECT_EQ(shot.options->height, 600);
    EXPECT_EQ(shot.options->frames, 3);
}

TEST(CommandLine, HelpListsEveryModeAndExitsZero) {
    auto help = parse({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* mode : {"--headless --autoplay", "--screenshot FILE", "--script FILE", "--version", "--dev-keys"})
        EXPECT_NE(help.output.find(mode), std::string::npos) << mode;
}

TEST(CommandLine, BadInputSaysWhatIsWrongWithExitTwo) {
    // Level ranges must run upwards and stay within 1 to 50, so 3-1, 0-4 and 1-51 fail. --headless
    // alone names nothing to run, and --autoplay alone lacks --headless.
    const std::vector<std::vector<std::string>> bad{
        {"--headless", "--autoplay", "--levels", "3-1"},  {"--headless", "--autoplay", "--levels", "0-4"},
        {"--headless", "--autoplay", "--levels", "1-51"}, {"--headless", "--autoplay", "--levels", "x"},
        {"--headless", "--autoplay", "--train", "11"},    {"--screenshot", "a.png", "--size", "0x5"},
        {"--headless"},                                   {"--autoplay"},
        {"--no-such-option"}};
    for (const auto& args : bad) {
        auto r = parse(args);
        EXPECT_FALSE(r.options) << args.back();
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_NE(r.output.find("railwright"), std::string::npos);
    }
}

// Values a stream read would quietly bend into something else.
TEST(CommandLine, SeedsOutsideDigitsAndEmptyPathsAreRefused) {
    // 18446744073709551615 is the largest 64-bit unsigned value, so the number one higher must be
    // refused, not wrapped to 0 or clamped. The refusal quotes the text as given, so ' 7' keeps
    // its space.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad{
        {{"--seed", "-1"}, "--seed wants a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "got '18446744073709551616'"},
        {{"--seed", "1e23"}, "got '1e23'"},
        {{"--seed", "1e3"}, "got '1e3'"},
        {{"--seed", " 7"}, "got ' 7'"},
        {{"--seed", ""}, "got ''"},
        {{"--data-dir", ""}, "--data-dir wants a folder, got an empty path"},
        {{"--screenshot", ""}, "--screenshot wants a file, got an empty path"},
    };
    for (const auto& [extra, message] : bad) {
        std::vector<std::string> args{"--headless", "--autoplay"};
        // --screenshot is a mode of its own, so it is tried without the headless pair; otherwise
        // the refusal could be about clashing modes and not the empty path.
        if (extra.front() == "--screenshot") args.clear();
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = parse(args);
        EXPECT_FALSE(r.options) << extra.front() << " '" << extra.back() << "'";
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    }
    // Both ends of the seed range must come through exactly. A detour through double would spoil
    // the upper one by rounding it up by one.
    for (const auto& [text, value] :
         {std::pair{"0", 0ull}, std::pair{"18446744073709551615", 18446744073709551615ull}}) {
        auto r = parse({"--headless", "--autoplay", "--seed", text});
        ASSERT_TRUE(r.options) << r.output;
        EXPECT_EQ(r.options->seed, value);
    }
}

TEST(CommandLine, TheLayoutDumpGoesWithAScreenshotOrAHeadlessScript) {
    auto r = parse({"--screenshot", "shot.png", "--size", "1560x720", "--layout-dump", "layout.json"});
    ASSERT_TRUE(r.options) << r.output;
    EXPECT_EQ(r.options->layoutDumpFile, "layout.json");
    // The first two lists have a well-formed file name but no mode the dump goes with; the third
    // has the mode but no path, so it gets the other message.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad{
        {{"--headless", "--autoplay", "--layout-dump", "layout.json"}, "--layout-dump goes with --screenshot"},
        {{"--layout-dump", "layout.json"}, "--layout-dump goes with --screenshot"},
        {{"--screenshot", "shot.png", "--layout-dump", ""}, "--layout-dump wants a file, got an empty path"},
    };
    for (const auto& [args, message] : bad) {
        r = parse(args);
        EXPECT_FALSE(r.options) << args.front();
        EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    }
}

TEST(CommandLine, RangeAndSizeParsing) {
    // A single number is a range of one level, so both ends are 4.
    EXPECT_EQ(parseLevelRange("4"), std::make_pair(4, 4));
    EXPECT_EQ(parseLevelRange("1-50"), std::make_pair(1, 50));
    EXPECT_FALSE(parseLevelRange("1-"));
    EXPECT_FALSE(parseLevelRange("a-b"));
    EXPECT_EQ(parseSize("1280x720"), std::make_pair(1280, 720));
    EXPECT_FALSE(parseSize("1280"));
    // Well formed, yet refused: the width has an upper limit below 99999.
    EXPECT_FALSE(parseSize("99999x10"));
}

}  // namespace
