/*
 * Checks that readBoundedFile returns either the content or a refusal with a message, under a byte
 * limit and a time limit. A file of known size fixes the edge of the limit; devices, a folder, a
 * missing path and pipes then cover sources whose size is not known beforehand or that cannot be
 * read. The pipes are opened by path through /proc/self/fd, so the tests depend on Linux.
 */
#include "engine/core/BoundedFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using engine::readBoundedFile;

TEST(BoundedFile, AFileUpToTheLimitIsReadWholeAndOnePastItIsRefused) {
    test_support::TempFolder dir("bounded-file");
    const auto file = dir.path() / "data.txt";
    std::ofstream(file) << std::string(1024, 'x');
    const auto whole = readBoundedFile(file, 1024, "the data");
    ASSERT_TRUE(whole.ok) << whole.error;
    EXPECT_EQ(whole.bytes, std::string(1024, 'x'));

    const auto over = readBoundedFile(file, 1023, "the data");
    EXPECT_FALSE(over.ok);
    EXPECT_TRUE(over.bytes.empty());
    EXPECT_EQ(over.error, "the data \"" + file.string() + "\" is larger than 1023 bytes");
}

// What is not a plain file: each refused with a message, none read without end.
TEST(BoundedFile, DevicesFoldersAndMissingFilesAreRefusedByName) {
    test_support::TempFolder dir("bounded-file");
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {"/dev/zero", "\"/dev/zero\" is larger than 1 MB"},
        {"/dev/urandom", "is larger than 1 MB"},
        {dir.path().string(), "is a folder, not a file"},
        {(dir.path() / "missing").string(), "cannot read the script"},
    };
    for (const auto& c : cases) {
        const auto read = readBoundedFile(c.path, 1u << 20, "the script");
        EXPECT_FALSE(read.ok) << c.path;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    }
    // This device ends at once, so it reads as an empty file: devices are refused for sending too
    // much, not for being devices.
    const auto empty = readBoundedFile("/dev/null", 16, "the script");
    EXPECT_TRUE(empty.ok && empty.bytes.empty()) << empty.error;
}

TEST(BoundedFile, APipeThatNeverEndsIsRefusedWhetherItSendsOrNot) {
    int silent[2];
    ASSERT_EQ(::pipe(silent), 0);
    const auto start = std::chrono::steady_clock::now();
    // The test holds the write end open, so the read never meets an end and only the 200 ms limit
    // can stop it.
    const auto quiet = readBoundedFile("/proc/self/fd/" + std::to_string(silent[0]), 1024, "the script", 200ms);
    EXPECT_FALSE(quiet.ok);
    EXPECT_NE(quiet.error.find("did not end within"), std::string::npos) << quiet.error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    ::close(silent[0]);
    ::close(silent[1]);

    int endless[2];
    ASSERT_EQ(::pipe(endless), 0);
    std::signal(SIGPIPE, SIG_IGN);  // the writer learns of the end from its failed write
    std::thread writer([fd = endless[1]] {
        const std::string block(4096, 'y');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
    });
    const auto flood = readBoundedFile("/proc/self/fd/" + std::to_string(endless[0]), 64 * 1024, "the script");
    ::close(endless[0]);  // the writer's next write fails and it stops
    // The writer stops only once no read end is left, so this would hang if readBoundedFile kept
    // open the one it got through /proc.
    writer.join();
    ::close(endless[1]);
    EXPECT_FALSE(flood.ok);
    EXPECT_NE(flood.error.find("is larger than 64 KB"), std::string::npos) << flood.error;
}

}  // namespace
