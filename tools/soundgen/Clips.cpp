/*
 * Lists the sounds to generate, tying each name, loop flag and peak to the function that makes it.
 * Listing them synthesises nothing; that happens when a caller runs a recipe's make.
 */
#include "Clips.h"

namespace soundgen {

const std::vector<ClipRecipe>& allClips() {
    // Built on the first call and kept until exit, so the returned reference stays valid. The
    // captureless lambdas fix a variant and still convert to plain function pointers.
    static const std::vector<ClipRecipe> clips = {
        {"music_loop", true, 0.55f, musicLoop},
        {"button_click", false, 0.7f, buttonClick},
        {"button_click2", false, 0.6f, buttonClick2},
        {"horn", false, 0.85f, horn},
        {"brake", false, 0.6f, brake},
        {"train_idle", true, 0.6f, trainIdle},
        {"train_crowd", true, 0.5f, trainCrowd},
        {"train_slow", true, 0.65f, trainSlow},
        {"train_fast", true, 0.7f, trainFast},
        {"level_complete", false, 0.8f, levelComplete},
        {"level_failed", false, 0.75f, levelFailed},
        {"station_chime", false, 0.6f, stationChime},
        {"crash_1", false, 0.9f, [] { return crash(0); }},
        {"crash_2", false, 0.9f, [] { return crash(1); }},
        {"crash_3", false, 0.9f, [] { return crash(2); }},
        {"explosion_1", false, 0.95f, [] { return explosion(0); }},
        {"explosion_2", false, 0.95f, [] { return explosion(1); }},
    };
    return clips;
}

}  // namespace soundgen
