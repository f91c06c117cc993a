#include "engine/audio/OpenAudioDevice.h"

#include <spdlog/spdlog.h>

#include <string>

#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

std::unique_ptr<AudioDevice> openAudioDevice(AudioOutput output) {
    if (output == AudioOutput::Speakers) {
        std::string error;
        if (auto device = SdlAudioDevice::open(error)) return device;
        spdlog::warn("No sound: {}. The game keeps running silently (set SDL_AUDIODRIVER to pick another output).",
                     error);
    }
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
