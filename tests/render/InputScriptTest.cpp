/*
 * Parses small input scripts and plays them into an Input frame by frame, comparing what the game
 * would see with what was written. Playback keeps the order newFrame, apply, query, because
 * pressed and released states last for one frame. Broken scripts must yield no script and an error
 * that names the line.
 */
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"

namespace {

using namespace engine;

TEST(InputScript, PlaysItsEventsAtTheirFrames) {
    // Lines need not be in frame order: the Space tap is written last but plays on frame 1.
    // Comments and blank lines are skipped.
    const auto parsed = InputScript::parse(
        "# drive a little\n"
        "0 key down W\n"
        "2 key up W   # let go\n"
        "\n"
        "3 touch down 1 640 360\n"
        "4 touch move 1 700 360.5\n"
        "5 touch up 1 700 360.5\n"
        "6 back\n"
        "1 key tap Space\n");
    ASSERT_TRUE(parsed.script) << parsed.error;
    const InputScript& script = *parsed.script;
    // The last line is for frame 6, yet the script ends at 7: like the Space tap, pressed on 1 and
    // released on 2, the back key takes a second frame.
    EXPECT_EQ(script.lastFrame(), 7u);

    Input in;
    std::vector<std::string> seen;
    // Runs one frame past the end to show that nothing more happens.
    for (std::uint64_t f = 0; f <= 8; ++f) {
        in.newFrame();
        script.apply(f, in);
        std::string s;
        if (in.getKey(Key::W)) s += "W";
        if (in.getKeyDown(Key::Space)) s += "Space";
        if (in.getKeyUp(Key::Space)) s += "~Space";
        if (in.backKeyDown()) s += "Back";
        if (in.touchCount() == 1) {
            const Touch& t = in.touch(0);
            s += "T" + std::to_string(static_cast<int>(t.phase)) + "@" + std::to_string(static_cast<int>(t.position.x));
        }
        seen.push_back(s);
    }
    // One entry per frame from 0 to 8. The digit after T is the phase's number: 0 at touch down, 1
    // at the move, 3 at touch up. W's release on frame 2 shows only as its absence.
    const std::vector<std::string> want = {"W", "WSpace", "~Space", "T0@640", "T1@700", "T3@700", "Back", "", ""};
    EXPECT_EQ(seen, want);
}

TEST(InputScript, RejectsLinesItCannotReadWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"x key down W", "line 1: expected a frame number"},
        {"0 key down W\n-1 key down W", "line 2: expected a frame number"},
        {"0 key down Hyper", "line 1: unknown key \"Hyper\""},
        {"0 key hold W", "line 1: expected down, up or tap"},
        {"0 touch down one 1 2", "line 1: bad finger number"},
        {"0 touch down 1 1 nan", "line 1: bad touch position"},
        {"0 touch press 1 1 2", "line 1: expected down, move or up"},
        {"0 touch down 1 1", "line 1: unknown event"},
        {"0 rm -rf /", "line 1: unknown event"},
        {"5", "line 1: expected an event"},
        // A tap on the largest frame would release on frame 0 and leave the key down.
        {"18446744073709551615 key tap W", "line 1: frame 18446744073709551615 is beyond the last frame"},
    };
    for (const auto& c : cases) {
        const auto parsed = InputScript::parse(c.text);
        EXPECT_FALSE(parsed.script) << c.text;
        // rfind from position 0 compares the start alone, so a message may go on after the
        // expected text.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << c.text << " -> " << parsed.error;
    }
    const auto missing = InputScript::load("/nonexistent/script.txt");
    EXPECT_FALSE(missing.script);
    // The error must name the file that could not be loaded.
    EXPECT_NE(missing.error.find("/nonexistent/script.txt"), std::string::npos);
}

// Found by fuzzing: the largest finger number overflowed the touch's source id.
TEST(InputScript, TheLargestFingerNumberStillMakesATouch) {
    // 2147483647 is the largest 32-bit signed integer, so adding anything to it in that type would
    // overflow.
    const auto parsed = InputScript::parse("5 touch down 2147483647 10 10");
    ASSERT_TRUE(parsed.script) << parsed.error;
    Input in;
    in.newFrame();
    parsed.script->apply(5, in);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
}

}  // namespace
