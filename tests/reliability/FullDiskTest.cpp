// The game on a disk that fills up under it: a small tmpfs as the data folder's
// file system. Needs the right to mount (root, as in CI); skipped elsewhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>

#include "ChildProcess.h"
#include "SavedProgress.h"
#include "TextFile.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using reliability::ChildProcess;
using test_support::SmallDisk;

constexpr const char* kFailed = "Could not save preferences";
constexpr const char* kRecovered = "Saving preferences to";

std::vector<nlohmann::json> levelLines(const std::vector<std::string>& lines) {
    std::vector<nlohmann::json> out;
    for (const auto& line : lines) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.contains("level")) out.push_back(std::move(j));
    }
    return out;
}

void expectAllComplete(const std::vector<nlohmann::json>& levels, std::size_t count) {
    ASSERT_EQ(levels.size(), count);
    for (const auto& level : levels) EXPECT_EQ(level["result"], "complete") << level.dump();
}

int pagesShown(const fs::path& data) {
    const auto saved = reliability::readSavedProgress(data);
    EXPECT_TRUE(saved.opened) << saved.error;
    EXPECT_EQ(saved.integrity, "ok");
    return saved.intValue("LevelIncrementing", 1) - 1;
}

TEST(FullDisk, TheGamePlaysOnFromMemoryAndSavesOnceThereIsRoomAgain) {
    test_support::TempFolder scratch("full-disk");
    SmallDisk disk(scratch.path() / "disk", "2m");
    if (!disk.mounted()) GTEST_SKIP() << "no permission to mount a small tmpfs";
    const fs::path data = scratch.path() / "disk" / "data";
    const fs::path log = scratch.path() / "stderr.log";

    {
        ChildProcess game(reliability::autoplayCommand("1-1", 1, data));
        expectAllComplete(levelLines(game.readRemainingLines(300s)), 1);
        ASSERT_EQ(game.wait(), 0);
    }
    ASSERT_EQ(pagesShown(data), 1);

    // Full from start to end: the level is played, the failure is said once, and the
    // progress already on disk stays as it was.
    ASSERT_TRUE(disk.fill());
    {
        ChildProcess game(reliability::autoplayCommand("1-1", 2, data), log);
        expectAllComplete(levelLines(game.readRemainingLines(300s)), 1);
        game.wait();
    }
    EXPECT_EQ(reliability::occurrences(reliability::readText(log), kFailed), 1) << reliability::readText(log);
    // SQLite needs room to open the file as well, so the disk is looked at with room.
    disk.makeRoom();
    EXPECT_EQ(pagesShown(data), 1);
    ASSERT_TRUE(disk.fill());

    // Full at the start, room again after the first level: what was played meanwhile
    // is saved by a later attempt.
    {
        ChildProcess game(reliability::autoplayCommand("1-3", 3, data), log);
        const auto first = game.readLine(300s);
        ASSERT_TRUE(first.has_value());
        // The level's result went to the storage thread at the end of its frame; room
        // is made once that write has failed and the game has said so.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (reliability::occurrences(reliability::readText(log), kFailed) == 0 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        disk.makeRoom();
        auto rest = game.readRemainingLines(300s);
        rest.insert(rest.begin(), *first);
        expectAllComplete(levelLines(rest), 3);
        EXPECT_EQ(game.wait(), 0);
    }
    const std::string text = reliability::readText(log);
    EXPECT_EQ(reliability::occurrences(text, kFailed), 1) << text;
    EXPECT_EQ(reliability::occurrences(text, kRecovered), 1) << text;
    EXPECT_EQ(pagesShown(data), 1 + 3);
    EXPECT_EQ(reliability::setAsideCount(data), 0);
}

// Fifty levels on a disk with room for the progress but not for a log that grows
// unchecked: every level played is stored, none is lost at the exit.
TEST(FullDisk, FiftyLevelsOnATinyDiskAreAllStored) {
    test_support::TempFolder scratch("tiny-disk");
    SmallDisk disk(scratch.path() / "disk", "200k");
    if (!disk.mounted()) GTEST_SKIP() << "no permission to mount a small tmpfs";
    const fs::path data = scratch.path() / "disk" / "data";
    const fs::path log = scratch.path() / "stderr.log";
    std::vector<nlohmann::json> levels;
    {
        ChildProcess game(reliability::autoplayCommand("1-50", 1, data), log);
        levels = levelLines(game.readRemainingLines(600s));
        ASSERT_EQ(game.wait(), 0) << reliability::readText(log);
    }
    ASSERT_EQ(levels.size(), 50u);
    int completed = 0;
    for (const auto& level : levels) completed += level["result"] == "complete";
    const std::string text = reliability::readText(log);
    EXPECT_EQ(reliability::occurrences(text, kFailed), 0) << text;
    EXPECT_EQ(reliability::occurrences(text, "could not be saved"), 0) << text;
    EXPECT_EQ(pagesShown(data), completed);
}

}  // namespace
