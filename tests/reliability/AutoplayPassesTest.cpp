// Several passes in one autoplay run, the shape of the soak: after the last level the
// stored sequence starts over and the next pass plays on with the next seed.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// A data folder whose saved progress is at level `level`, as a player's who got there.
void progressAt(const std::filesystem::path& data, int level) {
    std::filesystem::create_directories(data);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','float','string')), "
        "value NOT NULL); INSERT INTO prefs VALUES('levelsequence', 'int', " +
        std::to_string(level) + ");";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(AutoplayPasses, TheNextPassStartsOverAfterTheLastLevel) {
    test_support::TempFolder scratch("passes");
    progressAt(scratch.path() / "data", 50);
    auto command = reliability::autoplayCommand("50-50", 1, scratch.path() / "data");
    command.insert(command.end(), {"--passes", "2"});
    reliability::ChildProcess game(command);
    const auto lines = game.readRemainingLines(300s);
    EXPECT_EQ(game.wait(), 0);
    ASSERT_EQ(lines.size(), 3u);
    const auto first = nlohmann::json::parse(lines[0]);
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(first["level"], 50);
    EXPECT_EQ(first["pass"], 1);
    EXPECT_EQ(second["level"], 1);
    EXPECT_EQ(second["pass"], 2);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["levels"], 2);
}

}  // namespace
