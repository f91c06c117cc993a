// A disk that refuses writes: the game keeps its values, reports the trouble
// once, and saves everything once the disk works again.
#include <gtest/gtest.h>

#include "FailingVfs.h"
#include "StorageTestSupport.h"
#include "engine/storage/SqlitePreferences.h"

namespace {

using engine::SqlitePreferences;
using storage_test::FailingVfs;
using storage_test::LogCapture;
using storage_test::readStoredRows;
using storage_test::TempFolder;

// Each test starts from three values already flushed to disk: coins 100, the train string and the
// name Ann. Failed changes can then be told apart from what was stored before them.
class FailedWrite : public ::testing::Test {
protected:
    TempFolder folder;
    LogCapture log;
    std::unique_ptr<SqlitePreferences> store;

    void SetUp() override {
        // FailingVfs::name() registers the VFS before the store asks SQLite for it by that name.
        // Without this option the store would not go through the shim and setFailing would have no
        // effect on it.
        store = std::make_unique<SqlitePreferences>(folder.path(), SqlitePreferences::Options{FailingVfs::name()});
        store->setInt("CoinsAvalaibleInGame", 100);
        store->setString("UnlockedTrainString", "1000000000");
        store->setString("player_name", "Ann");
        ASSERT_TRUE(store->flush());
    }
    // The failing flag is shared by the whole process, so it is cleared even after a test that
    // left it on. It goes first because closing the store still writes what is left.
    void TearDown() override {
        FailingVfs::setFailing(false);
        store.reset();
    }
    std::string file() const { return (folder / "prefs.sqlite").string(); }
    // Changes that fail to reach the disk.
    void failOneFrame() {
        // The flag stays on when this returns, so each test chooses when the disk recovers. The
        // first flush fails with coins 200, a deleted name and a new t2, the second with coins
        // 300. The backlog must therefore merge to coins 300, and logging once is tested against
        // two failures.
        FailingVfs::setFailing(true);
        store->setInt("CoinsAvalaibleInGame", 200);
        store->deleteKey("player_name");
        store->setInt("t2", 1);
        EXPECT_FALSE(store->flush());
        store->setInt("CoinsAvalaibleInGame", 300);
        EXPECT_FALSE(store->flush());
    }
};

TEST_F(FailedWrite, KeepsMemoryAndDiskIntactAndLogsOnce) {
    failOneFrame();
    EXPECT_TRUE(store->writesFailing());
    EXPECT_EQ(store->getInt("CoinsAvalaibleInGame"), 300);
    EXPECT_FALSE(store->hasKey("player_name"));
    EXPECT_EQ(store->getInt("t2"), 1);

    const auto rows = readStoredRows(file());  // what was stored before is all still there
    EXPECT_EQ(rows.at("CoinsAvalaibleInGame").text, "100");
    EXPECT_EQ(rows.at("player_name").text, "Ann");
    EXPECT_EQ(rows.count("t2"), 0u);
    EXPECT_EQ(log.count("error Could not save preferences to " + file()), 1) << log.text();
}

TEST_F(FailedWrite, TheNextCommitAfterRecoveryWritesTheBacklogToo) {
    failOneFrame();
    FailingVfs::setFailing(false);
    // The only change made after recovery. The commit has to carry the older coins, name and t2
    // changes along with it.
    store->setInt("v_3", 2);
    store->commit();
    EXPECT_TRUE(store->waitForWriter());
    EXPECT_FALSE(store->writesFailing());

    const auto rows = readStoredRows(file());
    EXPECT_EQ(rows.at("CoinsAvalaibleInGame").text, "300");
    EXPECT_EQ(rows.count("player_name"), 0u);
    EXPECT_EQ(rows.at("t2").text, "1");
    EXPECT_EQ(rows.at("v_3").text, "2");
    EXPECT_EQ(rows.at("UnlockedTrainString").text, "1000000000");
    EXPECT_EQ(log.count("error Could not save preferences"), 1) << log.text();
    EXPECT_EQ(log.count("info Saving preferences to " + file() + " works again"), 1) << log.text();
}

TEST_F(FailedWrite, ARetryWithoutNewChangesSavesTheBacklog) {
    failOneFrame();
    FailingVfs::setFailing(false);
    store->commit();  // nothing new: a frame end alone does not touch the disk
    // The backlog is still unsaved, so waiting reports false although the disk would now accept
    // writes.
    EXPECT_TRUE(store->waitForWriter() == false && store->writesFailing());
    store->retryFailedWrites();
    EXPECT_TRUE(store->waitForWriter());
    EXPECT_EQ(readStoredRows(file()).at("CoinsAvalaibleInGame").text, "300");
}

TEST_F(FailedWrite, ClosingWhileTheDiskFailsLeavesTheOldFileUsable) {
    failOneFrame();
    // The flag is still on, so the last write on closing fails too and the store logs that its
    // changes are lost.
    store.reset();
    EXPECT_EQ(log.count("could not be saved to " + file()), 1) << log.text();
    FailingVfs::setFailing(false);

    // Opened without the failing VFS. The backlog is gone with the first store, so coins read 100
    // rather than 300, and the failed writes must not have made the file look corrupt.
    SqlitePreferences reopened(folder.path());
    EXPECT_EQ(reopened.getInt("CoinsAvalaibleInGame"), 100);
    EXPECT_EQ(reopened.getString("player_name"), "Ann");
    EXPECT_TRUE(folder.entries("prefs.sqlite.corrupt-").empty());
}

}  // namespace
