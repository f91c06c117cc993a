/*
 * Stills and releases the game around an ad, with active_ pairing the two calls, so a repeated
 * begin cannot save its own zeros as the time scale and volume to restore later.
 */
#include "ads/AdPause.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"

void AdPause::begin(engine::Runtime& runtime) {
    if (active_) return;
    active_ = true;
    timeScale_ = runtime.clock().timeScale();
    runtime.clock().setTimeScale(0.0f);
    if (engine::AudioDevice* audio = runtime.audio()) {
        volume_ = audio->listenerVolume();
        audio->setListenerVolume(0.0f);
    }
    if (coverPages) coverPages(true);
}

void AdPause::end(engine::Runtime& runtime) {
    if (!active_) return;
    active_ = false;
    runtime.clock().setTimeScale(timeScale_);
    if (engine::AudioDevice* audio = runtime.audio()) audio->setListenerVolume(volume_);
    if (coverPages) coverPages(false);
}
