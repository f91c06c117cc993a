#pragma once

#include <optional>
#include <string>
#include <vector>

// Starts helper programs (the browser opener, the user timer tool) with an argument
// vector, never through a shell, so no text the game passes can change what runs.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Whether `program` can be started (found on PATH, executable).
    virtual bool available(const std::string& program) const = 0;
    // Starts argv[0] (looked up on PATH) with the rest as its arguments; false when it
    // could not be started. Does not wait for it to finish.
    virtual bool launch(const std::vector<std::string>& argv) = 0;
};

// The real thing: posix_spawn, the child reaped by a waiting thread.
class SpawnLauncher final : public ProcessLauncher {
public:
    bool available(const std::string& program) const override;
    bool launch(const std::vector<std::string>& argv) override;
};

// The full path of an executable `program` on PATH; a name with a '/' is not looked up.
std::optional<std::string> findOnPath(const std::string& program);
