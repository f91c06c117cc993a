/*
 * Checks when preference changes made by game code reach the SQLite file. A component writes from
 * a callback during update, pause or quit; the system then commits through the store, whose
 * writing happens on a storage thread. The tests compare commit counts with the rows a second
 * connection reads back, so they wait for that thread before reading, except after quit.
 */
#include <gtest/gtest.h>

#include <functional>

#include "StorageTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/storage/SqlitePreferences.h"
#include "engine/storage/StorageSystem.h"

namespace {

using engine::Preferences;
using engine::SqlitePreferences;
using storage_test::readStoredRows;
using storage_test::TempFolder;

// Game code stand-in: writes whatever the test asks for at the app moments.
class Writer : public engine::Component {
public:
    std::function<void(Preferences&)> onUpdate;
    std::function<void(Preferences&)> onPause;
    std::function<void(Preferences&)> onQuit;

    void update() override { run(onUpdate); }
    void onApplicationPause(bool) override { run(onPause); }
    void onApplicationQuit() override { run(onQuit); }

private:
    void run(std::function<void(Preferences&)>& fn) {
        // The slot is emptied before the callback runs, so a callback fires once and the next tick
        // writes nothing unless the test sets another.
        if (fn) std::exchange(fn, nullptr)(runtime().preferences());
    }
};

class StorageSystemTest : public ::testing::Test {
protected:
    // Declaration order matters: the store needs the folder's path, the system refers to the
    // store, and the reverse order of destruction removes the folder last.
    TempFolder folder;
    SqlitePreferences store{folder.path()};
    engine::StorageSystem system{store};
    engine::Runtime runtime;
    Writer* writer = nullptr;

    void SetUp() override {
        runtime.setPreferences(&store);
        runtime.addSystem(system);
        writer = &runtime.createObject("Game").addComponent<Writer>();
        runtime.tick(0.016f);  // the writer has started
    }
    std::map<std::string, storage_test::StoredRow> onDisk() {
        // The reading connection sees committed data only, so the queued writes must finish first.
        EXPECT_TRUE(store.waitForWriter());
        return readStoredRows(store.file());
    }
};

TEST_F(StorageSystemTest, EachFrameThatChangesSomethingIsOneTransaction) {
    const auto before = store.sqliteCommits();

    writer->onUpdate = [](Preferences& p) {
        for (int i = 1; i <= 100; ++i) p.setInt("StarsGainedInEachLevel" + std::to_string(i), i % 4);
        p.setString("UnlockedTrainString", "1100000000");
    };
    runtime.tick(0.016f);
    EXPECT_FALSE(store.hasUncommittedChanges());
    // 100 star keys plus the train string make 101. Zeros count too: i = 4 stores 0 and still has
    // a row.
    EXPECT_EQ(onDisk().size(), 101u);
    EXPECT_EQ(store.sqliteCommits(), before + 1);

    runtime.tick(0.016f);  // nothing changed: no transaction
    EXPECT_EQ(onDisk().size(), 101u);
    EXPECT_EQ(store.sqliteCommits(), before + 1);

    writer->onUpdate = [](Preferences& p) {
        p.deleteKey("StarsGainedInEachLevel1");
        p.setInt("CoinsAvalaibleInGame", 50);
    };
    // A delete and an insert in one frame share one commit, hence before + 2 in total.
    runtime.tick(0.016f);
    const auto rows = onDisk();
    EXPECT_EQ(rows.count("StarsGainedInEachLevel1"), 0u);
    EXPECT_EQ(rows.at("CoinsAvalaibleInGame").text, "50");
    EXPECT_EQ(store.sqliteCommits(), before + 2);
}

TEST_F(StorageSystemTest, PauseHandsTheChangesOff) {
    writer->onPause = [](Preferences& p) { p.setString("DailyCoins", "2024-05-01 10:00:00"); };
    runtime.pause(true);
    // No tick follows the pause, so the pause itself must have handed the change over.
    EXPECT_FALSE(store.hasUncommittedChanges());
    EXPECT_EQ(onDisk().at("DailyCoins").text, "2024-05-01 10:00:00");
}

TEST_F(StorageSystemTest, QuitLeavesEverythingOnDisk) {
    writer->onUpdate = [](Preferences& p) { p.setInt("CoinsAvalaibleInGame", 10); };
    runtime.tick(0.016f);
    writer->onQuit = [](Preferences& p) { p.setInt("CoinsAvalaibleInGame", 20); };
    runtime.quit();
    // No wait here: quit itself must have waited for the storage thread.
    EXPECT_EQ(readStoredRows(store.file()).at("CoinsAvalaibleInGame").text, "20");
}

}  // namespace
