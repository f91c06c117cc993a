/*
 * Tallies unlocked trains, builds star-count keys and restores the shared globals from the
 * header's table.
 */
#include "state/GlobalVariables.h"

#include "engine/storage/Preferences.h"

bool GlobalVariables::AllTrainsUnlocked(const engine::Preferences& preferences) {
    // `count` is shared and outlives the call, so an earlier tally must be cleared first.
    count = 0;
    for (const std::string& key : TrainUnlockSystem)
        if (preferences.getInt(key) == 1) ++count;
    return count == static_cast<int>(TrainUnlockSystem.size());
}

std::string GlobalVariables::StarsGainedKeyForLevel(int level) {
    return sStarsGainedInEachLevel + std::to_string(level);
}

void GlobalVariables::ResetToInitialValues() {
#define RAILWRIGHT_RESET_GLOBAL(type, name, initial) name = initial;
    RAILWRIGHT_GLOBAL_VARIABLES(RAILWRIGHT_RESET_GLOBAL)
#undef RAILWRIGHT_RESET_GLOBAL
}
