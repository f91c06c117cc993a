/*
 * Checks the conversion of a clip to a given pitch, sample rate and channel count by looking at
 * the length, frequency and sample values of the result.
 */
#include <gtest/gtest.h>

#include "TestClips.h"
#include "engine/audio/Resample.h"

namespace {

// Counts upward passes through zero in one channel of interleaved samples, which equals the number
// of cycles. It starts at the second frame because each sample is compared with the one a frame
// earlier.
int risingZeroCrossings(const std::vector<std::int16_t>& s, int channels, int channel) {
    int n = 0;
    for (std::size_t i = static_cast<std::size_t>(channels + channel); i < s.size();
         i += static_cast<std::size_t>(channels))
        if (s[i - static_cast<std::size_t>(channels)] < 0 && s[i] >= 0) ++n;
    return n;
}

TEST(Resample, PitchScalesLengthAndFrequency) {
    auto clip = toneClip("a", 1.0, 441.0);  // 441 cycles
    const struct {
        float pitch;
        int rate;
        std::size_t frames;
        int cycles;
    } cases[] = {
        {1.0f, 44100, 44100, 441},
        {2.0f, 44100, 22050, 441},  // half as long, same cycles: twice the frequency
        {0.2f, 44100, 220500, 441},
        {1.0f, 22050, 22050, 441},  // rate conversion keeps the pitch
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        auto out = engine::resampleClip(*clip, c.pitch, c.rate, 2);
        EXPECT_EQ(out.size(), c.frames * 2);
        // One cycle of slack covers a rise at the very start, which has no earlier sample to
        // compare with.
        EXPECT_NEAR(risingZeroCrossings(out, 2, 0), c.cycles, 1);
    }
}

TEST(Resample, ChannelsAreCopiedOrAveraged) {
    auto mono = std::make_shared<engine::AudioClip>("m", 44100, 1, std::vector<std::int16_t>{100, -200});
    EXPECT_EQ(engine::resampleClip(*mono, 1.0f, 44100, 2), (std::vector<std::int16_t>{100, 100, -200, -200}));
    auto stereo =
        std::make_shared<engine::AudioClip>("s", 44100, 2, std::vector<std::int16_t>{100, 300, -32768, -32768});
    // The left value is (100 + 300) / 2 = 200. The second pair adds up to -65536, which does not
    // fit in 16 bits, so the sum needs a wider type.
    EXPECT_EQ(engine::resampleClip(*stereo, 1.0f, 44100, 1), (std::vector<std::int16_t>{200, -32768}));
    EXPECT_EQ(engine::resampleClip(*stereo, 1.0f, 44100, 2), stereo->samples());
}

TEST(Resample, NothingComesOfNothing) {
    engine::AudioClip empty("e", 44100, 1, {});
    EXPECT_TRUE(engine::resampleClip(empty, 1.0f, 44100, 2).empty());
    auto clip = toneClip("a", 0.1);
    // A pitch of 0 must give an empty result, since the length is divided by the pitch.
    EXPECT_TRUE(engine::resampleClip(*clip, 0.0f, 44100, 2).empty());
}

}  // namespace
