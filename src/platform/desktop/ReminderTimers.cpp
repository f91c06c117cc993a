/*
 * Turns each reminder into a transient systemd user timer that runs notify-send, and cancels it by
 * stopping that timer. No list of reminders is kept: scheduling and cancelling both derive the
 * unit name from the prefix and the id, so these must stay the same between the two calls.
 */
#include "platform/desktop/ReminderTimers.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <system_error>

// One of two entries under an absolute XDG_RUNTIME_DIR stands for a live session, and the launcher
// must also find all three tools.
bool ReminderTimers::userSessionAvailable() const {
    const auto runtimeDir = env_("XDG_RUNTIME_DIR");
    if (!runtimeDir || runtimeDir->empty() || runtimeDir->front() != '/') return false;
    std::error_code ec;
    const bool bus = std::filesystem::exists(std::filesystem::path(*runtimeDir) / "systemd" / "private", ec) ||
                     std::filesystem::exists(std::filesystem::path(*runtimeDir) / "bus", ec);
    return bus && launcher_.available("systemd-run") && launcher_.available("systemctl") &&
           launcher_.available("notify-send");
}

bool ReminderTimers::usable() {
    if (userSessionAvailable()) return true;
    // The flag limits the message to one per object, however many reminders are refused.
    if (!toldNoSession_) {
        toldNoSession_ = true;
        spdlog::info("reminders: no user session with a service manager and notifications here; none are scheduled");
    }
    return false;
}

void ReminderTimers::schedule(int id, std::int64_t milliseconds, const std::string& title,
                              const std::string& message) {
    if (milliseconds < 0 || !usable()) return;
    // Rounds up, so rounding never makes a reminder early: 1000 ms gives 1 s, 1001 ms gives 2 s.
    const std::int64_t seconds = (milliseconds + 999) / 1000;
    // Texts go in as single arguments after "--": a leading '-' is never an option.
    const bool started = launcher_.launch({"systemd-run", "--user", "--quiet", "--collect",
                                           "--on-active=" + std::to_string(seconds) + "s",
                                           "--timer-property=AccuracySec=1min", "--unit=" + unitName(id), "--",
                                           "notify-send", "--app-name=" + title, "--", title, message});
    // Success here means only that systemd-run was started; its own exit status is not seen.
    if (!started) spdlog::warn("reminders: could not schedule reminder {}", id);
}

void ReminderTimers::cancel(int id) {
    // Asks the check that does not log, so a cancel leaves the one message for schedule().
    if (!userSessionAvailable()) return;
    launcher_.launch({"systemctl", "--user", "--quiet", "stop", unitName(id) + ".timer"});
}
