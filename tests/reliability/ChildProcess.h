#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

// The built game started as a separate process: its standard output is read line by
// line, its standard error goes to a file, and it can be killed at any moment.
class ChildProcess {
public:
    // `stderrFile` empty: /dev/null. `runAs`: drop to this user (and its group) before exec.
    explicit ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& stderrFile = {},
                          std::optional<uid_t> runAs = std::nullopt);
    // Kills the process if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The next line of standard output (without its newline); nullopt when the output
    // ended or nothing came within `timeout`.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    // True once the process closed its standard output (it exited or is exiting).
    bool outputEnded() const { return ended_; }
    // SIGKILL, then reaps the process.
    void kill();
    // Waits for the exit; the exit status, or -1 when a signal ended it.
    int wait();
    // Every line still to come, until the output ends.
    std::vector<std::string> readRemainingLines(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
    bool ended_ = false;
    std::optional<int> status_;
};

// The path of the built game binary.
std::string gameBinary();

// The headless autoplay command line on a data folder.
std::vector<std::string> autoplayCommand(const std::string& levels, int seed, const std::filesystem::path& dataDir);

}  // namespace reliability
