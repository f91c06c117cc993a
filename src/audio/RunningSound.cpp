/*
 * Picks the train's running sound from its speed, using shared flags so that a sound starts on a
 * change of band and not every frame.
 */
#include "audio/RunningSound.h"

#include "audio/SoundController.h"

void RunningSound::Choose(float s, SoundController* controller) {
    if (s >= 50.0f && !goingSpeed) {
        if (controller) controller->TrainFastSound();
        goingSlow = false;
        goingSpeed = true;
    } else if (s >= 1.0f && s <= 49.0f && !goingSlow) {
        if (controller) controller->TrainSlowSound();
        goingSlow = true;
        goingSpeed = false;
        // Arms the idle sound, which then plays once when the speed reaches 0.
        crowdSnd = true;
    } else if (s <= 0.0f && crowdSnd) {
        crowdSnd = false;
        if (controller) controller->playTrainidle();
        goingSlow = false;
        goingSpeed = false;
    }
}

void RunningSound::OnBrake() {
    goingSlow = false;
    goingSpeed = true;
    crowdSnd = true;
}
