#include "engine/audio/OpenAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/audio/DeferredAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

std::unique_ptr<AudioDevice> openAudioDevice(AudioOutput output) {
    if (output == AudioOutput::Speakers)
        return std::make_unique<DeferredAudioDevice>([](std::string& error) -> std::unique_ptr<AudioDevice> {
            auto device = SdlAudioDevice::open(error);
            // The opening thread ends here; SDL's data for it (its error text) goes with it.
            SDL_TLSCleanup();
            return device;
        });
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
