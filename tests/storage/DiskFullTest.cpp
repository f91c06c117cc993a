// A real full disk: a small tmpfs filled to the brim. Needs the right to mount
// (root in a container or CI); skipped elsewhere.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "StorageTestSupport.h"
#include "engine/storage/SqlitePreferences.h"
#include "support/SmallDisk.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferences;
using storage_test::LogCapture;
using storage_test::TempFolder;
using test_support::SmallDisk;

TEST(DiskFull, WritesFailWithoutLosingAnythingAndResumeWhenThereIsRoom) {
    TempFolder folder;
    SmallDisk disk(folder / "disk", "512k");
    if (!disk.mounted()) GTEST_SKIP() << "no permission to mount a small tmpfs";
    LogCapture log;
    {
        SqlitePreferences p(folder / "disk");
        p.setInt("CoinsAvalaibleInGame", 100);
        ASSERT_TRUE(p.flush());

        ASSERT_TRUE(disk.fill());
        for (int i = 0; i < 40; ++i) p.setString("big" + std::to_string(i), std::string(4096, 'a' + i % 26));
        p.setInt("CoinsAvalaibleInGame", 200);
        EXPECT_FALSE(p.flush());
        EXPECT_TRUE(p.writesFailing());
        EXPECT_EQ(p.getInt("CoinsAvalaibleInGame"), 200);
        EXPECT_EQ(log.count("Could not save preferences to"), 1) << log.text();
        EXPECT_EQ(storage_test::readStoredRows(p.file()).at("CoinsAvalaibleInGame").text, "100");

        disk.makeRoom();
        p.retryFailedWrites();
        EXPECT_TRUE(p.waitForWriter());
        EXPECT_EQ(log.count("works again"), 1) << log.text();
    }
    SqlitePreferences reopened(folder / "disk");
    EXPECT_EQ(reopened.getInt("CoinsAvalaibleInGame"), 200);
    EXPECT_EQ(reopened.getString("big39").size(), 4096u);
}

// A first start on a disk with no room left: there is no file to open yet, so the
// game plays from memory and creates the file once there is room.
TEST(DiskFull, AFirstStartWithoutRoomPlaysFromMemoryAndCreatesTheFileLater) {
    TempFolder folder;
    SmallDisk disk(folder / "disk", "512k");
    if (!disk.mounted()) GTEST_SKIP() << "no permission to mount a small tmpfs";
    LogCapture log;
    ASSERT_TRUE(disk.fill());
    {
        SqlitePreferences p(folder / "disk");
        p.setInt("CoinsAvalaibleInGame", 300);
        p.setString("UnlockedTrainString", "1100000000");
        EXPECT_FALSE(p.flush());
        EXPECT_TRUE(p.writesFailing());
        EXPECT_EQ(p.getInt("CoinsAvalaibleInGame"), 300);
        EXPECT_EQ(log.count("Could not save preferences to"), 1) << log.text();

        disk.makeRoom();
        p.retryFailedWrites();
        EXPECT_TRUE(p.waitForWriter());
        EXPECT_EQ(log.count("works again"), 1) << log.text();
    }
    SqlitePreferences reopened(folder / "disk");
    EXPECT_EQ(reopened.getInt("CoinsAvalaibleInGame"), 300);
    EXPECT_EQ(reopened.getString("UnlockedTrainString"), "1100000000");
}

}  // namespace
