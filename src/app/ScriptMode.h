#pragma once

#include <memory>
#include <string>

#include "app/AppOptions.h"

class GameSession;
class PlayScriptRunner;
namespace engine {
class Runtime;
}

// The runner of the command line's --script for this run, or null after saying on
// standard error why the script cannot be played (`exitCode` is then 2).
std::unique_ptr<PlayScriptRunner> loadScriptRunner(const AppOptions& options, engine::Runtime& runtime, int& exitCode);

// How the script went once the run is over: 0 when every line held, 1 at the first
// failure or when the run ended before the script did (the line on standard error).
int scriptExitStatus(PlayScriptRunner& runner, const AppOptions& options);

// `--headless --script FILE`: plays the script without a window from `startScene`
// (the command line's --scene wins) and returns its exit status; 2 for a script
// that cannot be read, a line not understood or an unknown start scene.
int runScriptHeadless(const AppOptions& options, GameSession& session, const std::string& startScene);
