#pragma once

#include "app/AppOptions.h"

class GameSession;

// The headless autopilot run: plays levels options.firstLevel to options.lastLevel in a
// row with train options.train, going from each result page through "NextLevel" as a
// player does; with options.passes > 1 it goes on through the same range again, each
// pass with the next seed (the level lines then carry "pass"). Prints one JSON object
// per level and a summary line on stdout (nothing else goes there). Returns 0 when
// every level was completed, 1 otherwise.
int runAutoplay(const AppOptions& options, GameSession& session);
