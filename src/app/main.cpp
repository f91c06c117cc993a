/*
 * Parses the command line, sets up logging and starts the chosen mode. When parsing yields no
 * options, its text is printed, to standard output only for exit code 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Logging.h"
#include "app/Modes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLineResult parsed = parseCommandLine(args);
    if (!parsed.options) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    const AppOptions& options = *parsed.options;
    setUpLogging(options.logLevel);
    return runMode(options);
}
