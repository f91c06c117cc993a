/*
 * Checks the SQLite store from three sides: what its getters return, which rows are in
 * prefs.sqlite, and what a new store on the same folder reads back. Changes stay in memory until
 * commit() hands them over, and waitForWriter() waits for the writing. flush() leaves nothing
 * pending when it succeeds, and closing the store saves what is left. The tests therefore flush,
 * wait or close before they look at the file. Each test has a temporary folder of its own, so they
 * share no state.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "StorageTestSupport.h"
#include "engine/storage/PreferencesDatabase.h"
#include "engine/storage/SqlitePreferences.h"

namespace {

using engine::SqlitePreferences;
using storage_test::readStoredRows;
using storage_test::StoredRow;
using storage_test::TempFolder;

// Compares floats by their bits, because == treats -0.0 and 0.0 as equal although their bits are
// 0x80000000 and 0. memcpy reads the bits without breaking the aliasing rules.
std::uint32_t bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(SqlitePreferences, ValuesSurviveClosingAndReopeningTheFolder) {
    TempFolder folder;
    // The length is given because a string built from the literal alone would stop at the zero
    // byte and hold just "a".
    const std::string nulInside("a\0b", 3);
    // Used as both key and value. The quote would end the SQL string early if the store pasted
    // text into its statements.
    const std::string sqlLike = "x'); DROP TABLE prefs; --";
    // Covers a subnormal number (FLT_MIN / 4), the largest finite float, an infinity and both
    // special cases of comparison, -0.0 and NaN.
    const float floats[] = {1.5f, -0.0f, FLT_MIN / 4, FLT_MAX, -std::numeric_limits<float>::infinity(), NAN};
    {
        SqlitePreferences p(folder.path());
        p.setInt("CoinsAvalaibleInGame", 125000);
        p.setInt("min", INT32_MIN);
        p.setInt("max", INT32_MAX);
        for (int i = 0; i < 6; ++i) p.setFloat("f" + std::to_string(i), floats[i]);
        p.setString("UnlockedTrainString", "1000000000");
        p.setString("empty", "");
        p.setString("nul", nulInside);
        p.setString("selectedLanguage", "العربية 日本語");
        p.setString(sqlLike, sqlLike);
        p.setString("", "empty key");
        p.setString("long", std::string(100000, 'z'));
    }  // closing writes what is left
    SqlitePreferences p(folder.path());
    EXPECT_EQ(p.getInt("CoinsAvalaibleInGame"), 125000);
    EXPECT_EQ(p.getInt("min"), INT32_MIN);
    EXPECT_EQ(p.getInt("max"), INT32_MAX);
    for (int i = 0; i < 6; ++i) {
        // The fallback 99 is none of the stored values, so a missing or mistyped row cannot pass
        // as a correct read.
        const float read = p.getFloat("f" + std::to_string(i), 99.0f);
        // SQLite turns a bound NaN into NULL, which the NOT NULL value column would refuse, so NaN
        // depends on special handling in the store. Only its being NaN is checked, not its exact
        // bits.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(read));
        } else {
            EXPECT_EQ(bits(read), bits(floats[i])) << "float " << i;
        }
    }
    EXPECT_EQ(p.getString("UnlockedTrainString"), "1000000000");
    EXPECT_TRUE(p.hasKey("empty"));
    EXPECT_EQ(p.getString("nul"), nulInside);
    EXPECT_EQ(p.getString("selectedLanguage"), "العربية 日本語");
    EXPECT_EQ(p.getString(sqlLike), sqlLike);
    EXPECT_EQ(p.getString(""), "empty key");
    EXPECT_EQ(p.getString("long").size(), 100000u);
    // Three ints, six floats and seven strings make 16 rows, counting the one with the empty key.
    EXPECT_EQ(readStoredRows(p.file()).size(), 16u);  // the table is still there and holds nothing else
}

TEST(SqlitePreferences, StoresTheDocumentedTableAndRowForms) {
    TempFolder folder;
    {
        SqlitePreferences p(folder.path());
        p.setInt("t1", 1);
        p.setFloat("score", 2.5f);
        p.setString("liked", "True");
        ASSERT_TRUE(p.flush());
    }
    // A plain SQLite connection looks at the file, so the checks do not depend on the store's own
    // reading code.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'table'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // SQLite keeps the CREATE TABLE text as it was written, so even a change of spacing in the
    // store's statement fails here. The text pointer is valid only until the next step or
    // finalize, which is why it is compared first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
                 "('int','float','string')), value NOT NULL)");
    // No second row means that prefs is the only table.
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    // WAL mode is recorded in the database file, so this new connection sees the mode the store
    // chose.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    const auto rows = readStoredRows(folder / "prefs.sqlite");
    // The three parts are the type column, SQLite's own storage class and the value as text. An
    // int kept as text would fail on the second part.
    EXPECT_EQ(rows.at("t1"), (StoredRow{"int", "integer", "1"}));
    EXPECT_EQ(rows.at("score"), (StoredRow{"float", "real", "2.5"}));
    EXPECT_EQ(rows.at("liked"), (StoredRow{"string", "text", "True"}));
}

TEST(SqlitePreferences, NothingReachesTheDiskBeforeACommit) {
    TempFolder folder;
    SqlitePreferences p(folder.path());
    p.setInt("a", 1);
    EXPECT_TRUE(p.hasUncommittedChanges());
    // With nothing handed over there is nothing to wait for, so this succeeds and the change stays
    // uncommitted.
    ASSERT_TRUE(p.waitForWriter());
    EXPECT_TRUE(readStoredRows(p.file()).empty());
    p.commit();
    EXPECT_FALSE(p.hasUncommittedChanges());
    // commit() clears the uncommitted mark at once, but the row is sure to be in the file only
    // after this wait.
    ASSERT_TRUE(p.waitForWriter());
    EXPECT_EQ(readStoredRows(p.file()).size(), 1u);
}

TEST(SqlitePreferences, AFrameWritesTheLastChangeOfEachKey) {
    TempFolder folder;
    SqlitePreferences p(folder.path());
    p.setInt("deleted", 1);
    p.setInt("recreated", 1);
    p.setString("stays", "a");
    ASSERT_TRUE(p.flush());

    // One frame: several changes to the same keys.
    p.setInt("deleted", 2);
    p.deleteKey("deleted");
    p.deleteKey("recreated");
    p.setString("recreated", "back");
    p.setInt("new", 1);
    p.setInt("new", 2);
    p.setInt("new-then-gone", 3);
    p.deleteKey("new-then-gone");
    ASSERT_TRUE(p.flush());

    const auto rows = readStoredRows(p.file());
    EXPECT_EQ(rows.count("deleted"), 0u);
    EXPECT_EQ(rows.count("new-then-gone"), 0u);
    EXPECT_EQ(rows.at("recreated"), (StoredRow{"string", "text", "back"}));
    EXPECT_EQ(rows.at("new"), (StoredRow{"int", "integer", "2"}));
    EXPECT_EQ(rows.at("stays").text, "a");
    // Only recreated, new and stays are left.
    EXPECT_EQ(rows.size(), 3u);
}

TEST(SqlitePreferences, DeletedKeysStayDeletedAfterReopening) {
    TempFolder folder;
    {
        SqlitePreferences p(folder.path());
        p.setString("player_name", "Ann");
        p.setInt("login_page_authetication_type", 1);
        ASSERT_TRUE(p.flush());
        // The first flush put both rows on disk, so these deletions have to remove stored rows and
        // not just forget values in memory.
        p.deleteKey("player_name");
        p.deleteKey("login_page_authetication_type");
        ASSERT_TRUE(p.flush());
    }
    SqlitePreferences p(folder.path());
    EXPECT_FALSE(p.hasKey("player_name"));
    EXPECT_FALSE(p.hasKey("login_page_authetication_type"));
}

TEST(SqlitePreferences, StoringTheValueAlreadyThereWritesNothing) {
    TempFolder folder;
    SqlitePreferences p(folder.path());
    p.setInt("t1", 1);
    p.setFloat("zero", 0.0f);
    ASSERT_TRUE(p.flush());
    // Taken after the first flush, so any commit counted later would come from the repeated
    // values.
    const auto commits = p.sqliteCommits();
    p.setInt("t1", 1);
    p.setFloat("zero", 0.0f);
    p.deleteKey("absent");
    EXPECT_FALSE(p.hasUncommittedChanges());
    ASSERT_TRUE(p.flush());
    EXPECT_EQ(p.sqliteCommits(), commits);

    // The comparison with the stored value has to look at more than ==, or this change would be
    // dropped and the sign lost.
    p.setFloat("zero", -0.0f);  // a different value, even though it compares equal
    EXPECT_TRUE(p.hasUncommittedChanges());
}

TEST(SqlitePreferences, CreatesAMissingDataFolder) {
    TempFolder folder;
    // Three levels are missing, so creating only the last folder would not be enough.
    const auto nested = folder / "a" / "b" / "railwright";
    {
        SqlitePreferences p(nested);
        p.setInt("k", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(nested / "prefs.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(nested / "prefs.lock"));
    EXPECT_EQ(SqlitePreferences(nested).getInt("k"), 1);
}

TEST(SqlitePreferences, AFolderThatCannotBeCreatedIsAClearError) {
    TempFolder folder;
    // A regular file stands where a parent folder is needed, so creating the folder fails even for
    // root.
    storage_test::writeBytes(folder / "file", "x");
    try {
        SqlitePreferences p(folder / "file" / "railwright");
        FAIL() << "opened a store under a regular file";
    } catch (const engine::StoreLockedError&) {
        FAIL() << "reported as locked";
    } catch (const engine::StoreError& e) {
        // The message has to name the folder, so that the player can tell which path is the
        // trouble.
        EXPECT_NE(std::string(e.what()).find((folder / "file" / "railwright").string()), std::string::npos) << e.what();
    }
}

}  // namespace

namespace {

// The data folder deleted while the game runs: the next commit makes it again with
// everything saved before and since, and says so.
TEST(SqlitePreferences, ADataFolderDeletedWhileRunningIsMadeAgainWithTheProgress) {
    TempFolder scratch;
    // A subfolder, so that the test can delete the whole data folder while the scratch folder
    // around it stays.
    const auto folder = scratch.path() / "data";
    storage_test::LogCapture log;
    {
        SqlitePreferences store(folder);
        store.setInt("LevelIncrementing", 7);
        ASSERT_TRUE(store.flush());
        // Takes the database and the lock file away while the store still has them open.
        std::filesystem::remove_all(folder);
        store.setInt("CoinsAvalaibleInGame", 500);
        // LevelIncrementing has not changed since its own flush, so writing just the pending coins
        // would lose it. The new file has to be filled from everything in memory.
        ASSERT_TRUE(store.flush());
        EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite"));
    }
    EXPECT_NE(log.text().find("was deleted while the game ran"), std::string::npos) << log.text();
    // A fresh store reads only what is on disk, which shows that both values reached the new file
    // and not the deleted one.
    SqlitePreferences again(folder);
    EXPECT_EQ(again.getInt("LevelIncrementing"), 7);
    EXPECT_EQ(again.getInt("CoinsAvalaibleInGame"), 500);
}

}  // namespace
