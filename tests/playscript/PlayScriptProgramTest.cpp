/*
 * Runs the built program as a child process on a script file and judges it from outside, by exit
 * status and printed output. Status 0 means that the script passed, 1 that one of its steps
 * failed, and 2 that it could not be parsed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the program could not be started or did not exit normally.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// The built program on a script, headless, from the train page (or `scene`), on a
// fresh data folder, with `extra` options.
ProgramRun playScript(const std::string& script, const std::string& scene = "TrainSelection",
                      const std::string& extra = "") {
    // The process id keeps test processes running side by side apart. Calls within one process
    // share the name, so the folder is emptied first.
    const fs::path dir = fs::temp_directory_path() / ("rw-playscript-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "run.play";
    // The temporary stream closes here, so the script is on disk before the program starts.
    std::ofstream(file) << script;
    // A shell splits this line, so the extra part may hold several options. Error output joins the
    // same pipe and can be searched too.
    const std::string command = std::string(RAILWRIGHT_BINARY) + " --headless --script " + file.string() +
                                " --scene " + scene + " " + extra + " --log-level off --data-dir " +
                                (dir / "data").string() + " 2>&1";
    ProgramRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    // Reads until the pipe ends before closing it, as a child facing a full pipe would wait and
    // not exit.
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    fs::remove_all(dir);
    return r;
}

TEST(PlayScriptProgram, ExitStatusSaysHowTheScriptWent) {
    const ProgramRun good = playScript("wait-object Play 5\nexpect-pref t1 1\n");
    EXPECT_EQ(good.status, 0) << good.output;

    const ProgramRun failed = playScript("wait 1\nexpect-scene MenuScene\n");
    EXPECT_EQ(failed.status, 1) << failed.output;
    EXPECT_NE(failed.output.find("line 2: expect-scene MenuScene: the scene is TrainSelection"), std::string::npos)
        << failed.output;

    const ProgramRun garbled = playScript("wait 1\nfly away\n");
    EXPECT_EQ(garbled.status, 2) << garbled.output;
    EXPECT_NE(garbled.output.find("line 2: unknown command \"fly\""), std::string::npos) << garbled.output;
    EXPECT_NE(garbled.output.find("wait-scene NAME TIMEOUT"), std::string::npos) << garbled.output;
}

// Space is the break-up key of a developer's run only: a player's Space does nothing.
TEST(PlayScriptProgram, SpaceBreaksTheTrainOnlyWithTheDeveloperKeys) {
    // Into play, Space, and the break-up's result page 7 s later.
    const std::string script = "wait-object PauseButton 30\nwait 20\nkey Space\nwait-object NextLevel 12\n";
    // Both runs use the same script and differ only in the option. The result page is due after
    // about 7 s, well inside the 12 s wait, so running out of time means that the key did nothing.
    const ProgramRun player = playScript(script, "GreenIland_theme");
    EXPECT_EQ(player.status, 1) << player.output;
    EXPECT_NE(player.output.find("line 4: wait-object NextLevel 12: not so after 12 s"), std::string::npos)
        << player.output;
    const ProgramRun developer = playScript(script, "GreenIland_theme", "--dev-keys");
    EXPECT_EQ(developer.status, 0) << developer.output;
}

}  // namespace
