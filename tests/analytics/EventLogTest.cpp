/*
 * Checks the event log on real files in a temporary folder: when it rotates, how many files it
 * keeps, how it goes on from an earlier run and what it does when its path is taken. The
 * fixed-length lines of line() make the size bound predictable, and lines() reads a file back to
 * show which of them it holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/EventLog.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Lines of 30 characters (31 bytes with the newline): three fill a file of 100 bytes.
std::string line(int n) {
    // For n = 5 the text has 7 characters and gets 23 spaces, so one and two digit numbers take
    // the same room.
    std::string text = "{\"n\":" + std::to_string(n) + "}";
    return text + std::string(30 - text.size(), ' ');
}

TEST(EventLog, RotatesBeforeALineWouldPassTheBoundAndKeepsOnlyTheNewestFiles) {
    test_support::TempFolder folder("eventlog");
    EventLog log(folder.path(), 100, 3);
    for (int n = 0; n < 12; ++n) ASSERT_TRUE(log.append(line(n)));
    EXPECT_EQ(lines(log.current()), (std::vector<std::string>{line(9), line(10), line(11)}));
    EXPECT_EQ(lines(log.rotated(1)), (std::vector<std::string>{line(6), line(7), line(8)}));
    EXPECT_EQ(lines(log.rotated(2)), (std::vector<std::string>{line(3), line(4), line(5)}));
    EXPECT_FALSE(fs::exists(log.rotated(3))) << "three files in all";
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_LE(fs::file_size(entry.path()), 100u) << entry.path();
}

TEST(EventLog, ALogLeftByAnEarlierRunIsContinuedAndCountsTowardsTheBound) {
    test_support::TempFolder folder("eventlog");
    {
        // The inner scope closes the first log before the second opens the same file.
        EventLog log(folder.path(), 100, 5);
        ASSERT_TRUE(log.append(line(0)));
        ASSERT_TRUE(log.append(line(1)));
    }
    EventLog log(folder.path(), 100, 5);
    ASSERT_TRUE(log.append(line(2)));
    // Three lines take 93 bytes; a fourth would make 124 and pass the bound of 100, so it starts a
    // new file.
    ASSERT_TRUE(log.append(line(3)));
    EXPECT_EQ(lines(log.current()), std::vector<std::string>{line(3)});
    EXPECT_EQ(lines(log.rotated(1)), (std::vector<std::string>{line(0), line(1), line(2)}));
}

TEST(EventLog, SomethingOtherThanAFileInItsPlaceIsMovedAsideAndTheLogGoesOn) {
    test_support::TempFolder folder("eventlog");
    // The inner folder shows that the obstacle is moved with its contents, not deleted.
    fs::create_directories(folder.path() / "events.jsonl" / "inner");
    EventLog log(folder.path());
    EXPECT_TRUE(log.append(line(1)));
    EXPECT_EQ(lines(log.current()), std::vector<std::string>{line(1)});
    EXPECT_TRUE(fs::is_directory(folder.path() / "events.jsonl.not-a-file" / "inner"));
}

TEST(EventLog, AFolderThatCannotBeMadeRefusesLinesWithoutStopping) {
    test_support::TempFolder folder("eventlog");
    std::ofstream(folder.path() / "taken") << "a file, not a folder";
    EventLog log(folder.path() / "taken" / "analytics");
    EXPECT_FALSE(log.append(line(1)));
    // The second refusal shows that a failed append leaves the log usable for further calls.
    EXPECT_FALSE(log.append(line(2)));
}

}  // namespace
