// The game killed with SIGKILL at random moments, again and again on one data folder:
// after every kill the saved progress must open, pass SQLite's integrity check and
// hold a state the game really had at the end of some frame, never an older one than
// the last kill left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <random>

#include "ChildProcess.h"
#include "SavedProgress.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using reliability::ChildProcess;
using reliability::SavedProgress;

constexpr int kLevels = 50;

struct Progress {
    int sequence = 0;    // "levelsequence"
    int pagesShown = 0;  // "LevelIncrementing" - 1
    int coins = 0;
    std::array<int, kLevels + 1> stars{};
};

Progress progressOf(const SavedProgress& saved) {
    Progress p;
    p.sequence = saved.intValue("levelsequence");
    p.pagesShown = std::max(0, saved.intValue("LevelIncrementing", 1) - 1);
    p.coins = saved.intValue("CoinsAvalaibleInGame");
    for (int l = 1; l <= kLevels; ++l) p.stars[l] = saved.intValue("StarsGainedInEachLevel" + std::to_string(l));
    return p;
}

// Keys the game changes together in one frame must agree with each other: a torn
// write (half a frame on disk) breaks at least one of these.
void expectOneFrame(const SavedProgress& saved, const std::string& when) {
    const int pages = saved.intValue("LevelIncrementing", 1) - 1;
    EXPECT_EQ(saved.intValue("leaderboardsScore"), 1000 * pages) << when;
    EXPECT_EQ(saved.intValue("RateAndShareCount"), pages) << when;
    int sum = 0;
    for (int l = 1; l <= kLevels; ++l) sum += saved.intValue("StarsGainedInEachLevel" + std::to_string(l));
    EXPECT_EQ(saved.intValue("TotalStarsGainedInAllLevels"), sum) << when;
}

void expectNoStepBack(const Progress& before, const Progress& now, const std::string& when) {
    EXPECT_GE(now.pagesShown, before.pagesShown) << when;
    EXPECT_GE(now.coins, before.coins) << when;
    // The sequence starts over at 1 after the last level, and only then.
    const bool wrapped = before.sequence + (now.pagesShown - before.pagesShown) > kLevels;
    if (!wrapped) {
        EXPECT_GE(now.sequence, before.sequence) << when;
    }
    for (int l = 1; l <= kLevels; ++l) EXPECT_GE(now.stars[l], before.stars[l]) << when << ", level " << l;
}

// Checks the folder after a run and returns the progress it holds.
Progress checkFolder(const std::filesystem::path& folder, const Progress& before, const std::string& when) {
    // Killed before the game created its file: nothing was saved, nothing can be lost.
    if (!std::filesystem::exists(folder / "prefs.sqlite") && before.pagesShown == 0 && before.sequence == 0)
        return before;
    const SavedProgress saved = reliability::readSavedProgress(folder);
    EXPECT_TRUE(saved.opened) << when << ": " << saved.error;
    EXPECT_EQ(saved.integrity, "ok") << when;
    EXPECT_EQ(reliability::setAsideCount(folder), 0) << when << ": a killed game must not damage its file";
    expectOneFrame(saved, when);
    const Progress now = progressOf(saved);
    expectNoStepBack(before, now, when);
    return now;
}

bool isLevelLine(const std::string& line) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    return !j.is_discarded() && j.contains("level");
}

double wallMsOf(const std::string& line) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    return j.is_discarded() ? 0.0 : j.value("wall_ms", 0.0);
}

TEST(CrashSafety, ProgressSurvivesKillsAtRandomMoments) {
    test_support::TempFolder scratch("crash");
    const auto data = scratch.path() / "data";
    std::mt19937 rng(20261223);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    std::uniform_int_distribution<int> levelsFirst(0, 1);

    Progress last;
    double levelMs = 500.0;  // refined from the runs' own timings
    int kills = 0;
    for (int run = 1; kills < 22 && run <= 60; ++run) {
        const std::string when = "after run " + std::to_string(run);
        ChildProcess game(reliability::autoplayCommand("1-3", run, data), scratch.path() / "stderr.log");
        ASSERT_TRUE(game.started());
        // Some kills land during start-up, the others inside a level or right on a
        // result page, where the most keys change at once.
        const int wantLines = levelsFirst(rng);
        int seen = 0;
        bool ended = false;
        while (seen < wantLines && !ended) {
            const auto line = game.readLine(120s);
            if (!line) {
                ended = true;
            } else if (isLevelLine(*line)) {
                ++seen;
                levelMs = std::max(50.0, wallMsOf(*line));
            }
        }
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(static_cast<long>(fraction(rng) * levelMs * 1.2));
        while (!ended && std::chrono::steady_clock::now() < until) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            game.readLine(std::max(left, 1ms));
            ended = game.outputEnded();
        }
        if (ended) {
            game.wait();
        } else {
            game.kill();
            ++kills;
        }
        last = checkFolder(data, last, when);
        if (HasFailure()) return;
    }
    EXPECT_GE(kills, 20);

    // After all that the game still plays on from where the kills left it.
    ChildProcess game(reliability::autoplayCommand("1-1", 99, data));
    const auto lines = game.readRemainingLines(300s);
    EXPECT_EQ(game.wait(), 0);
    ASSERT_EQ(lines.size(), 2u);
    const Progress end = checkFolder(data, last, "after the last run");
    EXPECT_EQ(end.pagesShown, last.pagesShown + 1);
    EXPECT_GE(end.pagesShown, 5) << "the kills let too few levels finish to test anything";
}

}  // namespace
