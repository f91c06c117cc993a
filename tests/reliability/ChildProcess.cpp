/*
 * Starts a program with fork and exec and reads its output through a pipe. Bytes collect in
 * buffer_ until readLine() can cut off a whole line, and status_ keeps the exit result once the
 * process is reaped. Both kill() and the destructor rely on status_ to avoid signalling a process
 * that is already gone.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace reliability {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& stderrFile,
                           std::optional<uid_t> runAs) {
    int pipeFds[2];
    // The close-on-exec flag drops the child's spare pipe ends at exec; the copy that dup2 makes
    // on standard output does not inherit it and stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    const std::string errPath = stderrFile.empty() ? "/dev/null" : stderrFile.string();
    std::vector<char*> args;
    // Built before the fork because allocating memory in the child is not async-signal-safe. The
    // pointers refer to argv's own strings.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls from here to exec.
        ::dup2(pipeFds[1], STDOUT_FILENO);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) ::dup2(err, STDERR_FILENO);
        if (runAs) {
            const gid_t gid = static_cast<gid_t>(*runAs);
            // Groups go first: after setuid the process no longer has the right to change them.
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(*runAs) != 0) ::_exit(126);
        }
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (pid_ < 0) {
        ::close(pipeFds[0]);
        return;
    }
    out_ = pipeFds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) kill();
    if (out_ >= 0) ::close(out_);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Buffered lines come first, even after the output ended. A last piece without a newline
        // is never returned.
        if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        if (ended_ || out_ < 0) return std::nullopt;
        // Worked out again on each round, so partial output or an interrupted poll does not extend
        // the deadline.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n <= 0) {
            ended_ = true;
        } else {
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }
}

// The timeout starts anew for each line, and a silence that long also ends the reading.
std::vector<std::string> ChildProcess::readRemainingLines(std::chrono::milliseconds timeout) {
    std::vector<std::string> lines;
    while (auto line = readLine(timeout)) lines.push_back(std::move(*line));
    return lines;
}

void ChildProcess::kill() {
    // A reaped pid may already belong to another process, so it must not be signalled.
    if (pid_ <= 0 || status_) return;
    ::kill(pid_, SIGKILL);
    wait();
}

int ChildProcess::wait() {
    // A process can be reaped only once, so later calls return the stored result.
    if (status_) return *status_;
    if (pid_ <= 0) return -1;
    int raw = 0;
    while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return *status_;
}

std::string gameBinary() { return RAILWRIGHT_BINARY; }

std::vector<std::string> autoplayCommand(const std::string& levels, int seed, const std::filesystem::path& dataDir) {
    return {gameBinary(), "--headless",         "--autoplay", "--levels",      levels,
            "--seed",     std::to_string(seed), "--data-dir", dataDir.string()};
}

}  // namespace reliability
