#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

// One generated sound: its file name without ".wav", whether the game loops it, and
// the recipe that makes it.
struct ClipRecipe {
    const char* name;
    bool loops;
    float peak;  // loudest sample, full scale = 1: sets the mix between clips
    Buffer (*make)();
};

// Every clip the game plays, in a fixed order.
const std::vector<ClipRecipe>& allClips();

// Interface and driving effects.
Buffer buttonClick();
Buffer buttonClick2();
Buffer horn();
Buffer brake();
// Jingles.
Buffer levelComplete();
Buffer levelFailed();
// The platform's two-note chime when the train stops in the station.
Buffer stationChime();
// Crashes and explosions; `variant` picks one of several takes.
Buffer crash(int variant);
Buffer explosion(int variant);
// Loops.
Buffer trainIdle();
Buffer trainCrowd();
Buffer trainSlow();
Buffer trainFast();
Buffer musicLoop();

}  // namespace soundgen
