#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class Runtime;

// Plugs an audio device into the runtime: attaches it as runtime.audio(), lets it
// reclaim finished sounds at the end of each frame, pauses it with the app and
// silences it on quit. Destroy it before the runtime.
class AudioSystem final : public RuntimeSystem {
public:
    AudioSystem(Runtime& runtime, std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioDevice& device() { return *device_; }

    void endOfFrame(Runtime& runtime) override;
    void onPause(Runtime& runtime, bool paused) override;
    void onQuit(Runtime& runtime) override;

private:
    Runtime& runtime_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
