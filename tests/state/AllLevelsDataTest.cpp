/*
 * Checks how the level catalogue is found, validated and selected from. Loading takes a
 * LevelData.xml in the data folder if it holds up, and otherwise the one shipped with the assets;
 * selecting a level then copies its values into the static fields of AllLevelsData. A load must
 * therefore come before a selection, and the tests read those fields straight after each step.
 * Because the state is static, the fixture resets it around every test. LogCapture lets the tests
 * check the reason given as well as the result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "state/AllLevelsData.h"
#include "support/TempFolder.h"

namespace {

using test_support::TempFolder;

// Each test gets an empty data folder and the shipped assets.
class AllLevelsDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is static and would outlast the previous test, so it is reset before the
        // folder and the assets are set.
        AllLevelsData::ResetToInitialValues();
        AllLevelsData::SetPersistentDataFolder(dataFolder.path());
        AllLevelsData::SetResources(&shipped);
    }
    // Runs while dataFolder and shipped still exist, since gtest destroys the fixture only after
    // TearDown.
    void TearDown() override { AllLevelsData::ResetToInitialValues(); }

    void writeOverride(const std::string& xml) const { dataFolder.write("LevelData.xml", xml); }

    TempFolder dataFolder;
    engine::Resources shipped{RAILWRIGHT_ASSET_DIR};
};

TEST_F(AllLevelsDataTest, ComponentLoadsTheShippedCatalogueOnItsFirstFrame) {
    LogCapture log;
    engine::Runtime runtime;
    runtime.createObject("AllLevelsData").addComponent<AllLevelsData>();
    EXPECT_FALSE(AllLevelsData::GameIsReadyToplay) << "nothing loads before the first frame";
    runtime.tick(0.02f);

    EXPECT_TRUE(AllLevelsData::GameIsReadyToplay);
    EXPECT_EQ(AllLevelsData::TrainTotalLevels, 50);
    // The line break right after the dots matters: without it this search would also be satisfied
    // by the line that carries the level count.
    EXPECT_NE(log.text().find("info xml ready ...\n"), std::string::npos);
    EXPECT_NE(log.text().find("info xml ready ...  50\n"), std::string::npos);
    EXPECT_EQ(log.countLines("warning") + log.countLines("error"), 0) << log.text();
}

// Content check of the shipped catalogue: every level selects cleanly, the curve
// rises as designed and the three-star XP stays reachable.
TEST_F(AllLevelsDataTest, ShippedCatalogueHoldsFiftyPlayableLevels) {
    AllLevelsData::loadXmlData();
    ASSERT_TRUE(AllLevelsData::GameIsReadyToplay);
    ASSERT_EQ(AllLevelsData::TrainTotalLevels, 50);
    int previousRewards = 0;
    // Levels are numbered from 1, so the last valid one equals the total.
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(AllLevelsData::GetMyLeveldata(level));
        const int stops = AllLevelsData::LevelStops;
        // One time for each stop; the next check then ties the level's total time to the sum of
        // these legs.
        ASSERT_EQ(static_cast<int>(AllLevelsData::StopTimes.size()), stops);
        EXPECT_EQ(AllLevelsData::TotalMyLevelTime,
                  std::accumulate(AllLevelsData::StopTimes.begin(), AllLevelsData::StopTimes.end(), 0));
        if (level <= 3) {
            EXPECT_LE(stops, 2);
        }
        if (level >= 41) {
            EXPECT_GE(stops, 4);
        }
        EXPECT_LE(stops, 6);
        EXPECT_GE(AllLevelsData::themeNum, 0);
        EXPECT_LE(AllLevelsData::themeNum, 4);
        // Equal rewards on neighbouring levels are allowed. The starting value of 0 lets level 1
        // pass with any reward that is not negative.
        EXPECT_GE(AllLevelsData::MaxRewards, previousRewards) << "coin rewards never fall";
        previousRewards = AllLevelsData::MaxRewards;
        // Reachable: 70 % of the clock at 5 XP a second plus two horn zones of 250.
        EXPECT_GT(AllLevelsData::MaxXp, 0);
        // Evaluated from left to right in integers: a level of 100 seconds gives 100 * 5 * 7 / 10
        // = 350, plus 500 for the horns, so at most 850 XP. Grouping 7 / 10 on its own would give
        // 0.
        EXPECT_LE(AllLevelsData::MaxXp, AllLevelsData::TotalMyLevelTime * 5 * 7 / 10 + 2 * 250);
    }
    AllLevelsData::GetMyLeveldata(1);
    // Copied now, because selecting level 50 overwrites StopTimes.
    const int firstLeg = AllLevelsData::StopTimes.front();
    AllLevelsData::GetMyLeveldata(50);
    EXPECT_LT(AllLevelsData::StopTimes.front(), firstLeg) << "clocks tighten towards the end";
}

TEST_F(AllLevelsDataTest, OverrideInTheDataFolderTakesPrecedence) {
    // The override differs from the shipped catalogue in its level count, so a total of 2 shows
    // which one was read. Its second level lists one more stop time than it has stops.
    writeOverride(R"(<tsleveldata totallevels="2">
        <leveldata numStop="1" maxrewards="300" xptoearn="200" themeNum="4" stationtime="75"/>
        <leveldata numStop="2" maxrewards="1000" xptoearn="20" themeNum="1" stationtime="40_60_90"/>
    </tsleveldata>)");
    LogCapture log;
    AllLevelsData::loadXmlData();
    ASSERT_TRUE(AllLevelsData::GameIsReadyToplay);
    EXPECT_EQ(AllLevelsData::TrainTotalLevels, 2);
    // Compares the text, as name() returns a character pointer.
    EXPECT_STREQ(AllLevelsData::xmlDoc.document_element().name(), "tsleveldata");

    // Only as many stop times as stops are taken.
    ASSERT_TRUE(AllLevelsData::GetMyLeveldata(2));
    EXPECT_EQ(AllLevelsData::LevelStops, 2);
    EXPECT_EQ(AllLevelsData::MaxRewards, 1000);
    EXPECT_EQ(AllLevelsData::MaxXp, 20);
    EXPECT_EQ(AllLevelsData::themeNum, 1);
    // The list 40_60_90 with two stops keeps 40 and 60, and the total of 100 leaves out the 90.
    // Too many times are accepted; too few reject the whole file, as a case further down shows.
    EXPECT_EQ(AllLevelsData::StopTimes, (std::vector<int>{40, 60}));
    EXPECT_EQ(AllLevelsData::TotalMyLevelTime, 100);
    // The logged fields are level, reward, XP and total time, in that order.
    EXPECT_NE(log.text().find("info 2 : 1000 : 20 : 100\n"), std::string::npos) << log.text();

    // Selecting again replaces the previous stop list rather than adding to it.
    ASSERT_TRUE(AllLevelsData::GetMyLeveldata(1));
    EXPECT_EQ(AllLevelsData::StopTimes, (std::vector<int>{75}));
    EXPECT_EQ(AllLevelsData::TotalMyLevelTime, 75);
    EXPECT_EQ(AllLevelsData::themeNum, 4);
}

// One unusable file: what labels the failure trace, xml is written out as the file's whole
// content, and reason is looked for in the log.
struct BrokenOverride {
    const char* what;
    std::string xml;
    const char* reason;  // part of the logged reason
};

std::string level(const std::string& attributes) { return "<leveldata " + attributes + "/>"; }
// The declared count is passed separately from the entries, so that a case can make the two
// disagree.
std::string catalogue(int declared, const std::string& entries) {
    return "<tsleveldata totallevels=\"" + std::to_string(declared) + "\">" + entries + "</tsleveldata>";
}
// A valid entry with two stops. Cases that test the frame around the levels use it, so that the
// entry itself cannot be the cause of the rejection.
const std::string kGood = level(R"(numStop="2" maxrewards="100" xptoearn="50" themeNum="0" stationtime="40_60")");

TEST_F(AllLevelsDataTest, BrokenOverrideFallsBackToTheShippedCatalogueWithOneReason) {
    // Most cases change one thing in an otherwise valid catalogue, so the reason found belongs to
    // that change. Several values sit where a lenient reader would let them through: 1e3 starts
    // with a valid 1, and " 5" is a number after a space. Others lie just over a limit: 1000001
    // against 1000000, or 1u << 20 = 1048576 spaces, which alone fill 1 MB before the level is
    // counted.
    const std::vector<BrokenOverride> cases{
        {"not well-formed", "<tsleveldata totallevels=\"1\"><leveldata numStop=", "not well-formed"},
        {"empty file", "", "not well-formed"},
        {"other root", "<levels totallevels=\"1\">" + kGood + "</levels>", "not \"tsleveldata\""},
        {"no level count", "<tsleveldata>" + kGood + "</tsleveldata>", "\"totallevels\" is missing"},
        {"level count in words", "<tsleveldata totallevels=\"one\">" + kGood + "</tsleveldata>", "\"one\""},
        {"missing numStop", catalogue(1, level(R"(maxrewards="1" xptoearn="1" themeNum="0" stationtime="40")")),
         "\"numStop\" is missing"},
        {"missing maxrewards", catalogue(1, level(R"(numStop="1" xptoearn="1" themeNum="0" stationtime="40")")),
         "\"maxrewards\" is missing"},
        {"missing xptoearn", catalogue(1, level(R"(numStop="1" maxrewards="1" themeNum="0" stationtime="40")")),
         "\"xptoearn\" is missing"},
        {"missing themeNum", catalogue(1, level(R"(numStop="1" maxrewards="1" xptoearn="1" stationtime="40")")),
         "\"themeNum\" is missing"},
        {"missing stationtime", catalogue(1, level(R"(numStop="1" maxrewards="1" xptoearn="1" themeNum="0")")),
         "\"stationtime\" is missing"},
        {"stops in words",
         catalogue(1, level(R"(numStop="two" maxrewards="1" xptoearn="1" themeNum="0" stationtime="40_60")")),
         "\"two\""},
        {"reward in exponent form",
         catalogue(1, level(R"(numStop="1" maxrewards="1e3" xptoearn="1" themeNum="0" stationtime="40")")), "\"1e3\""},
        {"padded number",
         catalogue(1, level(R"(numStop="1" maxrewards="1" xptoearn=" 5" themeNum="0" stationtime="40")")), "\" 5\""},
        {"zero stops", catalogue(1, level(R"(numStop="0" maxrewards="1" xptoearn="1" themeNum="0" stationtime="40")")),
         "\"numStop\" is 0"},
        {"negative reward",
         catalogue(1, level(R"(numStop="1" maxrewards="-5" xptoearn="1" themeNum="0" stationtime="40")")),
         "\"maxrewards\" is -5"},
        {"letters among the times",
         catalogue(1, level(R"(numStop="2" maxrewards="1" xptoearn="1" themeNum="0" stationtime="40_abc")")),
         "\"abc\""},
        {"empty time between separators",
         catalogue(1, level(R"(numStop="2" maxrewards="1" xptoearn="1" themeNum="0" stationtime="40__60")")),
         "holds \"\""},
        {"zero-second leg",
         catalogue(1, level(R"(numStop="1" maxrewards="1" xptoearn="1" themeNum="0" stationtime="0")")), "holds \"0\""},
        {"fewer times than stops",
         catalogue(1, level(R"(numStop="3" maxrewards="1" xptoearn="1" themeNum="0" stationtime="40_60")")),
         "2 times for 3 stops"},
        {"declares fewer levels than it holds", catalogue(1, kGood + kGood),
         "declares 1 levels but the catalogue holds 2"},
        {"declares more levels than it holds", catalogue(3, kGood + kGood),
         "declares 3 levels but the catalogue holds 2"},
        {"last entry broken",
         catalogue(2, kGood + level(R"(numStop="4" maxrewards="1" xptoearn="1" themeNum="0" stationtime="40")")),
         "level 2 attribute \"stationtime\""},
        // Hostile values: sums that would overflow, more levels than the game has, a
        // file far larger than any catalogue.
        {"reward at the largest int",
         catalogue(1, level(R"(numStop="1" maxrewards="2147483647" xptoearn="1" themeNum="0" stationtime="40")")),
         "\"maxrewards\" is 2147483647, above 1000000"},
        {"XP above the ceiling",
         catalogue(1, level(R"(numStop="1" maxrewards="1" xptoearn="1000001" themeNum="0" stationtime="40")")),
         "\"xptoearn\" is 1000001, above 1000000"},
        {"four million levels declared", catalogue(4000000, kGood), "declares 4000000 levels, more than the game's 50"},
        {"more entries than the game's levels",
         catalogue(50,
                   [] {
                       std::string entries;
                       // One entry more than the 50 allowed. The declared count of 50 is itself
                       // acceptable, so it is the entries that have to be counted.
                       for (int i = 0; i < 51; ++i) entries += kGood;
                       return entries;
                   }()),
         "the catalogue holds more than 50 levels"},
        {"larger than any catalogue", catalogue(1, kGood + std::string(1u << 20, ' ')), "is larger than 1 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a reset in each pass, the ready flag and the total of 50 left by the previous
        // case would satisfy the checks even if this load did nothing.
        AllLevelsData::ResetToInitialValues();
        AllLevelsData::SetPersistentDataFolder(dataFolder.path());
        AllLevelsData::SetResources(&shipped);
        writeOverride(c.xml);
        // A new capture for each case, so the single warning counted below comes from this file
        // alone.
        LogCapture log;
        AllLevelsData::loadXmlData();
        EXPECT_TRUE(AllLevelsData::GameIsReadyToplay);
        EXPECT_EQ(AllLevelsData::TrainTotalLevels, 50) << "the shipped catalogue is in use";
        EXPECT_EQ(log.countLines("warning"), 1) << log.text();
        EXPECT_NE(log.text().find(c.reason), std::string::npos) << log.text();
        // The last shipped level can be selected, which none of the override files would offer.
        EXPECT_TRUE(AllLevelsData::GetMyLeveldata(50));
    }
}

TEST_F(AllLevelsDataTest, FolderInPlaceOfTheOverrideIsIgnored) {
    // The path exists but cannot be read as a file. It counts as a broken override: one warning,
    // then the shipped catalogue.
    std::filesystem::create_directory(dataFolder.path() / "LevelData.xml");
    LogCapture log;
    AllLevelsData::loadXmlData();
    EXPECT_EQ(AllLevelsData::TrainTotalLevels, 50);
    EXPECT_EQ(log.countLines("warning"), 1) << log.text();
}

TEST_F(AllLevelsDataTest, LevelOutsideTheCatalogueKeepsThePreviousSelection) {
    AllLevelsData::loadXmlData();
    ASSERT_TRUE(AllLevelsData::GetMyLeveldata(3));
    // Copies of the selection made for level 3; the fields are static, so they would show any
    // change made by the failed calls below.
    const int stops = AllLevelsData::LevelStops, rewards = AllLevelsData::MaxRewards, xp = AllLevelsData::MaxXp,
              theme = AllLevelsData::themeNum, total = AllLevelsData::TotalMyLevelTime;
    const std::vector<int> times = AllLevelsData::StopTimes;

    // Valid levels run from 1 to 50, so 0 and 51 lie just outside. INT_MIN covers the case where
    // taking 1 off to get an index would overflow before the range is tested.
    for (int outside : {0, -1, 51, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(outside);
        LogCapture log;
        EXPECT_FALSE(AllLevelsData::GetMyLeveldata(outside));
        EXPECT_EQ(log.countLines("error"), 1) << log.text();
        EXPECT_EQ(AllLevelsData::LevelStops, stops);
        EXPECT_EQ(AllLevelsData::MaxRewards, rewards);
        EXPECT_EQ(AllLevelsData::MaxXp, xp);
        EXPECT_EQ(AllLevelsData::themeNum, theme);
        EXPECT_EQ(AllLevelsData::TotalMyLevelTime, total);
        EXPECT_EQ(AllLevelsData::StopTimes, times);
    }
}

TEST_F(AllLevelsDataTest, MissingShippedCatalogueLeavesTheGameNotReady) {
    // The fixture's data folder is empty too, so neither source has a catalogue, and selecting
    // even level 1 has to fail.
    TempFolder emptyAssets;
    engine::Resources nothing(emptyAssets.path());
    AllLevelsData::SetResources(&nothing);
    LogCapture log;
    AllLevelsData::loadXmlData();
    EXPECT_FALSE(AllLevelsData::GameIsReadyToplay);
    EXPECT_EQ(AllLevelsData::TrainTotalLevels, 0);
    EXPECT_NE(log.text().find("\"LevelData\" not found"), std::string::npos) << log.text();
    EXPECT_FALSE(AllLevelsData::GetMyLeveldata(1));
}

}  // namespace
