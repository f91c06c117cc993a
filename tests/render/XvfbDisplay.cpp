#include "render/XvfbDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace railwright::testing {

namespace {

std::string findInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const auto candidate = std::filesystem::path(dir) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

}  // namespace

XvfbDisplay& XvfbDisplay::shared() {
    static XvfbDisplay display;
    return display;
}

XvfbDisplay::XvfbDisplay() {
    // Draw through X even where SDL could fall back to a display-less driver.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        available_ = true;
        return;
    }
    const std::string xvfb = findInPath("Xvfb");
    if (xvfb.empty()) {
        reason_ = "no DISPLAY is set and Xvfb is not installed (apt-get install xvfb)";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        reason_ = "cannot make a pipe to start Xvfb";
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // -noreset: by default the server resets whenever its last client leaves, and a
        // test connecting during that reset finds no display.
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        reason_ = "cannot start Xvfb";
        return;
    }
    pid_ = pid;
    // Xvfb writes the display number it took once it is ready.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 15000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        reason_ = "Xvfb did not start within 15 s";
        return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    available_ = true;
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace railwright::testing
