// An unusable preferences file is set aside, never deleted, and the game starts fresh.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <set>

#include "StorageTestSupport.h"
#include "engine/storage/SqlitePreferences.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferences;
using storage_test::LogCapture;
using storage_test::readBytes;
using storage_test::runSql;
using storage_test::TempFolder;
using storage_test::writeBytes;

// The table in a form the store accepts: UnreadableRows loads a file made with it and nothing is
// set aside. In extraTable, then, the second table alone is what makes the file unusable.
const char* const kCreatePrefs =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','float','string')), value NOT "
    "NULL)";

// The file starts with plain text where SQLite expects its header, so it cannot be read as a
// database.
void garbage(const fs::path& file) {
    std::string bytes;
    while (bytes.size() < 8192) bytes += "these are not the preferences you are looking for\n";
    writeBytes(file, bytes);
}

// Writes 2000 values of 200 bytes, at least 400,000 bytes of content, so that cutting the file in
// half is sure to lose data. The inner block destroys the store before the file is resized.
void truncated(const fs::path& file) {
    {
        SqlitePreferences p(file.parent_path());
        for (int i = 0; i < 2000; ++i) p.setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

// The prefs table has no type column. Its one row uses a key that the test looks up later, which
// shows whether anything was carried over from the old file.
void wrongSchema(const fs::path& file) {
    runSql(file,
           "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('CoinsAvalaibleInGame', 9)");
}

void extraTable(const fs::path& file) { runSql(file, std::string(kCreatePrefs) + "; CREATE TABLE scores(x)"); }

// Builds a real database first and then changes its opening bytes, so SQLite no longer recognises
// the file.
void headerOnlyDamage(const fs::path& file) {
    runSql(file, std::string(kCreatePrefs) + "; INSERT INTO prefs VALUES('a', 'int', 1)");
    std::string bytes = readBytes(file);
    bytes.replace(0, 16, "SQLite format 4");  // the magic string, one digit off
    writeBytes(file, bytes);
}

// prefs.sqlite.corrupt-YYYYMMDD-HHMMSS
bool isAsideName(const std::string& name) {
    const std::string prefix = "prefs.sqlite.corrupt-";
    // The 15 characters after the prefix are 8 digits, a dash and 6 digits. Checking the length
    // first keeps the indexing below in range. Only the shape is tested, so digits that form no
    // real date pass too.
    if (name.size() != prefix.size() + 15 || !name.starts_with(prefix)) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const bool dash = i == prefix.size() + 8;
        if (dash ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

struct Damage {
    const char* name;
    void (*make)(const fs::path&);
};

class CorruptFile : public ::testing::TestWithParam<Damage> {};

TEST_P(CorruptFile, IsSetAsideUnchangedAndTheStoreStartsFresh) {
    TempFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    GetParam().make(file);
    const std::string original = readBytes(file);
    // Capturing starts after the damage is done because truncated() opens a store of its own,
    // whose messages must not be counted. The original bytes are also read before the store under
    // test can touch the file.
    LogCapture log;
    {
        SqlitePreferences p(folder.path());
        // WrongSchema leaves this key in the damaged file and Truncated wrote key1, so their
        // absence shows that the new store begins empty.
        EXPECT_FALSE(p.hasKey("CoinsAvalaibleInGame"));
        EXPECT_FALSE(p.hasKey("key1"));
        p.setInt("CoinsAvalaibleInGame", 42);
    }

    // Companion files set aside would share this prefix, so a single entry also means that none
    // came along.
    const auto aside = folder.entries("prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 1u) << log.text();
    EXPECT_TRUE(isAsideName(aside[0])) << aside[0];
    EXPECT_EQ(readBytes(folder / aside[0]), original);
    // One clear message, naming both the file and where it went.
    EXPECT_EQ(log.count("error Preferences file " + file.string() + " "), 1) << log.text();
    EXPECT_EQ(log.count((folder / aside[0]).string()), 1) << log.text();

    // The fresh file is a working store.
    SqlitePreferences again(folder.path());
    EXPECT_EQ(again.getInt("CoinsAvalaibleInGame"), 42);
    // Reopening adds no second copy, so the fresh file is accepted as it stands.
    EXPECT_EQ(folder.entries("prefs.sqlite.corrupt-").size(), 1u);
}

// The last argument builds each test's name from Damage::name, so those names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Damages, CorruptFile,
                         ::testing::Values(Damage{"Garbage", garbage}, Damage{"Truncated", truncated},
                                           Damage{"WrongSchema", wrongSchema}, Damage{"ExtraTable", extraTable},
                                           Damage{"BadHeader", headerOnlyDamage}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CorruptFileCompanions, WalAndShmGoAsideWithTheFile) {
    TempFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE other(x); INSERT INTO other VALUES(1)", nullptr, nullptr,
                 nullptr);
    // Closing the last connection normally copies the WAL into the main file and deletes it.
    // Turning that off leaves the WAL on disk, with the new table and its row still only in there.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    // If closing left no -shm file, one is made, so that three files are there to be moved either
    // way.
    if (!fs::exists(folder / "prefs.sqlite-shm")) writeBytes(folder / "prefs.sqlite-shm", std::string(32768, '\0'));
    ASSERT_TRUE(fs::exists(folder / "prefs.sqlite-wal"));
    const std::string mainBytes = readBytes(file);
    const std::string walBytes = readBytes(folder / "prefs.sqlite-wal");

    LogCapture log;
    { SqlitePreferences p(folder.path()); }

    const auto aside = folder.entries("prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 3u) << log.text();
    EXPECT_EQ(readBytes(folder / aside[0]), mainBytes);
    // The suffix comes after the whole new name because SQLite finds a WAL by adding "-wal" to the
    // database name. With any other pattern the moved pair would no longer belong together.
    EXPECT_EQ(aside[1], aside[0] + "-shm");
    EXPECT_EQ(aside[2], aside[0] + "-wal");
    EXPECT_EQ(readBytes(folder / aside[2]), walBytes);
    // The set-aside pair still opens as the database it was.
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open((folder / aside[0]).c_str(), &old), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(old, "SELECT x FROM other", -1, &stmt, nullptr), SQLITE_OK);
    // The row was never copied into the main file, so reading it proves that the moved WAL is
    // picked up.
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(old);
}

TEST(CorruptFileCompanions, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    TempFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    // Both rounds can fall within the same second, so a timestamp alone would not keep the two
    // names apart. The first six characters, "first " and "second", tell afterwards which content
    // survived.
    for (const char* content : {"first broken file.....", "second broken file...."}) {
        writeBytes(file, std::string(content) + std::string(4096, '#'));
        LogCapture log;
        SqlitePreferences p(folder.path());
    }
    const auto aside = folder.entries("prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::set<std::string> starts;
    for (const auto& name : aside) starts.insert(readBytes(folder / name).substr(0, 6));
    EXPECT_EQ(starts, (std::set<std::string>{"first ", "second"}));
}

TEST(CorruptFileCompanions, AnEmptyFileIsANewStoreNotDamage) {
    TempFolder folder;
    // SQLite treats a file of zero bytes as an empty database, so there is nothing here to set
    // aside.
    writeBytes(folder / "prefs.sqlite", "");
    LogCapture log;
    {
        SqlitePreferences p(folder.path());
        p.setInt("t1", 1);
    }
    EXPECT_TRUE(folder.entries("prefs.sqlite.corrupt-").empty());
    EXPECT_EQ(log.count("error"), 0) << log.text();
    EXPECT_EQ(SqlitePreferences(folder.path()).getInt("t1"), 1);
}

// Special files where the preferences file should be are named for what they are (not
// "disk I/O error"); they hold nothing, so they go aside and a fresh store begins.
TEST(CorruptFileCompanions, SpecialFilesInItsPlaceAreNamedForWhatTheyAre) {
    const struct {
        const char* what;
        // These functions return void because ASSERT_EQ, used for the FIFO, returns from the
        // function around it; a failure there ends the lambda and not the test.
        std::function<void(const fs::path&)> make;
        const char* says;
    } cases[] = {
        {"link to /dev/null", [](const fs::path& f) { fs::create_symlink("/dev/null", f); },
         "is a character device (through a link to /dev/null), not a file"},
        {"FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "is a FIFO, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        c.make(folder / "prefs.sqlite");
        LogCapture log;
        {
            SqlitePreferences p(folder.path());
            p.setInt("t1", 1);
        }
        EXPECT_NE(log.text().find(c.says), std::string::npos) << log.text();
        EXPECT_EQ(log.text().find("disk I/O error"), std::string::npos) << log.text();
        EXPECT_EQ(folder.entries("prefs.sqlite.corrupt-").size(), 1u);
        EXPECT_EQ(SqlitePreferences(folder.path()).getInt("t1"), 1);
    }
}

TEST(UnreadableRows, AreSkippedWithAWarningEachAndTheRestLoads) {
    TempFolder folder;
    const fs::path file = folder / "prefs.sqlite";
    runSql(file, std::string(kCreatePrefs) +
                     "; PRAGMA ignore_check_constraints = ON;"
                     " INSERT INTO prefs VALUES('good-int', 'int', 7);"
                     " INSERT INTO prefs VALUES('good-float', 'float', 2.5);"
                     " INSERT INTO prefs VALUES('whole-float', 'float', 3);"
                     " INSERT INTO prefs VALUES('good-string', 'string', 'abc');"
                     " INSERT INTO prefs VALUES('bool', 'bool', 1);"
                     " INSERT INTO prefs VALUES('text-int', 'int', 'seven');"
                     " INSERT INTO prefs VALUES('real-int', 'int', 7.5);"
                     " INSERT INTO prefs VALUES('big-int', 'int', 4294967296);"
                     " INSERT INTO prefs VALUES('text-float', 'float', 'x');"
                     " INSERT INTO prefs VALUES('huge-float', 'float', 1e300);"
                     " INSERT INTO prefs VALUES('blob-string', 'string', x'00ff');"
                     " INSERT INTO prefs VALUES('int-string', 'string', 5);"
                     " INSERT INTO prefs VALUES(NULL, 'int', 1);");
    LogCapture log;
    SqlitePreferences p(folder.path());
    EXPECT_EQ(p.getInt("good-int"), 7);
    EXPECT_EQ(p.getFloat("good-float"), 2.5f);
    EXPECT_EQ(p.getFloat("whole-float"), 3.0f);
    EXPECT_EQ(p.getString("good-string"), "abc");
    for (const char* bad :
         {"bool", "text-int", "real-int", "big-int", "text-float", "huge-float", "blob-string", "int-string"}) {
        EXPECT_FALSE(p.hasKey(bad)) << bad;
        EXPECT_EQ(log.count(std::string("'") + bad + "'"), 1) << bad << "\n" << log.text();
    }
    // Nine is the eight keys listed above plus the row whose key is NULL, which cannot be looked
    // up by name.
    EXPECT_EQ(log.count("warn"), 9) << log.text();
    EXPECT_TRUE(folder.entries("prefs.sqlite.corrupt-").empty());

    // Writing a key over a skipped row repairs it.
    p.setInt("text-int", 3);
    // The next check reads the file itself while p is still open, so the write has to be flushed
    // before it.
    ASSERT_TRUE(p.flush());
    EXPECT_EQ(storage_test::readStoredRows(file).at("text-int").text, "3");
}

}  // namespace
