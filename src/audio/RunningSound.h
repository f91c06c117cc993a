#pragma once

class SoundController;

// The train's running sound follows the speed value in three bands: fast from 50 up,
// slow from 1 to 49, idle at rest. Each sound starts once on entering its band.
// The three flags belong to the level controller, which runs Choose every frame; they
// live here, below the level code, so that the brake (SoundController) can prime them
// too. They start false and are not reset between levels.
struct RunningSound {
    static inline bool goingSlow = false;
    static inline bool goingSpeed = false;
    static inline bool crowdSnd = false;

    // One frame of the rule for speed value `s`. Speeds strictly between 49 and 50 or
    // between 0 and 1 change nothing. With no controller the flags still move.
    static void Choose(float s, SoundController* controller);
    // What the brake does: slow cleared, fast and crowd set, so a brake in the slow
    // band restarts the slow sound next frame and the idle follows once the train stands.
    static void OnBrake();
};
