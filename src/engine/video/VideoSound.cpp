/*
 * Has the video module decode a file's audio and wraps the samples as a clip, or reports why there
 * is no module.
 */
#include "engine/video/VideoSound.h"

#include <cstdint>
#include <vector>

#include "engine/video/VideoModule.h"

namespace engine {

AudioClipLoad decodeVideoSound(const std::filesystem::path& file, const VideoLimits& limits, double maxSeconds,
                               int sampleRate) {
    AudioClipLoad load;
    std::string why;
    const videomodule::Functions* module = videomodule::shared(why);
    if (!module) {
        load.error = "this installation plays no video sound: " + why;
        return load;
    }
    std::vector<std::int16_t> samples;
    // The clip is given 2 channels to match the interleaved stereo the module writes.
    if (module->decodeSound(file, limits, maxSeconds, sampleRate, samples, load.error))
        load.clip = std::make_shared<const AudioClip>(file.stem().string(), sampleRate, 2, std::move(samples));
    return load;
}

}  // namespace engine
