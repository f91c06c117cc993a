#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

enum class AudioOutput {
    Speakers,  // the SDL2_mixer device, opened on a worker (DeferredAudioDevice); silence with
               // one warning when none opens
    Silent,    // headless runs and tests
};

std::unique_ptr<AudioDevice> openAudioDevice(AudioOutput output);

}  // namespace engine
