#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace benchrunner {

// One run of another program, timed from its start: standard output kept, standard
// error dropped (or kept with it), peak memory from the kernel's accounting of the child.
struct TimedRun {
    int status = -1;          // exit status; -1 when a signal ended it or it never ran
    bool timedOut = false;    // killed at the deadline
    double wallMs = 0.0;      // start to exit
    double firstMarkMs = -1;  // start to the first output line containing the mark; -1: none
    long peakRssKb = 0;
    std::vector<std::string> lines;
};

// Runs argv[0] with its arguments. `mark`: stop timing `firstMarkMs` at the first
// output line that contains it. `deadline`: the child is killed after this long.
// `keepErrors`: standard error goes into the lines as well (the game's log).
TimedRun runTimed(const std::vector<std::string>& argv, const std::string& mark, std::chrono::seconds deadline,
                  bool keepErrors = false);

}  // namespace benchrunner
