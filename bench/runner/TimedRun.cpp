/*
 * Starts a program in a child process, reads its output through a pipe and times it on a steady
 * clock. The parent alternates poll and read, cuts the bytes into lines and notes when the mark
 * first appears, until the pipe closes or the deadline passes and the child is killed. After that
 * it reaps the child, which yields the exit status and peak memory.
 */
#include "TimedRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace benchrunner {

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TimedRun runTimed(const std::vector<std::string>& argv, const std::string& mark, std::chrono::seconds deadline,
                  bool keepErrors) {
    TimedRun run;
    int out[2];
    // Close-on-exec shuts the child's original pipe ends; its dup2 copies stay open.
    if (::pipe2(out, O_CLOEXEC) != 0) return run;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const int null = keepErrors ? out[1] : ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, STDERR_FILENO);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        // The defaults stand: status -1 and no mark.
        return run;
    }

    std::string pending;
    const auto end = start + deadline;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            run.timedOut = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(out[0], chunk, sizeof chunk);
        // End of output; bytes after the last newline do not become a line.
        if (n <= 0) break;
        pending.append(chunk, static_cast<std::size_t>(n));
        for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
            run.lines.push_back(pending.substr(0, nl));
            pending.erase(0, nl + 1);
            if (run.firstMarkMs < 0 && !mark.empty() && run.lines.back().find(mark) != std::string::npos)
                run.firstMarkMs = msSince(start);
        }
    }
    ::close(out[0]);
    int raw = 0;
    rusage usage{};
    // wait4 also fills in the resource usage of this one child; a signal just restarts the wait.
    while (::wait4(pid, &raw, 0, &usage) < 0 && errno == EINTR) {
    }
    run.wallMs = msSince(start);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.peakRssKb = usage.ru_maxrss;
    return run;
}

}  // namespace benchrunner
