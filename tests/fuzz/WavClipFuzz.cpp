// WAV clips: any bytes as a sound file. A file is either refused with a message naming
// it or becomes a clip of whole frames in the ranges the player supports.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzCheck.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::AudioClipLoad load =
        engine::AudioClip::fromWavBytes("fuzz", std::span<const std::uint8_t>(data, size), "fuzz.wav");
    FUZZ_CHECK((load.clip != nullptr) == load.error.empty());
    if (!load.clip) {
        FUZZ_CHECK(load.error.find("fuzz.wav") != std::string::npos);
        return 0;
    }
    const engine::AudioClip& clip = *load.clip;
    FUZZ_CHECK(clip.name() == "fuzz");
    FUZZ_CHECK(clip.channels() >= 1 && clip.channels() <= engine::AudioClip::kMaxChannels);
    FUZZ_CHECK(clip.sampleRate() >= engine::AudioClip::kMinSampleRate &&
               clip.sampleRate() <= engine::AudioClip::kMaxSampleRate);
    FUZZ_CHECK(clip.samples().size() % static_cast<std::size_t>(clip.channels()) == 0);
    // Every sample comes from at least one byte of the file.
    FUZZ_CHECK(clip.samples().size() <= size);
    return 0;
}
