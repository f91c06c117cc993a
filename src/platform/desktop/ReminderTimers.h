#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop/InstalledApps.h"
#include "platform/desktop/ProcessLauncher.h"

// Reminders on a Linux desktop: each one is a transient timer of the player's own
// service manager ("systemd-run --user --on-active=…"), which posts a desktop
// notification when it fires, whether or not the game still runs; cancelling stops
// that timer. Nothing is installed and nothing outlives the timer. Without a user
// session (no service manager bus, no systemd-run or notify-send, as on a server or
// in a container) nothing is scheduled, and the log says so once.
class ReminderTimers {
public:
    ReminderTimers(ProcessLauncher& launcher, EnvironmentLookup env, std::string unitPrefix = "railwright-reminder")
        : launcher_(launcher), env_(std::move(env)), prefix_(std::move(unitPrefix)) {}

    bool userSessionAvailable() const;
    void schedule(int id, std::int64_t milliseconds, const std::string& title, const std::string& message);
    void cancel(int id);
    std::string unitName(int id) const { return prefix_ + "-" + std::to_string(id); }

private:
    bool usable();

    ProcessLauncher& launcher_;
    EnvironmentLookup env_;
    std::string prefix_;
    bool toldNoSession_ = false;
};
