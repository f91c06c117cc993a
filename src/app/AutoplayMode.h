#pragma once

#include <string>

#include "app/AppOptions.h"

class GameSession;

// The headless autopilot run: starts the game on `startScene` and plays it as a player
// does, through the menu and the train page (train options.train, bought with coins
// when the page sells it) into the level the saved progress names, and from each result
// page on through "NextLevel" ("Retry" after a lost level), until level
// options.lastLevel is completed. Levels before options.firstLevel are played without
// a line of their own; with options.passes > 1 it goes on through the same range
// again, each pass with the next seed (the level lines then carry "pass"). Prints one
// JSON object per level played and a summary line on stdout (nothing else goes
// there). Returns 0 when every level was completed, 1 otherwise, 2 when the train
// cannot be had.
int runAutoplay(const AppOptions& options, GameSession& session, const std::string& startScene);
