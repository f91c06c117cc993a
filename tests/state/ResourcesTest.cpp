/*
 * Checks how Resources turns a name into the text of one file under its root folder, and which
 * names it turns down. loadText returns a result with ok, text and error, so the tests look at the
 * message as well as the flag. Apart from the shipped assets and the environment test, each case
 * builds its own root in a TempFolder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/storage/Resources.h"
#include "support/TempFolder.h"

namespace {

using test_support::TempFolder;

using engine::Resources;

TEST(Resources, LevelDataNameFindsTheShippedXml) {
    Resources assets(RAILWRIGHT_ASSET_DIR);
    engine::ResourceText text = assets.loadText("LevelData");
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_NE(text.text.find("<tsleveldata"), std::string::npos);
}

TEST(Resources, NameMapsToFileByExactNameOrStem) {
    TempFolder root;
    root.write("data.json", "exact");
    root.write("levels/level01.route", "stem");
    // A stem drops just the last extension: this file's stem is level01.route, so it does not
    // compete with level01.route for the name level01.
    root.write("levels/level01.route.bak", "not a match for level01");
    root.write("shaders/basic.vert", "vertex");
    root.write("shaders/basic.frag", "fragment");
    Resources assets(root.path());

    EXPECT_EQ(assets.loadText("data.json").text, "exact");
    EXPECT_EQ(assets.loadText("data").text, "exact");
    EXPECT_EQ(assets.loadText("levels/level01").text, "stem");
    EXPECT_EQ(assets.loadText("shaders/basic.frag").text, "fragment");

    // Both basic.vert and basic.frag have the stem basic, so the call fails instead of picking
    // one; the full name above still works.
    engine::ResourceText ambiguous = assets.loadText("shaders/basic");
    EXPECT_FALSE(ambiguous.ok);
    EXPECT_NE(ambiguous.error.find("ambiguous"), std::string::npos) << ambiguous.error;
}

TEST(Resources, MissingResourceNamesTheFileAndFolder) {
    TempFolder root;
    Resources assets(root.path());
    for (const char* name : {"Nope", "levels/level99"}) {
        engine::ResourceText text = assets.loadText(name);
        EXPECT_FALSE(text.ok);
        EXPECT_NE(text.error.find(std::string("\"") + name + "\""), std::string::npos) << text.error;
        EXPECT_NE(text.error.find(root.path().string()), std::string::npos) << text.error;
    }
}

TEST(Resources, NamesCannotLeaveTheAssetsFolder) {
    TempFolder outside;
    outside.write("secret.txt", "private");
    outside.write("assets/inside.txt", "shipped");
    Resources assets(outside.path() / "assets");
    ASSERT_TRUE(assets.loadText("inside").ok);

    // The explicit length of 11 keeps the embedded null and what follows it: 6 letters, the null
    // and 4 characters for ".txt". Without it the string would end at "inside", a name that loads.
    const std::vector<std::string> refused{
        "",
        "../secret",
        "../secret.txt",
        "sub/../../secret",
        (outside.path() / "secret.txt").string(),
        "..\\secret",
        std::string("inside\0.txt", 11),
        "./inside",
        "a//inside",
        "inside/",
    };
    for (const auto& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Resources::checkName(name).empty());
        engine::ResourceText text = assets.loadText(name);
        EXPECT_FALSE(text.ok);
        EXPECT_TRUE(text.text.empty());
    }
}

TEST(Resources, LinkLeadingOutOfTheAssetsFolderIsRefused) {
    TempFolder outside;
    auto secret = outside.write("secret.txt", "private");
    std::filesystem::create_directories(outside.path() / "assets");
    // The name "escape" is well formed, so the refusal has to come from where the link leads and
    // not from the name.
    std::filesystem::create_symlink(secret, outside.path() / "assets" / "escape.txt");
    Resources assets(outside.path() / "assets");
    engine::ResourceText text = assets.loadText("escape");
    EXPECT_FALSE(text.ok);
    EXPECT_TRUE(text.text.empty());
    EXPECT_NE(text.error.find("outside"), std::string::npos) << text.error;
}

TEST(Resources, DefaultRootPrefersTheEnvironmentThenTheBuildTree) {
    const char* saved = std::getenv("RAILWRIGHT_ASSETS");
    // The value is copied at once because setenv and unsetenv can invalidate the pointer from
    // getenv.
    const std::string savedValue = saved ? saved : "";

    setenv("RAILWRIGHT_ASSETS", "/opt/railwright/assets", 1);
    EXPECT_EQ(Resources::defaultRoot(), "/opt/railwright/assets");
    // The test binary has no assets folder beside it, so the source tree's is used.
    unsetenv("RAILWRIGHT_ASSETS");
    EXPECT_EQ(std::filesystem::weakly_canonical(Resources::defaultRoot()),
              std::filesystem::weakly_canonical(RAILWRIGHT_ASSET_DIR));

    // If the variable was unset at the start, the unsetenv above has already restored that.
    if (saved) setenv("RAILWRIGHT_ASSETS", savedValue.c_str(), 1);
}

}  // namespace
