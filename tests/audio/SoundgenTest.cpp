/*
 * Runs the sound generator program as a child process and checks the WAV files it leaves behind.
 * The suite fixture runs it once into a temporary folder, and its tests share that folder and the
 * exit status, each stopping at once if the run failed. They compare the files with one table of
 * clips: first the set of names, then format, length and loudness, then how each clip begins and
 * ends. A separate test gives the program a path that cannot be created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"

namespace {

struct Expected {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

// What the game needs of each clip: how long it may be and whether it must loop.
const Expected kClips[] = {
    {"music_loop", 16.0, 16.0, true},  // eight bars at 120 beats a minute
    {"button_click", 0.03, 0.3, false}, {"button_click2", 0.03, 0.3, false}, {"horn", 1.0, 4.0, false},
    {"brake", 1.0, 4.0, false},         {"train_idle", 1.0, 8.0, true},      {"train_crowd", 2.0, 12.0, true},
    {"train_slow", 2.0, 12.0, true},    {"train_fast", 2.0, 12.0, true},     {"level_complete", 1.0, 4.0, false},
    {"level_failed", 1.0, 4.0, false},  {"station_chime", 1.0, 3.0, false},  {"crash_1", 0.5, 3.0, false},
    {"crash_2", 0.5, 3.0, false},       {"crash_3", 0.5, 3.0, false},        {"explosion_1", 1.0, 5.0, false},
    {"explosion_2", 1.0, 5.0, false},
};

class GeneratedSounds : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    // Clearing the folder first matters because a leftover file would count as an unexpected clip.
    static void SetUpTestSuite() {
        folder = std::filesystem::temp_directory_path() / ("railwright-soundgen-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::string command = std::string("\"") + SOUNDGEN_PATH + "\" \"" + folder.string() + "\"";
        status = std::system(command.c_str());
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

    static inline std::filesystem::path folder;
    static inline int status = -1;
};

// Root mean square as a fraction of full scale, so 0.03 is about 983 in sample units. Squares are
// summed as doubles, which a long clip cannot overflow.
double rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (auto v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size())) / 32768.0;
}

TEST_F(GeneratedSounds, EveryClipIsWrittenAndNothingElse) {
    ASSERT_EQ(status, 0);
    std::set<std::string> expected, written;
    for (const auto& c : kClips) expected.insert(std::string(c.name) + ".wav");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) written.insert(entry.path().filename());
    EXPECT_EQ(written, expected);
}

TEST_F(GeneratedSounds, ClipsAreAudibleUnclippedAndOfTheirLength) {
    ASSERT_EQ(status, 0);
    for (const auto& c : kClips) {
        SCOPED_TRACE(c.name);
        auto load = engine::AudioClip::fromWavFile(folder / (std::string(c.name) + ".wav"));
        ASSERT_TRUE(load.clip) << load.error;
        const auto& s = load.clip->samples();
        EXPECT_EQ(load.clip->sampleRate(), 44100);
        EXPECT_EQ(load.clip->channels(), 1);
        // The millisecond of slack, about 44 samples, matters most for music_loop, whose two
        // bounds are equal.
        EXPECT_GE(load.clip->length(), c.minSeconds - 1e-3);
        EXPECT_LE(load.clip->length(), c.maxSeconds + 1e-3);
        EXPECT_GT(rms(s), 0.03);
        // The samples widen to int before abs, so -32768 becomes 32768 and counts as clipped too.
        auto peak = std::max_element(s.begin(), s.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); });
        EXPECT_LT(std::abs(static_cast<int>(*peak)), 32767) << "clipped";
        EXPECT_GT(std::abs(static_cast<int>(*peak)), 32767 / 4) << "too quiet to mix with the rest";
    }
}

TEST_F(GeneratedSounds, OneShotsStartAndEndAtRestAndLoopsJoinWithoutAClick) {
    ASSERT_EQ(status, 0);
    for (const auto& c : kClips) {
        SCOPED_TRACE(c.name);
        auto load = engine::AudioClip::fromWavFile(folder / (std::string(c.name) + ".wav"));
        ASSERT_TRUE(load.clip) << load.error;
        const auto& s = load.clip->samples();
        if (!c.loops) {
            EXPECT_LT(std::abs(s.front()), 330);  // 1% of full scale
            EXPECT_LT(std::abs(s.back()), 330);
            continue;
        }
        // The step from the last sample back to the first must be no steeper than the
        // clip's own steepest thousandth of steps.
        std::vector<int> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        // For 16 seconds there are 705599 steps, so this takes index 704893 and leaves 705 larger
        // or equal ones above it. A few sharp attacks therefore don't loosen the limit.
        int steep = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(s.front() - s.back()), steep);
        // A loop that fades out at its ends would pulse every time it comes round.
        EXPECT_GT(rms({s.begin(), s.begin() + 4410}), rms(s) * 0.3);
        // 4410 samples are a tenth of a second at 44100 Hz.
        EXPECT_GT(rms({s.end() - 4410, s.end()}), rms(s) * 0.3);
    }
}

TEST(Soundgen, RefusesAnOutputPathItCannotCreate) {
    auto blocker = std::filesystem::temp_directory_path() / ("railwright-soundgen-file-" + std::to_string(::getpid()));
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        ASSERT_TRUE(f);
        std::fclose(f);
    }
    // The parent of the requested folder is a regular file, so no directory can be made there. The
    // expected error output is discarded.
    std::string command =
        std::string("\"") + SOUNDGEN_PATH + "\" \"" + (blocker / "sounds").string() + "\" 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::filesystem::remove(blocker);
}

}  // namespace
