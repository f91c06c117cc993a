/*
 * Finds a program on PATH and starts it as a child process without waiting for it. Launching
 * resolves the name through the same search that answers the availability question, so both go by
 * the same rule. A detached thread then collects the child's exit status.
 */
#include "platform/desktop/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

std::optional<std::string> findOnPath(const std::string& program) {
    if (program.empty() || program.find('/') != std::string::npos) return std::nullopt;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t from = 0;
    // `<=` lets the last entry be handled like the others, and `to + 1` then steps past the end.
    // With "/a:/b" the entries start at 0 and 3, and `from` ends at 6, beyond the size of 5.
    while (from <= dirs.size()) {
        std::size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        const std::string dir = dirs.substr(from, to - from);
        // An empty entry would mean the working folder: never searched.
        if (!dir.empty() && dir.front() == '/') {
            const std::string candidate = dir + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        from = to + 1;
    }
    return std::nullopt;
}

bool SpawnLauncher::available(const std::string& program) const { return findOnPath(program).has_value(); }

bool SpawnLauncher::launch(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    const auto program = findOnPath(argv[0]);
    if (!program) return false;
    std::vector<char*> args;
    // The pointers lead into `argv`'s own strings, which outlive the spawn call; the extra slot
    // holds the null that ends the list.
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself.
    const int error = ::posix_spawn(&pid, program->c_str(), nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        spdlog::warn("could not start {}: {}", *program, std::strerror(error));
        return false;
    }
    // Reaped when it ends, so no finished helper lingers; the game never waits for it.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR starts it again.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
