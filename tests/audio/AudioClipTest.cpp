/*
 * Checks how WAV data becomes an AudioClip with 16-bit samples, how broken data is refused with a
 * reason, and how clips are found by name in a folder. The inputs are built byte by byte with
 * WavBytes. fromWavBytes() works on a buffer, while fromWavFile() reads the headers first and
 * fetches the samples on the first samples() call; the two must agree on format, length and error
 * text. The ClipFolder fixture provides a temporary folder for tests that need real files, and
 * AudioClips looks names up in it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "WavBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/Resample.h"

namespace {

using engine::AudioClip;

std::vector<std::uint8_t> floatBytes(const std::vector<float>& values) {
    std::vector<std::uint8_t> out(values.size() * 4);
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

struct Decodes {
    const char* what;
    WavBytes file;
    int rate;
    int channels;
    std::vector<std::int16_t> samples;
};

TEST(AudioClipWav, DecodesEverySupportedSampleFormatTo16Bit) {
    // Other widths are scaled to 16 bits. 8-bit is unsigned with silence at 128, so 255 becomes
    // (255 - 128) * 256 = 32512 and 0 becomes -32768. 24-bit little-endian 00 34 12 is 0x123400,
    // which keeps 0x1234; the low byte is cut, not rounded, so 0x80FFFF gives 0x80FF and not
    // 0x8100. Floats are clamped to -1..1 and scaled by 32767: 0.5 gives 16383.5, rounded to
    // 16384, and 2.0 gives 32767.
    const Decodes cases[] = {
        {"16-bit mono",
         WavBytes::make(1, 1, 22050, 16, WavBytes::pcm16({0, 1000, -1000, 32767, -32768})),
         22050,
         1,
         {0, 1000, -1000, 32767, -32768}},
        {"16-bit stereo", WavBytes::make(1, 2, 44100, 16, WavBytes::pcm16({1, -1, 2, -2})), 44100, 2, {1, -1, 2, -2}},
        {"8-bit unsigned", WavBytes::make(1, 1, 8000, 8, {128, 255, 0}), 8000, 1, {0, 127 * 256, -32768}},
        {"24-bit keeps the top 16 bits",
         WavBytes::make(1, 1, 48000, 24, {0x00, 0x34, 0x12, 0xFF, 0xFF, 0x80}),
         48000,
         1,
         {0x1234, static_cast<std::int16_t>(0x80FF)}},
        {"32-bit float, clamped",
         WavBytes::make(3, 1, 44100, 32, floatBytes({0.5f, -1.0f, 2.0f})),
         44100,
         1,
         {16384, -32767, 32767}},
        {"unknown chunk before fmt, odd size padded",
         WavBytes::make(1, 1, 44100, 16, WavBytes::pcm16({7, 8}), /*extraChunk=*/true),
         44100,
         1,
         {7, 8}},
        {"odd trailing byte of data ignored", WavBytes::make(1, 1, 44100, 16, {0x10, 0x00, 0x20}), 44100, 1, {16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto load = AudioClip::fromWavBytes("clip", c.file.bytes, "test.wav");
        ASSERT_TRUE(load.clip) << load.error;
        EXPECT_EQ(load.clip->sampleRate(), c.rate);
        EXPECT_EQ(load.clip->channels(), c.channels);
        EXPECT_EQ(load.clip->samples(), c.samples);
    }
}

TEST(AudioClipWav, LengthIsFramesOverRate) {
    // 500 samples on two channels are 250 frames, and 250 frames at 1000 a second last 0.25 s.
    // Counting samples instead of frames would give 0.5 s.
    auto load = AudioClip::fromWavBytes(
        "stereo", WavBytes::make(1, 2, 1000, 16, WavBytes::pcm16(std::vector<std::int16_t>(500, 3))).bytes, "t");
    ASSERT_TRUE(load.clip);
    EXPECT_EQ(load.clip->frames(), 250u);
    EXPECT_DOUBLE_EQ(load.clip->length(), 0.25);
}

