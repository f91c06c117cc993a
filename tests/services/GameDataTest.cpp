/*
 * Checks the GameData record and the handler that keeps it on disk. The reader is tried on fixture
 * files, on the writer's own output, on damaged bytes and, where Mono is available, on files from
 * its serializer, which in turn reads ours. The Handler tests then play several runs of the game
 * over one file, so that state passes from run to run only through the disk.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/Runtime.h"
#include "services/GameData.h"
#include "services/GameDataHandler.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = GAMEDATA_FIXTURES;

// Binary mode keeps every byte as it is on disk. A file that cannot be opened gives an empty
// string, which readBinary refuses, so the failure shows up there.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using Names = std::vector<std::string>;

// Files as the phone build's serializer writes them (see the fixtures' README).
TEST(GameDataFile, ReadsTheSerializersFilesWhateverTheirLibraryAndListForm) {
    struct Case {
        const char* file;
        GameData expected;
    };
    // std::nullopt stands for a list that was null, which is not the same as an empty one. The
    // list keeps its order and its repeated name, and its spare slots must not turn up as names.
    for (const Case& c : {
             Case{"rated-no-list.dat", {true, std::nullopt, 0}},
             Case{"list-with-spare-room.dat",
                  {false, Names{"com.railwright.harbour", "com.railwright.summit", "com.railwright.harbour"}, 7}},
             Case{"string-array.dat", {true, Names{"com.railwright.metro"}, 2}},
         }) {
        std::string error;
        auto data = gamedata::readBinary(bytesOf(kFixtures / c.file), error);
        ASSERT_TRUE(data) << c.file << ": " << error;
        EXPECT_EQ(*data, c.expected) << c.file;
    }
}

TEST(GameDataFile, WritesWhatItReadsAndTheTextFormCarriesTheSameRecord) {
    // The three records cover a null list, an empty list with a negative version, and an empty
    // name between two others, which neither form may drop.
    for (const GameData& d : {GameData{}, GameData{true, Names{}, -3}, GameData{false, Names{"a.b", "", "c-d_e"}, 9}}) {
        std::string error;
        auto back = gamedata::readBinary(gamedata::writeBinary(d), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, d);
        auto text = gamedata::fromJson(gamedata::toJson(d), error);
        ASSERT_TRUE(text) << error;
        EXPECT_EQ(*text, d);
    }
    // The writer lays the record out as the serializer does, byte for byte.
    EXPECT_EQ(gamedata::writeBinary(GameData{true, std::nullopt, 0}), bytesOf(kFixtures / "rated-no-list.dat"));
}

#ifdef GAMEDATA_SERIALIZER
// What the runtime's own serializer prints or writes for `arguments` (paths are the
// test's own temporary ones).
std::string serializer(const std::string& arguments) {
    // The single quotes keep paths with spaces in one piece. 2>&1 adds the error output to the
    // result, so a complaint from the program makes the caller's comparison fail.
    const std::string command =
        std::string("'") + GAMEDATA_SERIALIZER + "' '" + GAMEDATA_SERIALIZER_PROGRAM + "' " + arguments + " 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}
#endif

// The real serializer (Mono's) writes files our reader takes, and reads the files we write.
TEST(GameDataFile, TheRuntimesOwnSerializerAndOursReadEachOthersFiles) {
#ifndef GAMEDATA_SERIALIZER
    GTEST_SKIP() << "no Mono runtime here (Debian's mono-mcs and mono-runtime)";
#else
    test_support::TempFolder dir("gamedata-serializer");
    // A successful write prints nothing, so any text here is an error message.
    ASSERT_EQ(serializer("write '" + dir.path().string() + "'"), "");
    struct Theirs {
        const char* file;
        GameData expected;
    };
    for (const Theirs& t : {
             Theirs{"rated-no-list.dat", {true, std::nullopt, 0}},
             Theirs{"list-with-spare-room.dat",
                    {false, Names{"com.railwright.harbour", "com.railwright.summit", "com.railwright.harbour"}, 7}},
         }) {
        std::string error;
        auto data = gamedata::readBinary(bytesOf(dir / t.file), error);
        ASSERT_TRUE(data) << t.file << ": " << error;
        EXPECT_EQ(*data, t.expected) << t.file;
    }
    struct Ours {
        GameData data;
        const char* printed;
    };
    // The program prints null for a missing list and nothing for an empty one, so the first two
    // cases prove that the written file keeps them apart.
    for (const Ours& o : {
             Ours{{}, "isRated=False\nminiMoregames=null\nminiMoregamesVersion=0\n"},
             Ours{{true, Names{}, -3}, "isRated=True\nminiMoregames=\nminiMoregamesVersion=-3\n"},
             Ours{{false, Names{"a.b", "a.b", "com.railwright.metro"}, 9},
                  "isRated=False\nminiMoregames=a.b,a.b,com.railwright.metro\nminiMoregamesVersion=9\n"},
         }) {
        // The same file name is used for each record, so it has to be read back before the next
        // one is written.
        const auto file = dir.write("ours.dat", gamedata::writeBinary(o.data));
        EXPECT_EQ(serializer("read '" + file.string() + "'"), o.printed);
    }
#endif
}

TEST(GameDataFile, RefusesAnythingButTheRecord) {
    const std::string good = gamedata::writeBinary(GameData{true, Names{"com.railwright.metro"}, 4});
    std::string wrongClass = good;
    // GameDate is as long as GameData, so the lengths stored in the file still fit and only the
    // name itself can be the reason for refusal.
    wrongClass.replace(wrongClass.find("GameData"), 8, "GameDate");
    std::string notUtf8 = good;  // a package id with a byte no UTF-8 text has
    notUtf8[notUtf8.find("railwright")] = '\xff';
    std::string longList = good;  // the array claims a million entries
    const auto at = longList.rfind('\x11');
    // The count lies five bytes after the last 0x11 byte. 40 42 0f 00 is 1000000 with the lowest
    // byte first, and the explicit length 4 keeps the closing zero, which a plain C string would
    // lose.
    longList.replace(at + 5, 4, std::string("\x40\x42\x0f\x00", 4));
    for (const auto& [name, bytes] : std::vector<std::pair<const char*, std::string>>{
             {"empty", ""},
             {"text", "{\"isRated\": true}"},
             {"cut short", good.substr(0, good.size() / 2)},
             {"no end record", good.substr(0, good.size() - 1)},
             {"bytes after the end", good + "x"},
             {"another class", wrongClass},
             {"a list of a million", longList},
             {"a text that is not UTF-8", notUtf8},
         }) {
        std::string error;
        // Every damaged input must be refused with a reason; a false result with an empty error
        // fails as well.
        EXPECT_FALSE(gamedata::readBinary(bytes, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(GameDataFile, TheTextFormIgnoresOtherMembersAndRefusesWrongTypes) {
    std::string error;
    auto d = gamedata::fromJson(R"({"isRated": true, "coins": 5, "miniMoregames": ["x"]})", error);
    ASSERT_TRUE(d) << error;
    // The version is absent from the text and becomes 0. The outer parentheses are needed because
    // the macro would otherwise split its arguments at the commas inside the braces.
    EXPECT_EQ(*d, (GameData{true, Names{"x"}, 0}));
    EXPECT_FALSE(gamedata::fromJson(R"({"isRated": 1})", error));
    EXPECT_FALSE(gamedata::fromJson(R"({"miniMoregames": [1]})", error));
}

// The folder has to be declared before file, whose initialiser uses it. Each test gets its own
// folder, while the runs within a test share the one file.
struct Handler : ::testing::Test {
    test_support::TempFolder folder{"gamedata"};
    fs::path file = folder / "GameData.dat";

    // One run of the game: the handler loads on its first frame; pausing writes.
    GameData run(const std::function<void(GameDataHandler&)>& play = {}) {
        // The runtime lives only as long as this call, so nothing held in memory can leak into the
        // next run.
        engine::Runtime runtime;
        auto& h = runtime.createObject("PluginManager").addComponent<GameDataHandler>();
        h.LocalGameDataPath = file;
        // The path has to be set before this first frame, because that is when the handler loads.
        runtime.tick(0.02f);
        // EXPECT and not ASSERT, since a failing ASSERT returns without a value and cannot stand
        // in a function that returns GameData.
        EXPECT_TRUE(h.GameData);
        if (play) play(h);
        return *h.GameData;
    }
};

TEST_F(Handler, FirstStartWritesAFreshRecordAndARatingSurvivesAPauseAndRestart) {
    EXPECT_EQ(run(), GameData{});
    ASSERT_TRUE(fs::exists(file));
    std::string error;
    // A failed read gives no record, which is not equal to an empty one, so this also proves that
    // the file can be read.
    EXPECT_EQ(gamedata::readBinary(bytesOf(file), error), GameData{});
    run([](GameDataHandler& h) {
        // Changing the record in memory writes nothing yet; the pause on the next line does, and
        // the third run reads the result.
        h.GameData->isRated = true;
        h.onApplicationPause(true);
    });
    EXPECT_TRUE(run().isRated);
    EXPECT_EQ(folder.entries(), Names{"GameData.dat"}) << "no temporary file left behind";
}

// The damaged file is not thrown away: its bytes must be found unchanged under a new name beside
// the fresh record.
TEST_F(Handler, AnUnreadableFileIsMovedAsideAndAFreshRecordTakesItsPlace) {
    folder.write("GameData.dat", std::string(1000, '\x07'));
    EXPECT_EQ(run(), GameData{});
    const Names names = folder.entries();
    ASSERT_EQ(names.size(), 2u);
    // The checks by index rely on name order, in which GameData.dat comes before the same name
    // with a suffix.
    EXPECT_EQ(names[0], "GameData.dat");
    EXPECT_TRUE(names[1].starts_with("GameData.dat.corrupt-")) << names[1];
    EXPECT_EQ(bytesOf(folder / names[1]), std::string(1000, '\x07'));
}

TEST_F(Handler, ASerializersFileLoadsAndIsWrittenBackInTheGamesForm) {
    fs::copy_file(kFixtures / "list-with-spare-room.dat", file);
    const GameData d = run();
    EXPECT_EQ(d.miniMoregamesVersion, 7);
    std::string error;
    // The file on disk must still give the record that was loaded, repeated name and version 7
    // included.
    EXPECT_EQ(gamedata::readBinary(bytesOf(file), error), d);
}

}  // namespace
