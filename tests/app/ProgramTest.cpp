/*
 * Runs the built program as a child process and judges it by what its caller can see: the exit
 * code and the printed text. runProgram() collects both into a Run, and the ProgramTest fixture
 * gives each test a folder path of its own, which is cleared before and after but not created.
 * Tests that need a data folder, a held lock or altered assets prepare them before the run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/storage/SingleInstanceLock.h"
#include "engine/storage/Resources.h"
#include "engine/ui/text/Utf8.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// The arguments go through the shell unquoted, so spaces split them and paths must have none. 2>&1
// folds stderr into the pipe, because popen() reads stdout alone.
Run runProgram(const std::string& args) {
    Run r;
    const std::string command = std::string(RAILWRIGHT_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    // pclose() gives a wait status, not an exit code. A run that did not exit normally is reported
    // as -1, which equals none of the codes the tests expect.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rw-program-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ProgramTest, HelpAndVersionExitZero) {
    auto help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless --autoplay"), std::string::npos);
    auto version = runProgram("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("railwright ", 0), 0u) << version.output;
}

TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderIsRefused) {
    fs::create_directories(dir_);
    // Must stay in scope while the program runs, and the file name must be the one the program
    // locks in its data folder.
    engine::SingleInstanceLock held(dir_ / "prefs.lock");
    auto r = runProgram("--headless --autoplay --data-dir " + dir_.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("another Railwright is running with this data folder"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, AnUnusableDataFolderSaysSoWithExitOne) {
    fs::create_directories(dir_.parent_path());
    {
        FILE* f = std::fopen(dir_.c_str(), "w");  // a file where the folder should be
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    auto r = runProgram("--headless --autoplay --data-dir " + dir_.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(dir_.string()), std::string::npos) << r.output;
}

// A level file with a Latin-1 byte ("caf\xe9"): the level is refused, and what the
// program prints about it, its JSON lines and its log, is valid UTF-8.
TEST_F(ProgramTest, ABadByteInALevelFileGivesValidTextNotACrash) {
    const fs::path assets = dir_ / "assets";
    fs::create_directories(dir_);
    fs::copy(engine::Resources::defaultRoot(), assets, fs::copy_options::recursive);
    const fs::path level = assets / "levels" / "level01.json";
    std::string text;
    {
        std::ifstream in(level, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The object gains an extra first key. 0xE9 opens a three-byte UTF-8 sequence, but the quote
    // after it is no continuation byte, so the file is not valid UTF-8.
    text.replace(text.find('{'), 1, "{\"caf\xe9\": 1,");
    // The unnamed stream is closed at the end of this statement, so the whole file is written
    // before the program reads it.
    std::ofstream(level, std::ios::binary | std::ios::trunc) << text;

    ::setenv("RAILWRIGHT_ASSETS", assets.c_str(), 1);
    auto r = runProgram("--headless --autoplay --levels 1-1 --seed 1 --data-dir " + (dir_ / "data").string());
    ::unsetenv("RAILWRIGHT_ASSETS");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(engine::validUtf8(r.output), r.output);
    std::istringstream lines(r.output);
    int levelLines = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"level\"", 0) != 0) continue;
        ++levelLines;
        const auto parsed = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << line;
        EXPECT_EQ(parsed["result"], "error");
        EXPECT_NE(parsed["message"].get<std::string>().find("level01.json"), std::string::npos) << line;
    }
    // Without this count the test would pass if no level line were printed at all.
    EXPECT_EQ(levelLines, 1) << r.output;
}

}  // namespace