TEST(AudioClipWav, RefusesBrokenFilesWithAReasonNamingTheFile) {
    // The chunk announces 16 bytes but two follow, so a reader that believed the size would run
    // past the end.
    WavBytes truncatedFmt;
    truncatedFmt.tag("RIFF");
    truncatedFmt.u32(100);
    truncatedFmt.tag("WAVE");
    truncatedFmt.tag("fmt ");
    truncatedFmt.u32(16);
    truncatedFmt.u16(1);  // file ends inside the chunk

    WavBytes noData;
    noData.tag("RIFF");
    // 28 is the four bytes of WAVE, the 8-byte chunk header and the 16-byte format. The format
    // itself is consistent, with 44100 * 2 = 88200 bytes a second, so the absent data chunk is the
    // one thing left to refuse.
    noData.u32(28);
    noData.tag("WAVE");
    noData.tag("fmt ");
    noData.u32(16);
    for (std::uint32_t v : {1u, 1u}) noData.u16(v);
    noData.u32(44100);
    noData.u32(88200);
    noData.u16(2);
    noData.u16(16);

    WavBytes badAlign = WavBytes::make(1, 2, 44100, 16, WavBytes::pcm16({1, 2}));
    // Offset 32 is 12 bytes of RIFF header, 8 of chunk header and 12 into the format. Two 16-bit
    // channels take 4 bytes a frame, so 3 contradicts the other fields.
    badAlign.bytes[32] = 3;  // block align field

    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"other RIFF kind",
         [] {
             WavBytes w;
             w.tag("RIFF");
             w.u32(4);
             w.tag("AVI ");
             return w.bytes;
         }(),
         "not a RIFF/WAVE"},
        {"compressed", WavBytes::make(2, 1, 44100, 4, {0, 0}).bytes, "compressed"},
        {"three channels", WavBytes::make(1, 3, 44100, 16, WavBytes::pcm16({1, 2, 3})).bytes, "3 channels"},
        {"12-bit", WavBytes::make(1, 1, 44100, 12, {0, 0}).bytes, "12-bit"},
        {"sample rate zero", WavBytes::make(1, 1, 0, 16, {0, 0}).bytes, "sample rate"},
        {"block size mismatch", badAlign.bytes, "block size"},
        {"fmt chunk cut short", truncatedFmt.bytes, "truncated"},
        {"no data chunk", noData.bytes, "no data chunk"},
        // Sizes and rates no sound has.
        {"format chunk claiming 4 GB",
         [] {
             WavBytes w = WavBytes::make(1, 1, 44100, 16, WavBytes::pcm16({1, 2}));
             // Bytes 16 to 19 hold the format chunk's size, which becomes 0xFFFFFFFF. Added to an
             // offset in 32 bits it would wrap round and seem to fit; the expected answer is that
             // the file is truncated.
             for (int i = 16; i < 20; ++i) w.bytes[static_cast<std::size_t>(i)] = 0xff;
             return w.bytes;
         }(),
         "truncated"},
        {"sample rate of 400 million", WavBytes::make(1, 1, 400000000, 16, {0, 0}).bytes, "sample rate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto load = AudioClip::fromWavBytes("x", c.bytes, "sounds/x.wav");
        EXPECT_FALSE(load.clip);
        EXPECT_NE(load.error.find("sounds/x.wav"), std::string::npos) << load.error;
        EXPECT_NE(load.error.find(c.reason), std::string::npos) << load.error;
    }
}

class ClipFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("railwright-clips-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The stream closes on return, so the file is complete before a test loads it. Binary mode
    // keeps the bytes as they are; a subfolder in the name must exist already.
    void write(const std::string& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(folder / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path folder;
};

TEST_F(ClipFolder, LoadsByNameAndKeepsTheClip) {
    write("horn.wav", WavBytes::make(1, 1, 44100, 16, WavBytes::pcm16({5, 6, 7})).bytes);
    engine::AudioClips clips(folder);
    auto first = clips.load("horn");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "horn");
    EXPECT_EQ(first->frames(), 3u);
    // With the file gone, a second load can succeed only from the kept clip, and the comparison
    // shows it is the same one.
    std::filesystem::remove(folder / "horn.wav");
    EXPECT_EQ(clips.load("horn"), first);  // served from memory
}

TEST_F(ClipFolder, MissingClipNamesTheFileAndHowToMakeIt) {
    engine::AudioClips clips(folder);
    auto load = clips.tryLoad("brake");
    EXPECT_FALSE(load.clip);
    EXPECT_NE(load.error.find((folder / "brake.wav").string()), std::string::npos) << load.error;
    EXPECT_NE(load.error.find("soundgen"), std::string::npos) << load.error;
    EXPECT_FALSE(clips.load("brake"));
}

TEST_F(ClipFolder, NamesThatCouldLeaveTheFolderAreRefused) {
    std::filesystem::create_directories(folder / "inner");
    // The file is real and ../inner/x leads to it, so that name is refused for its form and not
    // because nothing is there. Loading plain x at the end shows that the folder itself works.
    write("inner/x.wav", WavBytes::make(1, 1, 44100, 16, WavBytes::pcm16({1})).bytes);
    engine::AudioClips clips(folder / "inner");
    for (const char* name : {"", "../inner/x", "/etc/passwd", "a/b", "x.wav", "x\\y"}) {
        SCOPED_TRACE(name);
        auto load = clips.tryLoad(name);
        EXPECT_FALSE(load.clip);
        EXPECT_FALSE(load.error.empty());
    }
    EXPECT_TRUE(clips.tryLoad("x").clip);
}

TEST_F(ClipFolder, SpecialFilesAreRefusedUnread) {
    // /dev/zero has no end, so reading it whole would not return. The kind of file must be checked
    // before the read, and on the link's target.
    std::filesystem::create_symlink("/dev/zero", folder / "zero.wav");
    const auto load = AudioClip::fromWavFile(folder / "zero.wav");
    EXPECT_FALSE(load.clip);
    EXPECT_NE(load.error.find("zero.wav is not a regular file"), std::string::npos) << load.error;
}

TEST_F(ClipFolder, BrokenFileReportsTheFile) {
    write("crash_1.wav", {'n', 'o', 'p', 'e'});
    engine::AudioClips clips(folder);
    auto load = clips.tryLoad("crash_1");
    EXPECT_FALSE(load.clip);
    EXPECT_NE(load.error.find("crash_1.wav"), std::string::npos) << load.error;
}

TEST(AudioClipsFolder, EnvironmentVariableOverridesTheDefault) {
    ::setenv("RAILWRIGHT_SOUNDS", "/some/where/sounds", 1);
    EXPECT_EQ(engine::AudioClips::defaultFolder(), std::filesystem::path("/some/where/sounds"));
    ::unsetenv("RAILWRIGHT_SOUNDS");
    // Asking again once the variable is gone shows that it is read at each call, not remembered
    // from the first.
    EXPECT_NE(engine::AudioClips::defaultFolder(), std::filesystem::path("/some/where/sounds"));
}


TEST_F(ClipFolder, AFileClipKnowsItsLengthUnreadAndReadsItsSamplesWhenFirstAsked) {
    const struct {
        const char* what;
        WavBytes file;
        std::vector<std::int16_t> samples;
    } cases[] = {
        {"16-bit stereo", WavBytes::make(1, 2, 1000, 16, WavBytes::pcm16({1, -1, 2, -2, 3, -3})), {1, -1, 2, -2, 3, -3}},
        {"8-bit after an unknown chunk", WavBytes::make(1, 1, 8000, 8, {128, 255, 0}, /*extraChunk=*/true),
         {0, 127 * 256, -32768}},
        {"odd trailing byte of data ignored", WavBytes::make(1, 1, 44100, 16, {0x10, 0x00, 0x20}), {16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round overwrites the same file, so a clip's samples must be read before the next
        // round writes, or they would be another case's.
        write("clip.wav", c.file.bytes);
        const auto fromFile = AudioClip::fromWavFile(folder / "clip.wav");
        const auto fromBytes = AudioClip::fromWavBytes("clip", c.file.bytes, "clip.wav");
        ASSERT_TRUE(fromFile.clip) << fromFile.error;
        ASSERT_TRUE(fromBytes.clip) << fromBytes.error;
        EXPECT_FALSE(fromFile.clip->samplesLoaded());
        EXPECT_EQ(fromFile.clip->name(), "clip");
        EXPECT_EQ(fromFile.clip->sampleRate(), fromBytes.clip->sampleRate());
        EXPECT_EQ(fromFile.clip->channels(), fromBytes.clip->channels());
        EXPECT_EQ(fromFile.clip->frames(), fromBytes.clip->frames());
        EXPECT_DOUBLE_EQ(fromFile.clip->length(), fromBytes.clip->length());
        EXPECT_FALSE(fromFile.clip->samplesLoaded()) << "reading the length reads no samples";
        EXPECT_EQ(fromFile.clip->samples(), c.samples);
        EXPECT_TRUE(fromFile.clip->samplesLoaded());
    }
}

TEST_F(ClipFolder, BrokenFilesAreRefusedFromTheirHeadersAsFromBytes) {
    WavBytes badAlign = WavBytes::make(1, 2, 44100, 16, WavBytes::pcm16({1, 2}));
    badAlign.bytes[32] = 3;  // block align field
    WavBytes noFormat;
    noFormat.tag("RIFF");
    noFormat.u32(12);
    noFormat.tag("WAVE");
    noFormat.tag("data");
    noFormat.u32(0);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"not a WAV", {'n', 'o', 'p', 'e'}, "not a RIFF/WAVE"},
        {"three channels", WavBytes::make(1, 3, 44100, 16, WavBytes::pcm16({1, 2, 3})).bytes, "3 channels"},
        {"block size mismatch", badAlign.bytes, "block size"},
        {"no format chunk", noFormat.bytes, "no format chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("x.wav", c.bytes);
        const auto load = AudioClip::fromWavFile(folder / "x.wav");
        EXPECT_FALSE(load.clip);
        EXPECT_NE(load.error.find((folder / "x.wav").string()), std::string::npos) << load.error;
        EXPECT_NE(load.error.find(c.reason), std::string::npos) << load.error;
        // Passing the path as the source name makes the two messages comparable in full, so both
        // ways of reading must refuse with the same words.
        EXPECT_EQ(load.error, AudioClip::fromWavBytes("x", c.bytes, (folder / "x.wav").string()).error);
    }
}

TEST_F(ClipFolder, AClipWhoseFileWentAwayBeforeItPlayedIsSilentNotBroken) {
    write("horn.wav", WavBytes::make(1, 1, 44100, 16, WavBytes::pcm16({5, 6, 7})).bytes);
    const auto load = AudioClip::fromWavFile(folder / "horn.wav");
    ASSERT_TRUE(load.clip);
    std::filesystem::remove(folder / "horn.wav");
    // The frame count comes from the header read earlier and stays 3 while samples() is empty, so
    // code that walks the samples must go by the vector's size and not by frames().
    EXPECT_EQ(load.clip->frames(), 3u);
    EXPECT_TRUE(load.clip->samples().empty());
    EXPECT_TRUE(engine::resampleClip(*load.clip, 1.0f, 44100, 2).empty());
}

TEST_F(ClipFolder, SamplesAskedForFromTwoThreadsAreReadOnce) {
    std::vector<std::int16_t> tone(20000);
    // i * 7 passes 32767 and wraps in the cast: 4682 * 7 = 32774 becomes -32762. The values vary
    // along the clip, so a shifted or partly read one would not match.
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<std::int16_t>(i * 7);
    write("tone.wav", WavBytes::make(1, 1, 44100, 16, WavBytes::pcm16(tone)).bytes);
    const auto load = AudioClip::fromWavFile(folder / "tone.wav");
    ASSERT_TRUE(load.clip);
    // Addresses are kept, not copies, because equal addresses show that both threads got the one
    // stored vector.
    const std::vector<std::int16_t>* seen[2] = {};
    std::thread other([&] { seen[0] = &load.clip->samples(); });
    seen[1] = &load.clip->samples();
    other.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(*seen[1], tone);
}

}  // namespace
