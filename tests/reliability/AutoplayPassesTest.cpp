// Several passes in one autoplay run, the shape of the soak: after the last level the
// stored sequence starts over and the next pass plays on with the next seed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

TEST(AutoplayPasses, TheNextPassStartsOverAfterTheLastLevel) {
    test_support::TempFolder scratch("passes");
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
