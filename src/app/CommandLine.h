#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"

// The outcome of reading the command line: options to run with, or an exit (help,
// version, a usage error) with what to print and the status to return.
struct CommandLineResult {
    std::optional<AppOptions> options;
    int exitCode = 0;
    std::string output;  // printed to stdout for help/version, stderr for errors
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// "3-7" -> {3, 7}; a single number "4" -> {4, 4}. Empty on anything else.
std::optional<std::pair<int, int>> parseLevelRange(const std::string& text);
// "1280x720" -> {1280, 720}.
std::optional<std::pair<int, int>> parseSize(const std::string& text);
