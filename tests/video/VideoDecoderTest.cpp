/*
 * Decodes small clips encoded on the spot and checks the order, timing, scaling and looping of the
 * frames, and which files are refused. Each test clip carries its frame number in the picture, so
 * a test can tell which frame it got from the pixels alone. The fixture writes a fresh clip into a
 * temporary folder before each test. Tests pull frames one at a time from an opened decoder, which
 * moves on with each call.
 */
#include "engine/video/VideoDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ClipEncoder.h"
#include "support/TempFolder.h"

namespace {

using engine::VideoDecoder;

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The frame number the test clip writes as eight blocks along its bottom edge.
int frameNumber(const engine::Picture& p) {
    int n = 0;
    for (int bit = 0; bit < 8; ++bit) {
        // Samples the middle of each block, highest bit first: at width 64 the blocks are 8 wide
        // and x is 4, 12, up to 60. Because x derives from the picture's width, scaled frames can
        // be read too. Frame 11 is 00001011, so the fifth, seventh and eighth blocks are bright.
        // The threshold of 128 leaves room for compression to shift the colours.
        const int x = (2 * bit + 1) * p.width() / 16;
        n = n * 2 + (p.at(x, p.height() - 2).r > 128 ? 1 : 0);
    }
    return n;
}

struct Clip : ::testing::Test {
    test_support::TempFolder folder{"video"};
    std::filesystem::path clip = folder / "clip.mp4";
    void SetUp() override {
        std::string error;
        // 64 x 48 pixels, 10 frames a second and 12 frames, so 1.2 s. A fatal failure here keeps
        // the test body from running without a clip.
        ASSERT_TRUE(encodeClip(clip, {64, 48, 10, 12}, error)) << error;
    }
};

TEST_F(Clip, DecodesEveryFrameInOrderAndLoopsBackToTheFirst) {
    std::string error;
    auto decoder = VideoDecoder::open(clip, {}, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->width(), 64);
    EXPECT_EQ(decoder->height(), 48);
    EXPECT_NEAR(decoder->frameSeconds(), 0.1, 1e-6);

    engine::Picture frame;
    std::vector<int> numbers;
    std::vector<double> times;
    // Three frames more than the clip holds: indexes 12 to 14 are frames 0 to 2 of the second
    // pass. The wrap happens inside nextFrame, which still returns true.
    for (int i = 0; i < 15; ++i) {
        double at = -1.0;
        ASSERT_TRUE(decoder->nextFrame(frame, at, error)) << error;
        numbers.push_back(frameNumber(frame));
        times.push_back(at);
    }
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2}));
    EXPECT_NEAR(times[5], 0.5, 1e-6);
    EXPECT_NEAR(times[12], 0.0, 1e-6);  // a new pass starts its clock again
    EXPECT_EQ(decoder->loops(), 1);
    // The first band is red, opaque.
    const engine::Rgba8 c = frame.at(2, 2);
    EXPECT_GT(c.r, 180);
    EXPECT_LT(c.g, 110);
    EXPECT_EQ(c.a, 255);
}

TEST_F(Clip, ScalesFramesToTheOutputSize) {
    std::string error;
    auto decoder = VideoDecoder::open(clip, {}, error);
    ASSERT_TRUE(decoder) << error;
    decoder->setOutputSize(32, 16);
    engine::Picture frame;
    double at = 0.0;
    ASSERT_TRUE(decoder->nextFrame(frame, at, error));
    EXPECT_EQ(frame.width(), 32);
    EXPECT_EQ(frame.height(), 16);
    // One bad side is enough to refuse the pair. The next frame is number 1, so changing the size
    // neither rewinds nor skips.
    decoder->setOutputSize(0, 99999);  // refused: stays as it was
    ASSERT_TRUE(decoder->nextFrame(frame, at, error));
    EXPECT_EQ(frame.width(), 32);
    EXPECT_EQ(frameNumber(frame), 1);
}

// Files that are not a playable clip of sane size are refused when opened, with a
// reason, and never crash the decoder.
TEST_F(Clip, RefusesFilesThatAreNotASaneClip) {
    const std::string good = readAll(clip);
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string(200, '\0');
    std::string tallError;
    const auto tall = folder / "tall.mp4";
    ASSERT_TRUE(encodeClip(tall, {32, 96, 10, 3}, tallError)) << tallError;
    // A playlist naming another file: the decoder must not follow it.
    folder.write("list.mp4", "#EXTM3U\n#EXTINF:1,\nfile:" + clip.string() + "\n");
    folder.write("concat.mp4", "ffconcat version 1.0\nfile '" + clip.string() + "'\n");

    struct Case {
        const char* what;
        std::filesystem::path file;
        engine::VideoLimits limits;
    };
    engine::VideoLimits small;
    // Each set of limits tightens one bound past what its file needs: one byte under the clip's
    // size, a side of 64 against a height of 96, and 0.5 s against 1.2 s. The other bounds keep
    // their defaults, so the refusal comes from the one under test.
    small.maxFileBytes = good.size() - 1;
    engine::VideoLimits narrow;
    narrow.maxSide = 64;
    engine::VideoLimits brief;
    brief.maxSeconds = 0.5;
    const Case cases[] = {
        {"missing", folder / "none.mp4", {}},
        {"empty", folder.write("empty.mp4", ""), {}},
        {"cut to its first quarter", folder.write("cut.mp4", good.substr(0, good.size() / 4)), {}},
        {"a picture named as a video", folder.write("picture.mp4", png), {}},
        {"text named as a video", folder.write("text.mp4", "<html>404 not found</html>"), {}},
        {"random bytes", folder.write("noise.mp4", std::string(4096, '\x5a')), {}},
        {"more bytes than allowed", clip, small},
        {"taller than allowed", tall, narrow},
        {"longer than allowed", clip, brief},
        {"a playlist", folder / "list.mp4", {}},
        {"a concatenation list", folder / "concat.mp4", {}},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left from the previous file cannot pass for this one.
        std::string error;
        EXPECT_EQ(VideoDecoder::open(c.file, c.limits, error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
