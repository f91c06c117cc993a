/*
 * Checks how a data folder path is chosen and then created on disk. DataFolder::resolve gets its
 * variables through a lookup passed in, so the cases supply their own instead of changing the
 * process environment, while the create() tests do real file work inside a TempFolder. A path is
 * settled first, create() then makes it, and file() joins names to it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "support/TempFolder.h"

namespace {

using test_support::TempFolder;

using engine::DataFolder;

// The map is captured by value, so the returned lookup stays valid after the argument is gone. A
// missing name gives nullopt while a name mapped to "" gives an empty string, which keeps unset
// and set-but-empty apart.
DataFolder::EnvLookup env(std::map<std::string, std::string> values) {
    return [values](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DataFolder, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        const char* what;
        std::string overridePath;
        std::map<std::string, std::string> vars;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"override wins", "/srv/saves", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}, "/srv/saves"},
        {"override is tidied", "/srv//saves/./", {}, "/srv/saves/"},
        {"xdg data home", "", {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/data/railwright"},
        {"relative xdg is ignored",
         "",
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/railwright"},
        {"empty xdg is ignored", "", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/railwright"},
        {"home default", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/railwright"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataFolder::resolve(c.overridePath, env(c.vars)).string(), c.expected) << c.what;
    }
}

TEST(DataFolder, RelativeOverrideBecomesAbsolute) {
    auto resolved = DataFolder::resolve("saves", env({}));
    EXPECT_TRUE(resolved.is_absolute());
    // The expected path is built from the working directory at run time, so the test holds
    // wherever it is started.
    EXPECT_EQ(resolved, (std::filesystem::current_path() / "saves").lexically_normal());
}

TEST(DataFolder, CreateMakesNestedFoldersAndGivesFilePaths) {
    TempFolder temp;
    DataFolder folder(temp.path() / "a" / "b");
    std::string error;
    ASSERT_TRUE(folder.create(&error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
    EXPECT_TRUE(folder.create(&error)) << "creating an existing folder is fine";
    EXPECT_EQ(folder.file("LevelData.xml"), temp.path() / "a" / "b" / "LevelData.xml");
}

TEST(DataFolder, FileInTheWayIsReportedWithThePath) {
    TempFolder temp;
    temp.write("blocked", "not a folder");
    DataFolder folder(temp.path() / "blocked");
    std::string error;
    EXPECT_FALSE(folder.create(&error));
    EXPECT_NE(error.find((temp.path() / "blocked").string()), std::string::npos) << error;
}

}  // namespace
