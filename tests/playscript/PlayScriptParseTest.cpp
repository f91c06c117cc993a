/*
 * Feeds script text to PlayScript::parse, and files to PlayScript::load, and checks what comes
 * back: either a script with its commands, or an error. One long valid script is compared field by
 * field with a table. Faulty ones are checked for the line number and a telling part of the
 * message, and unusual files for being refused with a reason.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "playscript/PlayScript.h"
#include "support/TempFolder.h"

namespace {

using K = PlayScriptCommand::Kind;

// The outer spaces, the "\r\n" ending and the last line without a newline must leave no trace in
// names and values.
TEST(PlayScriptParse, EveryCommandReadsItsParts) {
    const auto r = PlayScript::parse(
        "# a comment\n"
        "\n"
        "wait 2.5\n"
        "click Play\n"
        "  click Main Camera  \n"
        "slider Accelerometer 0.8\n"
        "key Escape\n"
        "autoplay on\r\n"
        "autoplay off\n"
        "expect-scene TrainSelection\n"
        "expect-pref CoinsAvalaibleInGame 500\n"
        "expect-pref player_name Ada Lovelace\n"
        "wait-scene GreenIland_theme 30\n"
        "wait-pref levelsequence 2 600\n"
        "wait-object NextLevel 10\n"
        "expect-text LF_LevelNo LEVEL  1 \n"
        "expect-visible Main Camera\n"
        "type Zo\u00eb  \u00d1and\u00fa ");
    ASSERT_TRUE(r.script) << r.error;
    const auto& c = r.script->commands();
    // Eighteen lines less the comment and the blank one. The loop below relies on this count
    // matching the table.
    ASSERT_EQ(c.size(), 16u);
    // Fields that a command does not use must stay empty or zero, so each row checks those as
    // well.
    struct Want {
        K kind;
        int line;
        const char* name;
        const char* value;
        // The seconds of a plain wait and a slider's value go into number. Only the waits for a
        // condition fill timeout.
        float number, timeout;
    };
    // A name may hold spaces when it is the last part, as in "click Main Camera". With a value
    // behind it, the name ends at the first space: "player_name Ada Lovelace" gives the value "Ada
    // Lovelace". In wait-pref the last word is the timeout, so "levelsequence 2 600" splits into
    // key, value and 600.
    const Want want[] = {
        {K::Wait, 3, "", "", 2.5f, 0.0f},
        {K::Click, 4, "Play", "", 0.0f, 0.0f},
        {K::Click, 5, "Main Camera", "", 0.0f, 0.0f},
        {K::Slider, 6, "Accelerometer", "", 0.8f, 0.0f},
        {K::Key, 7, "Escape", "", 0.0f, 0.0f},
        {K::Autoplay, 8, "", "", 0.0f, 0.0f},
        {K::Autoplay, 9, "", "", 0.0f, 0.0f},
        {K::ExpectScene, 10, "TrainSelection", "", 0.0f, 0.0f},
        {K::ExpectPref, 11, "CoinsAvalaibleInGame", "500", 0.0f, 0.0f},
        {K::ExpectPref, 12, "player_name", "Ada Lovelace", 0.0f, 0.0f},
        {K::WaitScene, 13, "GreenIland_theme", "", 0.0f, 30.0f},
        {K::WaitPref, 14, "levelsequence", "2", 0.0f, 600.0f},
        {K::WaitObject, 15, "NextLevel", "", 0.0f, 10.0f},
        // The text is the rest of the line, inner spaces kept.
        {K::ExpectText, 16, "LF_LevelNo", "LEVEL  1", 0.0f, 0.0f},
        {K::ExpectVisible, 17, "Main Camera", "", 0.0f, 0.0f},
        {K::Type, 18, "", "Zo\u00eb  \u00d1and\u00fa", 0.0f, 0.0f},
    };
    for (std::size_t i = 0; i < c.size(); ++i) {
        SCOPED_TRACE("command " + std::to_string(i));
        EXPECT_EQ(c[i].kind, want[i].kind);
        EXPECT_EQ(c[i].line, want[i].line);
        EXPECT_EQ(c[i].name, want[i].name);
        EXPECT_EQ(c[i].value, want[i].value);
        EXPECT_FLOAT_EQ(c[i].number, want[i].number);
        EXPECT_FLOAT_EQ(c[i].timeout, want[i].timeout);
    }
    // Commands 5 and 6 are the two autoplay lines, whose switch has no column in the table.
    EXPECT_TRUE(c[5].on);
    EXPECT_FALSE(c[6].on);
    // The command's text loses the leading spaces but keeps the trailing ones.
    EXPECT_EQ(c[2].text, "click Main Camera  ");
    // Every wait and timeout in full, and a second for each command.
    EXPECT_DOUBLE_EQ(r.script->timeBound(), 16.0 + 2.5 + 30.0 + 600.0 + 10.0);
}

TEST(PlayScriptParse, ALineNotUnderstoodIsRefusedWithItsNumberAndTheCommands) {
    struct Case {
        // A std::string because the last case has a NUL inside: its length of 11 is given
        // explicitly, where a plain literal would end after "click Pl".
        std::string script;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"jump 3", 1, "unknown command \"jump\""},
        {"wait 1\n\nwait", 3, "wait wants SECONDS"},
        {"wait -1", 1, "wait wants seconds from 0 to 3600"},
        {"wait 2.5s", 1, "wait wants seconds"},
        {"wait nan", 1, "wait wants seconds"},
        {"wait 1 2", 1, "wait wants SECONDS"},
        {"click", 1, "click wants NAME"},
        {"slider Accelerometer", 1, "slider wants NAME VALUE"},
        {"slider Accelerometer fast", 1, "slider wants a number"},
        {"key Foo", 1, "unknown key \"Foo\""},
        {"type", 1, "type wants TEXT"},
        {"autoplay maybe", 1, "autoplay wants on or off"},
        {"expect-pref CoinsAvalaibleInGame", 1, "expect-pref wants KEY VALUE"},
        {"wait-scene MenuScene", 1, "wait-scene wants NAME TIMEOUT"},
        {"wait-scene MenuScene soon", 1, "wait-scene wants a timeout"},
        {"wait-pref levelsequence 2", 1, "wait-pref wants KEY VALUE TIMEOUT"},
        {"wait-object NextLevel 5000", 1, "wait-object wants a timeout from 0 to 3600"},
        {"# fine\nclick Play\nexpect-scene", 3, "expect-scene wants NAME"},
        {"expect-text LF_LevelNo", 1, "expect-text wants NAME TEXT"},
        {"expect-visible", 1, "expect-visible wants NAME"},
        {std::string("click Pl\0ay", 11), 1, "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto r = PlayScript::parse(c.script);
        // One bad line refuses the whole script, even when the lines before it are good.
        EXPECT_FALSE(r.script);
        EXPECT_EQ(r.line, c.line);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(r.error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("wait-pref KEY VALUE TIMEOUT"), std::string::npos) << "the commands are listed";
    }
}

TEST(PlayScriptParse, AnEmptyScriptIsEmptyAndAMissingFileSaysSo) {
    const auto empty = PlayScript::parse("# nothing to do\n\n");
    ASSERT_TRUE(empty.script);
    // A script of comments alone is valid and has no commands, which differs from having no
    // script.
    EXPECT_TRUE(empty.script->commands().empty());
    const auto missing = PlayScript::load("/nonexistent/dir/script.play");
    EXPECT_FALSE(missing.script);
    EXPECT_NE(missing.error.find("cannot read the script"), std::string::npos);
}

// Files a clumsy hand or a hostile one gives as the script.
TEST(PlayScriptParse, HostileScriptFilesAreRefusedWithoutReadingThemWhole) {
    test_support::TempFolder dir("playscript");
    const auto huge = dir.path() / "huge.play";
    // One byte above the limit of 1,048,576. The text would be a single valid comment line, so
    // only its size can refuse it. The temporary stream closes at the end of the statement, before
    // the file is loaded.
    std::ofstream(huge) << std::string((1u << 20) + 1, '#');
    // /dev/zero has no end, so the limit must act while reading. The pairs must all deduce to one
    // type, hence the explicit std::string.
    for (const auto& [path, says] : {std::pair{huge.string(), "is larger than 1 MB"},
                                     std::pair{std::string("/dev/zero"), "is larger than 1 MB"},
                                     std::pair{dir.path().string(), "is a folder"}}) {
        const auto r = PlayScript::load(path);
        EXPECT_FALSE(r.script) << path;
        EXPECT_NE(r.error.find(says), std::string::npos) << r.error;
    }
    // A byte-order mark from an editor is not part of the first command.
    const auto marked = PlayScript::parse("\xEF\xBB\xBFwait 2\nclick Play\n");
    ASSERT_TRUE(marked.script) << marked.error;
    // With the mark left on, the first word would not be "wait" and the script would be refused.
    ASSERT_EQ(marked.script->commands().size(), 2u);
    EXPECT_EQ(marked.script->commands()[0].kind, K::Wait);
}

}  // namespace
