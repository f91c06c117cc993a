// The behaviour every preferences store shares, run against the in-memory double
// and the SQLite store alike, so that game tests on the double hold for the game.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "StorageTestSupport.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/SqlitePreferences.h"

namespace {

using engine::Preferences;

// Gives the in-memory double the same open() as SqliteStore, so the fixture can build either one.
struct MemoryStore {
    std::unique_ptr<Preferences> open() { return std::make_unique<engine::MemoryPreferences>(); }
};

// Owns the folder the store lives in, so this object has to outlive what open() returns.
struct SqliteStore {
    storage_test::TempFolder folder;
    std::unique_ptr<Preferences> open() { return std::make_unique<engine::SqlitePreferences>(folder.path()); }
};

// The order of the members matters: prefs is initialised by calling store.open(), so store comes
// first. Destruction runs the other way, which closes the preferences before the SQLite store's
// temporary folder goes.
template <typename Store>
class PreferencesContract : public ::testing::Test {
protected:
    Store store;
    std::unique_ptr<Preferences> prefs = store.open();
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
// Runs each test below once for each type in the list. Another kind of store joins the contract by
// adding a type with an open() method.
TYPED_TEST_SUITE(PreferencesContract, Stores);

// Without a fallback an absent key reads as zero or an empty string. A given fallback wins over
// that, so levelsequence reads 1 and not 0.
TYPED_TEST(PreferencesContract, AbsentKeysReadAsTheDefaultOrTheGivenFallback) {
    Preferences& p = *this->prefs;
    EXPECT_FALSE(p.hasKey("CoinsAvalaibleInGame"));
    EXPECT_EQ(p.getInt("CoinsAvalaibleInGame"), 0);
    EXPECT_EQ(p.getFloat("PlayGameServicesHighScore"), 0.0f);
    EXPECT_EQ(p.getString("UnlockedTrainString"), "");
    EXPECT_EQ(p.getInt("levelsequence", 1), 1);
    EXPECT_EQ(p.getFloat("x", 2.5f), 2.5f);
    EXPECT_EQ(p.getString("selectedLanguage", "English"), "English");
}

// A value of another type counts as absent for the read, with no conversion even between numbers:
// the int 7 reads as the float 0.0. The mismatched read must leave the value in place, which the
// hasKey checks confirm.
TYPED_TEST(PreferencesContract, ReadsOfAnotherTypeYieldTheFallback) {
    Preferences& p = *this->prefs;
    p.setInt("i", 7);
    p.setFloat("f", 1.5f);
    p.setString("s", "12");
    EXPECT_EQ(p.getInt("i"), 7);
    EXPECT_EQ(p.getFloat("f"), 1.5f);
    EXPECT_EQ(p.getString("s"), "12");

    EXPECT_EQ(p.getFloat("i"), 0.0f);
    EXPECT_EQ(p.getString("i", "none"), "none");
    EXPECT_EQ(p.getInt("f", -1), -1);
    EXPECT_EQ(p.getString("f"), "");
    EXPECT_EQ(p.getInt("s"), 0);  // no parsing of text
    EXPECT_EQ(p.getFloat("s", 3.0f), 3.0f);
    EXPECT_TRUE(p.hasKey("i") && p.hasKey("f") && p.hasKey("s"));
}

// A key holds one value of one type, so a set has to drop the old type as well. After 5 becomes
// "five", an int read gives the fallback -1 and not the old 5.
TYPED_TEST(PreferencesContract, SettingAnotherTypeReplacesTheValue) {
    Preferences& p = *this->prefs;
    p.setInt("k", 5);
    p.setString("k", "five");
    EXPECT_EQ(p.getString("k"), "five");
    EXPECT_EQ(p.getInt("k", -1), -1);
    p.setFloat("k", 5.5f);
    EXPECT_EQ(p.getFloat("k"), 5.5f);
    EXPECT_EQ(p.getString("k"), "");
}

// Deleting must not disturb other keys, and it must leave no mark that would block setting the
// same key again.
TYPED_TEST(PreferencesContract, DeleteRemovesTheKeyAndIsHarmlessWhenAbsent) {
    Preferences& p = *this->prefs;
    p.setString("player_name", "Ann");
    p.setInt("login_page_authetication_type", 2);
    p.deleteKey("player_name");
    p.deleteKey("never-set");
    EXPECT_FALSE(p.hasKey("player_name"));
    EXPECT_EQ(p.getString("player_name"), "");
    EXPECT_EQ(p.getInt("login_page_authetication_type"), 2);
    p.setString("player_name", "Bo");
    EXPECT_EQ(p.getString("player_name"), "Bo");
}

TYPED_TEST(PreferencesContract, KeepsExtremeValuesExactly) {
    Preferences& p = *this->prefs;
    p.setInt("min", INT32_MIN);
    p.setInt("max", INT32_MAX);
    p.setFloat("nan", NAN);
    p.setFloat("negzero", -0.0f);
    p.setString("empty", "");
    EXPECT_EQ(p.getInt("min"), INT32_MIN);
    EXPECT_EQ(p.getInt("max"), INT32_MAX);
    // NaN is unequal even to itself and -0.0 compares equal to 0.0, so EXPECT_EQ could check
    // neither of them. The sign bit is what shows that negative zero was kept.
    EXPECT_TRUE(std::isnan(p.getFloat("nan")));
    EXPECT_TRUE(std::signbit(p.getFloat("negzero")));
    EXPECT_TRUE(p.hasKey("empty"));
    // An empty string is a stored value and not an absent one, so the fallback must not appear.
    EXPECT_EQ(p.getString("empty", "fallback"), "");
}

}  // namespace
