#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/desktop/ProcessLauncher.h"

// Starts nothing: writes down each argument vector, and knows only the programs in
// `programs`.
struct FakeLauncher : ProcessLauncher {
    using Argv = std::vector<std::string>;
    std::set<std::string> programs = {"xdg-open"};
    std::vector<Argv> launched;
    bool available(const std::string& program) const override { return programs.count(program) > 0; }
    bool launch(const Argv& argv) override {
        if (argv.empty() || !available(argv[0])) return false;
        launched.push_back(argv);
        return true;
    }
};
