// Runs every benchmark of the build and the whole-game measurements, and prints one
// table: the micro-benchmarks (Google Benchmark, one row each), the fifty-level
// autoplay, the level scene's frame time, the start-up time to the first window frame
// and to the first menu frame, and peak memory, headed by the machine it ran on.
//
//   bench_table BUILD_DIR [--levels A-B] [--min-time SECONDS]
//
// Drawing needs a display: scripts/bench starts Xvfb when there is none.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TimedRun.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using benchrunner::runTimed;
using benchrunner::TimedRun;

// Cells hold finished text, units included, so a measurement that failed can put its reason in a
// row like any other.
struct Row {
    std::string group;
    std::string measure;
    std::string value;
};

// The text is cut at 63 characters, so a huge value is shortened rather than written past the
// buffer. fixed(12.345, 1) gives "12.3".
std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string cpuModel() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            // Skips the colon and the one space after it, so "model name : X" gives "X".
            if (colon != std::string::npos) return line.substr(colon + 2);
        }
    }
    return "unknown CPU";
}

// Counts the CPUs this process may run on, so a run pinned to 4 of 16 reports 4. The number of
// CPUs online is used just when the affinity call fails.
int usableCores() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set)
                                                       : static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
}

// A scratch data folder per game run, so saved progress never carries over.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "railwright-bench.XXXXXX").string();
        // mkdtemp writes the real name over the six X's, so it needs a string it can change. On
        // failure path_ stays empty, which the destructor takes as nothing to remove.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Scratch() {
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // Joins the name on without creating anything, so it serves for files as well as folders.
    fs::path folder(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

void googleBenchmarks(const fs::path& build, const std::string& minTime, const Scratch& scratch,
                      std::vector<Row>& rows) {
    std::vector<fs::path> binaries;
    std::error_code ec;
    // The error code makes a bench folder that cannot be opened an empty range: the loop is
    // skipped and the table gets no micro-benchmark rows.
    for (const auto& dir : fs::directory_iterator(build / "bench", ec)) {
        if (!dir.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(dir.path(), ec)) {
            const std::string name = file.path().filename().string();
            // "_bench" is six characters long, so the size test drops a file with nothing before
            // the suffix. The access check leaves out files that cannot be run.
            if (file.is_regular_file() && name.size() > 6 && name.ends_with("_bench") &&
                ::access(file.path().c_str(), X_OK) == 0)
                binaries.push_back(file.path());
        }
    }
    // Directory order is unspecified; sorting keeps the rows in the same order from run to run.
    std::sort(binaries.begin(), binaries.end());
    for (const auto& binary : binaries) {
        const std::string group = binary.filename().string();
        std::fprintf(stderr, "bench: %s\n", group.c_str());
        // The results go to a file of their own: benchmarks that run game code also
        // print the game's log on standard output, which would spoil the JSON there.
        const fs::path results = scratch.folder(group + ".json");
        // The empty mark means no line is timed. A binary still running after 900 s is killed,
        // ends with status -1 and gets the failure row below.
        const TimedRun run = runTimed({binary.string(), "--benchmark_out=" + results.string(),
                                       "--benchmark_out_format=json", "--benchmark_min_time=" + minTime},
                                      "", 900s);
        std::ifstream in(results);
        // The last argument turns parse exceptions off: a missing or cut-off file gives a
        // discarded value, which the next test catches.
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        if (run.status != 0 || doc.is_discarded() || !doc.contains("benchmarks")) {
            rows.push_back({group, "(did not run: exit status " + std::to_string(run.status) + ")", "-"});
            continue;
        }
        for (const auto& b : doc["benchmarks"]) {
            // Aggregates are statistics over repetitions, such as a mean, and would repeat runs
            // that already have a row.
            if (b.value("run_type", "iteration") == "aggregate") continue;
            const double time = b.value("real_time", 0.0);
            // Small times get three decimals and others one: 9.8765 prints as 9.877, 123.46 as
            // 123.5.
            rows.push_back(
                {group, b.value("name", "?"), fixed(time, time < 10 ? 3 : 1) + " " + b.value("time_unit", "")});
            // Drawing benchmarks also say what a frame drew.
            if (b.contains("draw_calls"))
                rows.push_back({group, b.value("name", "?") + " last frame",
                                fixed(b.value("draw_calls", 0.0), 0) + " draw calls, " +
                                    fixed(b.value("triangles", 0.0), 0) + " triangles, " +
                                    fixed(b.value("shaded_pixels", 0.0), 0) + " shaded pixels"});
        }
    }
}

void autoplay(const std::string& game, const std::string& levels, const Scratch& scratch, std::vector<Row>& rows) {
    std::fprintf(stderr, "bench: autoplay of levels %s\n", levels.c_str());
    const std::string group = "autoplay " + levels;
    const TimedRun run = runTimed({game, "--headless", "--autoplay", "--levels", levels, "--seed", "1", "--data-dir",
                                   scratch.folder("autoplay").string(), "--log-level", "warn"},
                                  "", 3600s);
    // The summary is taken from the last output line alone, so the game must print nothing after
    // it. No output at all gives a JSON null, which contains no "speedup" and so ends in the
    // failure row too.
    const auto summary = run.lines.empty() ? nlohmann::json() : nlohmann::json::parse(run.lines.back(), nullptr, false);
    if (summary.is_discarded() || !summary.contains("speedup")) {
        rows.push_back({group, "(no summary line: exit status " + std::to_string(run.status) + ")", "-"});
        return;
    }
    rows.push_back({group, "speedup (simulated s per wall s)", fixed(summary["speedup"].get<double>(), 1)});
    rows.push_back(
        {group, "levels completed",
         std::to_string(summary.value("completed", 0)) + " of " + std::to_string(summary.value("levels", 0))});
    rows.push_back({group, "simulated time", fixed(summary.value("sim_s", 0.0), 0) + " s"});
    // Timed by the runner from start to exit, so it includes the game's loading and shutdown.
    rows.push_back({group, "wall time", fixed(run.wallMs / 1000.0, 1) + " s"});
    rows.push_back({group, "peak memory (RSS)", fixed(run.peakRssKb / 1024.0, 1) + " MB"});
}

// The level scene drawn under the display: two runs that differ only in the number of
// frames, so start-up and the picture's write-out cancel; then what a frame drew.
void levelFrameTime(const std::string& game, const Scratch& scratch, std::vector<Row>& rows) {
    std::fprintf(stderr, "bench: level scene frame time\n");
    constexpr int kShort = 60, kLong = 360;
    auto frames = [&](int n) {
        // The final true merges standard error into the lines, and the log level is info rather
        // than warn, because the search below needs the game's log.
        return runTimed({game, "--screenshot", scratch.folder("frame.png").string(), "--scene", "GreenIland_theme",
                         "--frames", std::to_string(n), "--size", "1280x720", "--data-dir",
                         scratch.folder("frames").string(), "--log-level", "info"},
                        "", 600s, true);
    };
    const TimedRun shortRun = frames(kShort);
    const TimedRun longRun = frames(kLong);
    // A run killed at its deadline also lands here, since its status is -1.
    if (shortRun.status != 0 || longRun.status != 0) {
        rows.push_back({"level scene 1280x720", "(cannot draw: is there a display?)", "-"});
        return;
    }
    // The fixed costs drop out in the subtraction: 2000 ms for 60 frames and 5000 ms for 360 give
    // 3000 / 300 = 10 ms a frame, or 100 fps.
    const double ms = (longRun.wallMs - shortRun.wallMs) / (kLong - kShort);
    rows.push_back({"level scene 1280x720", "frame time", fixed(ms, 2) + " ms (" + fixed(1000.0 / ms, 0) + " fps)"});
    rows.push_back({"level scene 1280x720", "peak memory (RSS)", fixed(longRun.peakRssKb / 1024.0, 1) + " MB"});
    // The game's log line on what its last frame drew.
    for (const auto& line : longRun.lines) {
        // The searched text is 12 characters long, so the substring starts right after it.
        const auto at = line.find("last frame: ");
        if (at != std::string::npos) rows.push_back({"level scene 1280x720", "last frame", line.substr(at + 12)});
    }
}

// Window start-up: from starting the program to the line it prints when the scene's
// first frame is on screen. The median of three runs.
void startUp(const std::string& game, const std::string& scene, const std::string& measure, const Scratch& scratch,
             std::vector<Row>& rows) {
    std::fprintf(stderr, "bench: start-up to %s\n", measure.c_str());
    std::vector<double> times;
    long peak = 0;
    for (int i = 0; i < 3; ++i) {
        const TimedRun run = runTimed({game, "--quit-on-first-frame-of", scene, "--data-dir",
                                       scratch.folder("window").string(), "--log-level", "warn"},
                                      "first_frame_of", 30s);
        // The mark decides success, not the exit status. One failed run ends the measurement with
        // a single row, as a median of fewer runs would not compare with the others.
        if (run.firstMarkMs < 0) {
            rows.push_back({"start-up", measure, run.timedOut ? "not reached within 30 s" : "the window did not open"});
            return;
        }
        times.push_back(run.firstMarkMs);
        peak = std::max(peak, run.peakRssKb);
    }
    // Each pass either adds a time or returns, so there are three here and index 1 is the median:
    // 900, 700 and 800 sort to 700, 800, 900 and give 800. The memory row shows the largest of the
    // three peaks instead.
    std::sort(times.begin(), times.end());
    rows.push_back({"start-up", measure, fixed(times[1], 0) + " ms"});
    rows.push_back({"start-up", measure + ", peak memory (RSS)", fixed(peak / 1024.0, 1) + " MB"});
}

void print(const std::vector<Row>& rows) {
    // The starting widths are the lengths of the headings "group" and "measure", so a column is
    // never narrower than its heading.
    std::size_t g = 5, m = 7;
    for (const auto& r : rows) {
        g = std::max(g, r.group.size());
        m = std::max(m, r.measure.size());
    }
    std::printf("Railwright benchmarks on %d cores (%s)\n\n", usableCores(), cpuModel().c_str());
    std::printf("| %-*s | %-*s | %s\n", static_cast<int>(g), "group", static_cast<int>(m), "measure", "value |");
    // The extra 2 covers the space on either side of a cell, which keeps the rule in line with the
    // rows.
    std::printf("|%s|%s|-------|\n", std::string(g + 2, '-').c_str(), std::string(m + 2, '-').c_str());
    for (const auto& r : rows)
        std::printf("| %-*s | %-*s | %s |\n", static_cast<int>(g), r.group.c_str(), static_cast<int>(m),
                    r.measure.c_str(), r.value.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_table BUILD_DIR [--levels A-B] [--min-time SECONDS]\n");
        return 2;
    }
    const fs::path build = fs::absolute(argv[1]);
    std::string levels = "1-50";
    std::string minTime = "0.2";
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--levels") {
            levels = argv[i + 1];
        } else if (option == "--min-time") {
            minTime = argv[i + 1];
        } else {
            std::fprintf(stderr, "bench_table: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    const std::string game = (build / "railwright").string();
    // Checked before the micro-benchmarks, which can take long, so a missing game is reported at
    // once.
    if (::access(game.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bench_table: no game binary at %s; build it first\n", game.c_str());
        return 2;
    }
    // Has to outlive all the measurements below, which write into it; the folder goes when main
    // returns.
    Scratch scratch;
    std::vector<Row> rows;
    // The measurements run one after another so they do not compete for the processor. Progress
    // goes to standard error and the table to standard output, so redirecting the output keeps the
    // table alone. A failed measurement shows up as a row and leaves the exit status at 0.
    googleBenchmarks(build, minTime, scratch, rows);
    autoplay(game, levels, scratch, rows);
    levelFrameTime(game, scratch, rows);
    startUp(game, "*", "first window frame", scratch, rows);
    startUp(game, "MenuScene", "first menu frame", scratch, rows);
    print(rows);
    return 0;
}
