#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "engine/storage/SingleInstanceLock.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    int status = -1;
    std::string output;  // stdout and stderr together
};

Run runProgram(const std::string& args) {
    Run r;
    const std::string command = std::string(RAILWRIGHT_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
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

}  // namespace
